// The converter's modules: parts that bring libraries of their own (the toolkit's image
// reader, libspectrum and what it links), loaded only by the conversions that need them,
// so that every other conversion starts without them.
#pragma once

#include <string>

namespace glimmer {

// The entry `entry` of the module `module`, found beside the converter (in the build)
// or in PREFIX/lib/glimmerdraw (installed): only those two places, from the program's
// own path, are tried. Throws FileError naming `path`, the file the conversion
// reads or writes, with "`what` cannot be ...: why" when the module cannot be used.
void* ModuleEntry(const char* module, const char* entry, const std::string& path, const std::string& what);

}  // namespace glimmer
