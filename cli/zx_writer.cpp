/*
 * Gets a ZX file's bytes from the writer module's C entry, passing picture, border and options by
 * pointer and turning a nonzero status into a FileError with the path and problem text.
 */
#include "cli/modules.h"
#include "cli/zx_writer_entry.h"
#include "formats/file_io.h"

namespace glimmer {

ZxFileBytes ZxFileThroughModule(ZxFileKind kind, const Picture& picture, BorderCodes border,
                                const ZxExportOptions& options, const std::string& path) {
    const auto write = reinterpret_cast<GlimmerWriteZxFile>(
        ModuleEntry(kZxWriterModule, kZxWriterEntry, path, "ZX files cannot be written"));
    ZxFileBytes bytes;
    std::string problem;
    if (write(kind, &picture, &border, &options, &bytes, &problem) != 0) throw FileError(path, problem);
    return bytes;
}

}  // namespace glimmer
