# Front for the CMake build: `make run` and `make test` set up, build and go.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
ARGS       ?=
# Repeated and interleaved, so that the ratios compare medians measured side by side.
BENCH_ARGS ?= --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true \
              --benchmark_report_aggregates_only=true

.PHONY: all deps configure build run test test-core test-asan test-fuzz bench tidy clean

all: build

deps:
	@scripts/install-deps.sh --if-missing

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/bin/glimmerdraw $(ARGS)

# Every test: core, shell (offscreen) and end-to-end (Xvfb) in the main tree, then the
# core again under AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzzers.
test: build test-asan test-fuzz
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

$(ASAN_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DGLIMMER_CORE_ONLY=ON -DGLIMMER_SANITIZE=ON

# gcc 12's LeakSanitizer can crash at exit scanning the dynamic TLS blocks it learns of by
# intercepting __tls_get_addr (the image plugins a test loads have some); without them it
# scans fewer roots, so it may only report more leaks, never fewer.
test-asan: deps $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j$(JOBS) -LE fuzz

$(FUZZ_BUILD)/CMakeCache.txt: | deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DGLIMMER_CORE_ONLY=ON -DGLIMMER_FUZZ=ON

test-fuzz: deps $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j$(JOBS)
	ctest --test-dir $(FUZZ_BUILD) --output-on-failure -j$(JOBS) -L fuzz

bench: build
	$(BUILD)/bench/glimmer_bench $(BENCH_ARGS)

# clang-tidy with the checks of .clang-tidy over the program's own sources (the tests and
# benchmarks are left out); any finding fails. It reads the build's compile commands.
TIDY_FOLDERS ?= geometry|model|render|formats|edit|editor|ui|app|cli
tidy: build
	run-clang-tidy -quiet -p $(BUILD) -j$(JOBS) '^$(CURDIR)/($(TIDY_FOLDERS))/.*\.cpp$$'

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
