/*
 * Checks how save names get their extension, where each part of an MGS file lies, and that a
 * failed save leaves nothing behind. Unlike the screen block formats, MGS keeps pixel lines in
 * plain top-to-bottom order and stores a separate ink and paper byte for each column of each line.
 */
#include "formats/mgs.h"

#include "tests/formats/format_fixtures.h"
#include "tests/support/pictures.h"

using namespace glimmer;
using glimmer::test::ScratchDir;

namespace {

// A name no longer than the extension is left alone, as is one that already ends in it. The
// comparison is case-sensitive, so ".MGS" gains a second extension.
TEST(WithDefaultExtension, Names) {
    const struct {
        const char* name;
        const char* out;
    } cases[] = {{"/d/pic", "/d/pic.mgs"},         {"/d/pic.mgs", "/d/pic.mgs"},
                 {"/d/pic.MGS", "/d/pic.MGS.mgs"}, {"abcd", "abcd"},
                 {"abcde", "abcde.mgs"},           {".mgs", ".mgs"},
                 {"x.mgs.bak", "x.mgs.bak.mgs"}};
    for (const auto& c : cases) EXPECT_EQ(WithDefaultExtension(c.name, ".mgs"), c.out) << c.name;
    EXPECT_EQ(WithDefaultExtension("/d/pic.bmp", ".bmp"), "/d/pic.bmp");
}

TEST(Mgs, LayoutOfAWrittenFile) {
    Picture p = test::PatternedPicture(4);
    test::SetPair(p, 0, 5, 10, 3, 12);  // paper 3, ink 12 at column 5, line 10
    test::SetPair(p, 1, 31, 191, 14, 1);
    p.screen(0).pixel(7, 100) = 0xA5;
    p.screen(1).pixel(31, 191) = 0x3C;
    const Bytes b = MgsBytes(p, BorderCodes{5, 4});
    ASSERT_EQ(b.size(), std::size_t(kMgsSize));
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 7), (Bytes{0x4D, 0x47, 0x53, 0x01, 4, 5, 4}));
    EXPECT_EQ(b[7 + 32 * 100 + 7], 0xA5);
    EXPECT_EQ(b[6151 + 32 * 191 + 31], 0x3C);
    EXPECT_EQ(b[12295 + 64 * 10 + 2 * 5], 12);  // ink first
    EXPECT_EQ(b[12295 + 64 * 10 + 2 * 5 + 1], 3);
    EXPECT_EQ(b[24583 + 64 * 191 + 2 * 31], 1);
    EXPECT_EQ(b[24583 + 64 * 191 + 2 * 31 + 1], 14);
}

TEST(Mgs, FailedSaveLeavesNoFile) {
    ScratchDir dir;
    EXPECT_THROW(WriteMgsFile(test::PatternedPicture(8), BorderCodes{}, dir.file("no/such/folder/p.mgs")),
                 FileError);
    EXPECT_TRUE(dir.names().empty());
}

}  // namespace
