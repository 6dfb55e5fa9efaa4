#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#include "cli/image_reader_entry.h"
#include "formats/file_io.h"

namespace glimmer {

namespace {

std::string ProgramFolder() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return ".";
    const std::string self(buffer, static_cast<std::size_t>(n));
    const auto slash = self.find_last_of('/');
    return slash == std::string::npos ? "." : self.substr(0, slash);
}

GlimmerReadImageFile Reader(const std::string& path) {
    static GlimmerReadImageFile reader = nullptr;
    static std::string failure;
    if (reader) return reader;
    const std::string folder = ProgramFolder();
    for (const std::string& candidate :
         {folder + "/" + kImageReaderModule, folder + "/../lib/glimmerdraw/" + kImageReaderModule}) {
        if (::access(candidate.c_str(), R_OK) != 0) continue;
        void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = ::dlerror();
            failure = candidate + ": " + (why ? why : "cannot be loaded");
            continue;
        }
        reader = reinterpret_cast<GlimmerReadImageFile>(::dlsym(module, kImageReaderEntry));
        if (reader) return reader;
        failure = candidate + " has no image reader";
    }
    if (failure.empty()) failure = std::string(kImageReaderModule) + " is not installed beside the program";
    throw FileError(path, "images cannot be read: " + failure);
}

}  // namespace

RgbImage LoadImageFile(const std::string& path) {
    const GlimmerReadImageFile read = Reader(path);
    RgbImage image;
    std::string problem;
    if (read(path.c_str(), &image, &problem) != 0) throw FileError(path, problem);
    return image;
}

}  // namespace glimmer
