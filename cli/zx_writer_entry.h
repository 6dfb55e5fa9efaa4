// The one entry of the ZX writer module (the .sna, .z80, .tap and .scr files, which
// libspectrum writes), and how the converter reaches it.
#pragma once

#include <string>

#include "model/border_table.h"
#include "model/picture.h"
#include "zxprog/zx_export.h"

// 0 with the file's bytes in *out, or 1 with what is wrong in *problem (the file's name
// not included).
using GlimmerWriteZxFile = int (*)(glimmer::ZxFileKind kind, const glimmer::Picture* picture,
                                   const glimmer::BorderCodes* border, const glimmer::ZxExportOptions* options,
                                   glimmer::ZxFileBytes* out, std::string* problem);
inline constexpr const char* kZxWriterEntry = "glimmer_write_zx_file";
inline constexpr const char* kZxWriterModule = "libglimmer_zx_writer.so";

namespace glimmer {

// ZxFileFor through the module. Throws FileError naming `path`.
ZxFileBytes ZxFileThroughModule(ZxFileKind kind, const Picture& picture, BorderCodes border,
                                const ZxExportOptions& options, const std::string& path);

}  // namespace glimmer
