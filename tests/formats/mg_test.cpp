/*
 * Pins the MG layout by indexing into the bytes MgBytes returns, then reads files back to see
 * which pairs survive. The layout is a 256-byte header, two pixel blocks of 6144 bytes and the
 * attributes, whose arrangement depends on the char height. The file writers are checked for
 * following the picture's char height and for refusing one they cannot store.
 */
#include "formats/mg.h"

#include <algorithm>

#include "formats/zx_screen.h"
#include "tests/formats/format_fixtures.h"
#include "tests/support/pictures.h"

using namespace glimmer;
using glimmer::test::EncodablePicture;
using glimmer::test::ScratchDir;

namespace {

TEST(Mg, SizesAndHeaderByCharHeight) {
    const struct {
        int h;
        // Header and pixels take 256 + 2 * 6144 = 12544 bytes. Char height 4 adds 2 * 32 * 48
        // attributes, making 15616; char height 1 adds 2 * 3072 for the centre and 2 * 384 for the
        // sides, making 19456.
        std::size_t size;
    } cases[] = {{1, 19456}, {2, 18688}, {4, 15616}, {8, 14080}};
    for (const auto& c : cases) {
        EXPECT_EQ(std::size_t(MgFileSize(c.h)), c.size);
        const Bytes b = MgBytes(test::PatternedPicture(c.h), BorderCodes{6, 2});
        ASSERT_EQ(b.size(), c.size) << c.h;
        EXPECT_EQ(Bytes(b.begin(), b.begin() + 7), (Bytes{'M', 'G', 'H', 1, std::uint8_t(c.h), 6, 2}));
        EXPECT_TRUE(std::all_of(b.begin() + 7, b.begin() + 255, [](std::uint8_t v) { return v == 0; }));
        EXPECT_EQ(b[255], 0xFF);
    }
}

TEST(Mg, PixelsInZxLineOrder) {
    Picture p;
    p.CharHeight = 8;
    p.screen(0).pixel(3, 65) = 0x81;
    p.screen(1).pixel(31, 191) = 0x42;
    const Bytes b = MgBytes(p, {});
    EXPECT_EQ(b[256 + ZxLineOffset(65) + 3], 0x81);
    EXPECT_EQ(b[6400 + 6143], 0x42);
}

TEST(Mg, Mg1CentreLinesAndSideCells) {
    Picture p;
    p.CharHeight = 1;
    for (int y = 0; y < 8; ++y)
        test::SetPair(p, 0, 12, 16 + y, 0, ZxColor(1 + 2 * y % 14));  // own pair per line
    test::SetPair(p, 0, 2, 16, 3, 5);                                 // side cell (2, row 2): top line
    test::SetPair(p, 0, 2, 19, 13, 9);                                // a lower line: not written
    test::SetPair(p, 1, 30, 8, 4, 2);                                 // side column 30 at row 1
    const Bytes b = MgBytes(p, {});
    EXPECT_EQ(b[12544 + 16 * 17 + (12 - 8)], AttrByte(0, p.screen(0).ink(12, 17)));
    EXPECT_EQ(b[18688 + 16 * 2 + 2], AttrByte(3, 5));
    // Side blocks hold 16 attributes per char row: columns 0 to 7, then 24 to 31. Column 30
    // therefore takes slot 14, and screen 1's block starts 384 bytes after screen 0's.
    EXPECT_EQ(b[19072 + 16 * 1 + (30 - 16)], AttrByte(4, 2));

    ScratchDir dir;
    test::WriteBytes(dir.file("p.mg1"), b);
    const ReadPicture read = ReadMgFile(dir.file("p.mg1"));
    for (int y = 0; y < 8; ++y) EXPECT_EQ(read.screen(0).ink(12, 16 + y), p.screen(0).ink(12, 16 + y));
    for (int y = 16; y < 24; ++y) {
        EXPECT_EQ(read.screen(0).paper(2, y), 3);
        EXPECT_EQ(read.screen(0).ink(2, y), 5);
    }
    for (int y = 8; y < 16; ++y) EXPECT_EQ(read.screen(1).paper(30, y), 4);
}

TEST(Mg, HeaderBytesBesideMagicAndHeightAreIgnored) {
    Bytes b = MgBytes(EncodablePicture(4), {});
    Bytes odd = b;
    odd[3] = 9;
    for (int i = 5; i < 256; ++i) odd[static_cast<std::size_t>(i)] = std::uint8_t(i * 13);
    // Bytes after the last attribute must not change the result either.
    odd.insert(odd.end(), 100, 0x77);
    ReadPicture x = ReadMgBytes(b, "x"), y = ReadMgBytes(odd, "y");
    EXPECT_TRUE(x.planes == y.planes);
    EXPECT_EQ(y.CharHeight, 4);
}

TEST(Mg, WrittenLayoutFollowsTheCharHeight) {
    // Whatever extension the export item gives, byte 4 names the layout that follows.
    for (int h : {1, 2, 4, 8}) {
        ScratchDir dir;
        const Picture picture = EncodablePicture(h);
        for (const char* name : {"a.mg1", "a.mg2", "a.mg4", "a.mg8"}) {
            WriteMgFile(picture, BorderCodes{}, dir.file(name));
            const Bytes b = test::ReadBytes(dir.file(name));
            EXPECT_EQ(b[4], h);
            EXPECT_EQ(b.size(), std::size_t(MgFileSize(h))) << name;
        }
    }
}

TEST(Mg, Mg1WriterOnlyForCharHeight1) {
    ScratchDir dir;
    Picture picture = EncodablePicture(1);
    WriteMg1File(picture, BorderCodes{}, dir.file("a.mg1"));
    EXPECT_EQ(test::ReadBytes(dir.file("a.mg1")).size(), 19456u);
    picture.CharHeight = 4;
    EXPECT_THROW(WriteMg1File(picture, BorderCodes{}, dir.file("b.mg1")), FileError);
    // The refused save must not leave even an empty b.mg1 behind.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"a.mg1"});
}

}  // namespace
