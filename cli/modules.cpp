/*
 * Finds a module's entry by loading its shared library with dlopen and looking the name up with
 * dlsym, in two folders derived from the running program's path. Success and failure are both
 * cached, so later calls for a module repeat the first answer without probing the disk.
 */
#include "cli/modules.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <map>
#include <utility>

#include "formats/file_io.h"

namespace glimmer {

namespace {

std::string ProgramFolder() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return ".";
    // readlink writes no terminating NUL, so the returned length bounds the string.
    const std::string self(buffer, static_cast<std::size_t>(n));
    const auto slash = self.find_last_of('/');
    return slash == std::string::npos ? "." : self.substr(0, slash);
}

}  // namespace

void* ModuleEntry(const char* module, const char* entry, const std::string& path, const std::string& what) {
    // Found once per run: the entry, or why there is none.
    static std::map<std::string, std::pair<void*, std::string>> found;
    auto known = found.find(module);
    if (known == found.end()) {
        void* symbol = nullptr;
        std::string failure;
        const std::string folder = ProgramFolder();
        for (const std::string& candidate :
             {folder + "/" + module, folder + "/../lib/glimmerdraw/" + module}) {
            if (::access(candidate.c_str(), R_OK) != 0) continue;
            // No dlclose follows: the returned entry points into the library, which must stay
            // loaded.
            void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                const char* why = ::dlerror();
                failure = candidate + ": " + (why ? why : "cannot be loaded");
                continue;
            }
            symbol = ::dlsym(handle, entry);
            if (symbol) break;
            failure = candidate + " has no entry " + entry;
        }
        if (!symbol && failure.empty()) failure = std::string(module) + " is not installed beside the program";
        // A failure is stored as a null symbol with its reason, and the throw below repeats it
        // with each caller's own path.
        known = found.emplace(module, std::make_pair(symbol, symbol ? std::string() : failure)).first;
    }
    if (!known->second.first) throw FileError(path, what + ": " + known->second.second);
    return known->second.first;
}

}  // namespace glimmer
