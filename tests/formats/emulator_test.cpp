/*
 * Checks the paths derived from a base folder and char height, and that the picture written there
 * for the emulator is byte for byte what MgBytes gives. The base ends in a slash because the
 * folder name follows it directly.
 */
#include "formats/emulator.h"

#include "formats/mg.h"
#include "tests/formats/format_fixtures.h"
#include "tests/support/pictures.h"

using namespace glimmer;
using glimmer::test::ScratchDir;

namespace {

TEST(Emulator, TableByCharHeight) {
    for (int h : {1, 2, 4, 8}) {
        const auto f = EmulatorPreviewFor("/opt/g/", h);
        ASSERT_TRUE(f);
        const std::string n = std::to_string(h);
        EXPECT_EQ(f->workingDir, "/opt/g/zxview");
        EXPECT_EQ(f->pictureFile, "/opt/g/zxview/image.mg" + n);
        EXPECT_EQ(f->batchFile, "/opt/g/zxview/view8x" + n + ".bat");
    }
    // A height outside 1, 2, 4 and 8 gives an empty result, not an error.
    EXPECT_FALSE(EmulatorPreviewFor("/opt/g/", 3));
}

TEST(Emulator, WritesThePictureFileOfItsCharHeight) {
    for (int h : {1, 2, 4, 8}) {
        ScratchDir dir;
        // The folder must exist before the write, which does not create it.
        std::filesystem::create_directory(dir.file("zxview"));
        Picture picture = test::PatternedPicture(h);
        for (auto& a : picture.planes.screen[0].attrs) a %= 15;
        const BorderCodes border{5, 6};
        const auto f = WriteEmulatorPicture(picture, border, dir.path() + "/");
        ASSERT_TRUE(f);
        const Bytes b = test::ReadBytes(f->pictureFile);
        EXPECT_EQ(b, MgBytes(picture, border));
        EXPECT_EQ(b[4], h);
        EXPECT_EQ(b.size(), std::size_t(MgFileSize(h)));
    }
}

TEST(Emulator, MissingFolderIsAnError) {
    ScratchDir dir;
    EXPECT_THROW(WriteEmulatorPicture(Picture{}, BorderCodes{}, dir.path() + "/"), FileError);
    // The failed write leaves neither a new folder nor a stray file.
    EXPECT_TRUE(dir.names().empty());
}

}  // namespace
