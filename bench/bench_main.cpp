// Runs the benchmarks and then prints each operation's time as a ratio to the baseline
// measured in the same run, beside its budget: the figure that stays stable on a
// noisy machine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/budgets.h"

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the median stands for the benchmark; without, its one run.
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                times_[r.run_name.function_name] = r.GetAdjustedRealTime();
                medians_.insert(r.run_name.function_name);
            } else if (r.run_type == Run::RT_Iteration && !medians_.count(r.run_name.function_name)) {
                times_[r.run_name.function_name] = r.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatios() const {
        std::printf("\n%-34s %-34s %8s %8s\n", "benchmark", "baseline", "ratio", "budget");
        for (const glimmer::bench::Budget& b : glimmer::bench::kBudgets) {
            const auto op = times_.find(b.name);
            const auto base = times_.find(b.baseline);
            if (op == times_.end() || base == times_.end() || base->second <= 0) continue;
            const double ratio = op->second / base->second;
            if (b.budget <= 0) {  // shown for comparison only
                std::printf("%-34s %-34s %8.3f %8s\n", b.name, b.baseline, ratio, "-");
                continue;
            }
            std::printf("%-34s %-34s %8.3f %8.2f %s\n", b.name, b.baseline, ratio, b.budget,
                        ratio <= b.budget ? "ok" : "OVER");
        }
    }

  private:
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
