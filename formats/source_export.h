// The picture as source text for a program of one's own: an assembler source (pasmo
// syntax) and a C header, both holding each screen's pixel bytes in ZX screen order and
// its attribute bytes exactly as the MG file of the picture's char height keeps them.
#pragma once

#include <string>
#include <vector>

#include "formats/file_io.h"
#include "model/picture.h"

namespace glimmer {

// One run of bytes under the name the source gives it.
struct SourceBlock {
    const char* name;
    Bytes bytes;
};

// screen0_pixels, screen0_attrs, screen1_pixels, screen1_attrs, in that order.
std::vector<SourceBlock> PictureSourceBlocks(const Picture& picture);

// Labels and `equ` sizes over `defb` lines of 16 hex bytes, with no `org`: the program
// that includes it places it.
std::string AsmSourceText(const Picture& picture);

// `static const unsigned char` arrays under an include guard named `guard`, with the
// sizes as macros; it compiles as C and as C++.
std::string CHeaderText(const Picture& picture, const std::string& guard);

// The include guard of a header file: its name in capitals, every other character an
// underscore ("title-8x4.h" is TITLE_8X4_H), "PICTURE_" in front of a leading digit.
std::string CHeaderGuard(const std::string& path);

// Write the assembler source or the C header; a char height without an MG layout is
// refused with a message naming the file.
void WriteAsmFile(const Picture& picture, const std::string& path);
void WriteCHeaderFile(const Picture& picture, const std::string& path);

}  // namespace glimmer
