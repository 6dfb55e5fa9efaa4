// The ZX writer as a module of its own, which the converter loads only for the ZX
// program and screen outputs: libspectrum and the libraries it links then cost every
// other conversion nothing at start.
#include <exception>
#include <string>

#include "cli/zx_writer_entry.h"
#include "model/error.h"

extern "C" __attribute__((visibility("default"))) int glimmer_write_zx_file(
    glimmer::ZxFileKind kind, const glimmer::Picture* picture, const glimmer::BorderCodes* border,
    const glimmer::ZxExportOptions* options, glimmer::ZxFileBytes* out, std::string* problem) {
    try {
        *out = glimmer::ZxFileFor(kind, *picture, *border, *options);
        return 0;
    } catch (const std::exception& error) {
        *problem = error.what();
    }
    return 1;
}
