/*
 * Turns a picture into text that another program can include, as assembler or as C. Both forms
 * share their parts: PictureSourceBlocks supplies the byte runs, LayoutLines the heading and
 * AppendByteLines the rows of hex. The two Write functions check the char height, build the whole
 * text in memory and write it in one step. The text builders make no such check, so a direct
 * caller must pass a height of 1, 2, 4 or 8.
 */
#include "formats/source_export.h"

#include <algorithm>
#include <cstdio>

#include "formats/mg.h"
#include "formats/zx_screen.h"

namespace glimmer {

namespace {

constexpr std::size_t kBytesPerLine = 16;

// Indexed by the char height itself, so heights without a layout have blank slots; an index above
// 8 lies outside the array.
const char* const kCellNames[] = {"", "8x1", "8x2", "", "8x4", "", "", "", "8x8"};

// What the comment at the top of both files says: what the bytes are and in which order.
std::vector<std::string> LayoutLines(int h) {
    const std::string attrs = std::to_string(MgScreenAttrSize(h));
    std::vector<std::string> lines = {
        "Glimmerdraw gigascreen picture, " + std::string(kCellNames[h]) +
            " cells: two ZX screens, shown on alternate frames.",
        "Layout: char height " + std::to_string(h) + "; a screen is " + std::to_string(kZxPixelBytes) +
            " pixel bytes, then " + attrs + " attribute bytes; screen 0 first.",
        "Pixels in ZX screen order: line y, byte column c at",
        "  ((y & 0xC0) << 5) | ((y & 7) << 8) | ((y & 0x38) << 2) | c, bit 7 leftmost.",
    };
    // 16 centre columns by 192 lines make 3072 bytes, 16 side columns by 24 rows make 384. The
    // 3072 in the text must agree with kMgCentreBlockSize, which both exports print as the side
    // offset.
    if (h == 1) {
        lines.emplace_back(
            "Attributes as in an MG1 file: 3072 bytes for byte columns 8 to 23, 16 a pixel line,");
        lines.emplace_back(
            "  then 384 for columns 0 to 7 and 24 to 31, 16 a char row of 8 lines (at offset 3072).");
    } else {
        // With h = 4 this reports 48 rows, so 32 * 48 = 1536 attribute bytes a screen.
        lines.push_back("Attributes as in an MG" + std::to_string(h) + " file: 32 bytes a cell row of " +
                        std::to_string(h) + " lines, " + std::to_string(192 / h) + " rows, top row first.");
    }
    return lines;
}

void RequireMgLayout(const Picture& picture, const std::string& path) {
    if (!IsValidCharHeight(picture.CharHeight))
        throw FileError(path, "char height " + std::to_string(picture.CharHeight) + " has no MG layout");
}

// The lines of a block's bytes: `before`, the 16 bytes in hex joined by commas, `after`.
void AppendByteLines(std::string& out, const Bytes& bytes, const char* before, const char* hexPrefix,
                     const char* after) {
    // Holds a prefix of up to two characters, two digits and the terminating zero.
    char hex[8];
    for (std::size_t i = 0; i < bytes.size(); i += kBytesPerLine) {
        out += before;
        for (std::size_t j = i; j < bytes.size() && j < i + kBytesPerLine; ++j) {
            // Commas go only between bytes here. C needs one more at each line end to join the
            // lines and passes it in `after`; a defb line must end without one.
            if (j > i) out += ',';
            std::snprintf(hex, sizeof hex, "%s%02X", hexPrefix, bytes[j]);
            out += hex;
        }
        out += after;
        out += '\n';
    }
}

Bytes Utf8(const std::string& text) {
    return {text.begin(), text.end()};
}

}  // namespace

// CHeaderText picks the size macro by a block's position, so pixels must stay at even indexes and
// attributes at odd ones.
std::vector<SourceBlock> PictureSourceBlocks(const Picture& picture) {
    std::vector<SourceBlock> blocks;
    static const char* const kNames[2][2] = {{"screen0_pixels", "screen0_attrs"},
                                             {"screen1_pixels", "screen1_attrs"}};
    for (int s = 0; s < 2; ++s) {
        const ZxPixelBlock pixels = ZxPixelsOf(picture.screen(s));
        blocks.push_back({kNames[s][0], Bytes(pixels.begin(), pixels.end())});
        blocks.push_back({kNames[s][1], MgScreenAttrBytes(picture, s)});
    }
    return blocks;
}

std::string AsmSourceText(const Picture& picture) {
    const std::vector<SourceBlock> blocks = PictureSourceBlocks(picture);
    const int h = picture.CharHeight;
    std::string out;
    for (const std::string& line : LayoutLines(h)) out += "; " + line + "\n";
    out += "\n";
    // Pads to 25 columns without ever cutting a name. The longest, screen_attrs_side_offset, has
    // 24 characters and so keeps one space before `equ`; a name of 25 or more would run into it.
    const auto equ = [&out](std::string name, int value) {
        name.resize(std::max<std::size_t>(name.size(), 25), ' ');
        out += name + "equ " + std::to_string(value) + "\n";
    };
    equ("char_height", h);
    equ("screen_pixels_size", kZxPixelBytes);
    equ("screen_attrs_size", MgScreenAttrSize(h));
    if (h == 1) equ("screen_attrs_side_offset", kMgCentreBlockSize);
    for (const SourceBlock& b : blocks) {
        out += "\n";
        out += b.name;
        out += ":\n";
        AppendByteLines(out, b.bytes, "        defb ", "#", "");
    }
    return out;
}

std::string CHeaderText(const Picture& picture, const std::string& guard) {
    const std::vector<SourceBlock> blocks = PictureSourceBlocks(picture);
    const int h = picture.CharHeight;
    std::string out = "/*\n";
    for (const std::string& line : LayoutLines(h)) out += " * " + line + "\n";
    out += " */\n";
    out += "#ifndef " + guard + "\n#define " + guard + "\n\n";
    out += "#define SCREEN_CHAR_HEIGHT " + std::to_string(h) + "\n";
    out += "#define SCREEN_PIXELS_SIZE " + std::to_string(kZxPixelBytes) + "\n";
    out += "#define SCREEN_ATTRS_SIZE " + std::to_string(MgScreenAttrSize(h)) + "\n";
    if (h == 1) out += "#define SCREEN_ATTRS_SIDE_OFFSET " + std::to_string(kMgCentreBlockSize) + "\n";
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const SourceBlock& b = blocks[i];
        // Pixels and attributes take turns. Static: each file that includes the header
        // gets its own copy, and no two clash at link time.
        const char* size = i % 2 == 0 ? "SCREEN_PIXELS_SIZE" : "SCREEN_ATTRS_SIZE";
        // The bound is the macro defined above, so a block with more bytes than its macro states
        // fails to compile, while a shorter one would be filled up with zeros.
        out += "\nstatic const unsigned char " + std::string(b.name) + "[" + size + "] = {\n";
        AppendByteLines(out, b.bytes, "    ", "0x", ",");
        out += "};\n";
    }
    out += "\n#endif /* " + guard + " */\n";
    return out;
}

// Works byte by byte on ASCII ranges, whatever the locale: "out/8x8.h" becomes 8X8_H, then
// PICTURE_8X8_H.
std::string CHeaderGuard(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string guard;
    for (const char ch : name) {
        if (ch >= 'a' && ch <= 'z')
            guard += static_cast<char>(ch - 'a' + 'A');
        else if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))
            guard += ch;
        else
            guard += '_';
    }
    // A guard must not begin with a digit, nor with an underscore (such names belong
    // to the compiler).
    if (guard.empty() || !(guard[0] >= 'A' && guard[0] <= 'Z')) guard = "PICTURE_" + guard;
    return guard;
}

void WriteAsmFile(const Picture& picture, const std::string& path) {
    // Must come before the text is built, since LayoutLines uses the height as an index and a
    // divisor.
    RequireMgLayout(picture, path);
    WriteFileAtomically(path, Utf8(AsmSourceText(picture)));
}

void WriteCHeaderFile(const Picture& picture, const std::string& path) {
    RequireMgLayout(picture, path);
    WriteFileAtomically(path, Utf8(CHeaderText(picture, CHeaderGuard(path))));
}

}  // namespace glimmer
