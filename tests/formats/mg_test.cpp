#include "formats/mg.h"

#include "editor/file_commands.h"
#include "editor/zoom.h"
#include "formats/mgs.h"
#include "tests/formats/format_fixtures.h"
#include "tests/support/fixtures.h"

using namespace glimmer;
using glimmer::test::ScratchDir;

namespace {

// A picture in which every cell's pair is valid and each screen's paper and ink agree
// in brightness, so that attribute bytes give it back exactly.
Picture EncodablePicture(int h) {
    Picture p = test::PatternedPicture(h);
    for (int s = 0; s < 2; ++s) {
        for (int c = 0; c < 32; ++c) {
            for (int y = 0; y < 192; ++y) {
                const int code = (c + 3 * y + s) % 8;
                const int bright = (c / 4 + y / 8 + s) % 2;
                const auto colour = [&](int n) { return ZxColor(n == 0 ? 0 : 2 * n - 1 + bright); };
                p.screen(s).setPair(c, y, colour(code), colour((code + 5) % 8));
            }
        }
    }
    return p;
}

// The planes as the file keeps them: each cell with its top line's pair throughout.
Planes AsWritten(const Picture& p) {
    Planes out = p.planes;
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < 32; ++c)
            for (int y = 0; y < 192; ++y) {
                const int top = CellTop(c, y, p.CharHeight);
                out.screen[s].setPair(c, y, p.screen(s).paper(c, top), p.screen(s).ink(c, top));
            }
    return out;
}

TEST(Mg, SizesAndHeaderByCharHeight) {
    const struct {
        int h;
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

TEST(Mg, RoundTripEveryCharHeight) {
    for (int h : {1, 2, 4, 8}) {
        ScratchDir dir;
        Editor a;
        a.picture = EncodablePicture(h);
        WriteMgFile(a, dir.file("p.mg"));
        Editor b;
        test::PrepareEditor(b, h == 8 ? 1 : 8);
        const BorderPair border = b.border;
        ImportMgFile(b, dir.file("p.mg"));
        EXPECT_EQ(b.picture.CharHeight, h);
        EXPECT_TRUE(b.picture.planes == AsWritten(a.picture)) << h;
        EXPECT_EQ(b.view.ZoomLevel, 1);
        EXPECT_EQ(b.LastPaintPosition.Ax, -1);
        EXPECT_EQ(b.border.BorderColumn, border.BorderColumn);  // written, not read back
    }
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
    EXPECT_EQ(b[19072 + 16 * 1 + (30 - 16)], AttrByte(4, 2));

    ScratchDir dir;
    test::WriteBytes(dir.file("p.mg1"), b);
    Editor e;
    ImportMgFile(e, dir.file("p.mg1"));
    for (int y = 0; y < 8; ++y) EXPECT_EQ(e.picture.screen(0).ink(12, 16 + y), p.screen(0).ink(12, 16 + y));
    for (int y = 16; y < 24; ++y) {
        EXPECT_EQ(e.picture.screen(0).paper(2, y), 3);
        EXPECT_EQ(e.picture.screen(0).ink(2, y), 5);
    }
    for (int y = 8; y < 16; ++y) EXPECT_EQ(e.picture.screen(1).paper(30, y), 4);
}

TEST(Mg, HeaderBytesBesideMagicAndHeightAreIgnored) {
    Bytes b = MgBytes(EncodablePicture(4), {});
    Bytes odd = b;
    odd[3] = 9;
    for (int i = 5; i < 256; ++i) odd[static_cast<std::size_t>(i)] = std::uint8_t(i * 13);
    odd.insert(odd.end(), 100, 0x77);
    ReadPicture x = ReadMgBytes(b, "x"), y = ReadMgBytes(odd, "y");
    EXPECT_TRUE(x.planes == y.planes);
    EXPECT_EQ(y.CharHeight, 4);
}

TEST(Mg, BadFilesChangeNothing) {
    const Bytes good = MgBytes(EncodablePicture(2), {});
    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;  // the whole message when `exact`
        bool exact;
    };
    std::vector<Case> cases;
    Bytes lower = good;
    lower[0] = 'm', lower[1] = 'g', lower[2] = 'h';
    cases.push_back({"lower-case magic", lower, "Error file format", true});
    cases.push_back({"empty", {}, "Error file format", true});
    cases.push_back({"MG only", {'M', 'G'}, "Error file format", true});
    cases.push_back({"header cut", Bytes(good.begin(), good.begin() + 100), "needs 256", false});
    for (int h : {0, 3, 16}) {
        Bytes bad = good;
        bad[4] = std::uint8_t(h);
        cases.push_back({"byte 4", bad, "in the header is not 1, 2, 4 or 8", false});
    }
    cases.push_back(
        {"one short", Bytes(good.begin(), good.end() - 1), "18687 bytes, an MG2 file needs 18688", false});
    Bytes mg1Short = MgBytes(EncodablePicture(1), {});
    mg1Short.resize(19000);
    cases.push_back({"MG1 cut", mg1Short, "needs 19456", false});

    for (const Case& c : cases) {
        ScratchDir dir;
        const std::string path = dir.file("bad.mg2");
        test::WriteBytes(path, c.bytes);
        const std::string message = test::ExpectRefused(
            8, path, [&](Editor& e) { ImportMgFile(e, path); }, c.what);
        if (c.exact)
            EXPECT_EQ(message, c.message) << c.what;
        else
            EXPECT_NE(message.find(path + ": "), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
}

TEST(Mg, WrittenLayoutFollowsTheCharHeight) {
    // Whatever extension the export item gives, byte 4 names the layout that follows.
    for (int h : {1, 2, 4, 8}) {
        ScratchDir dir;
        Editor e;
        e.picture = EncodablePicture(h);
        for (const char* name : {"a.mg1", "a.mg2", "a.mg4", "a.mg8"}) {
            WriteMgFile(e, dir.file(name));
            const Bytes b = test::ReadBytes(dir.file(name));
            EXPECT_EQ(b[4], h);
            EXPECT_EQ(b.size(), std::size_t(MgFileSize(h))) << name;
        }
    }
}

TEST(Mg, Mg1WriterOnlyForCharHeight1) {
    ScratchDir dir;
    Editor e;
    e.picture = EncodablePicture(1);
    WriteMg1File(e, dir.file("a.mg1"));
    EXPECT_EQ(test::ReadBytes(dir.file("a.mg1")).size(), 19456u);
    e.picture.CharHeight = 4;
    EXPECT_THROW(WriteMg1File(e, dir.file("b.mg1")), FileError);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"a.mg1"});
}

}  // namespace
