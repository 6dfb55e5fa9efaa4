#include "formats/file_io.h"

#include <sys/stat.h>

#include "tests/formats/format_fixtures.h"

using namespace glimmer;
using glimmer::test::ScratchDir;

namespace {

TEST(FileIo, MissingFileNamesTheFile) {
    ScratchDir dir;
    try {
        ReadWholeFile(dir.file("nothing.mgs"));
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.file(), dir.file("nothing.mgs"));
        EXPECT_NE(std::string(error.what()).find("nothing.mgs: cannot open"), std::string::npos)
            << error.what();
    }
}

TEST(FileIo, ReadingStopsAtTheLimit) {
    // An endless device gives its first bytes and the read ends.
    const Bytes zeros = ReadWholeFile("/dev/zero");
    EXPECT_EQ(zeros.size(), kReadLimit);
    ScratchDir dir;
    test::WriteBytes(dir.file("f"), Bytes(1000, 9));
    EXPECT_EQ(ReadWholeFile(dir.file("f"), 10), Bytes(10, 9));
    EXPECT_EQ(ReadWholeFile(dir.file("f")).size(), 1000u);
}

TEST(FileIo, FolderIsNotAFileToRead) {
    ScratchDir dir;
    EXPECT_THROW(ReadWholeFile(dir.path()), FileError);
}

TEST(FileIo, WriteReplacesAndKeepsPermissions) {
    ScratchDir dir;
    const std::string path = dir.file("pic.img");
    test::WriteBytes(path, Bytes(10, 1));
    ::chmod(path.c_str(), 0640);
    const Bytes fresh(70000, 7);
    WriteFileAtomically(path, fresh);
    EXPECT_EQ(ReadWholeFile(path, SIZE_MAX), fresh);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"pic.img"});
}

TEST(FileIo, WriteGoesThroughALinkAndTakesLongNames) {
    ScratchDir dir;
    const std::string real = dir.file("real.mgs");
    test::WriteBytes(real, Bytes(3, 1));
    std::filesystem::create_symlink(real, dir.file("link.mgs"));
    WriteFileAtomically(dir.file("link.mgs"), Bytes(4, 2));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.mgs")));
    EXPECT_EQ(ReadWholeFile(real), Bytes(4, 2));
    // A name at the file system's limit can still be saved.
    const std::string longName = dir.file(std::string(250, 'p') + ".mgs");
    WriteFileAtomically(longName, Bytes(2, 3));
    EXPECT_EQ(ReadWholeFile(longName), Bytes(2, 3));
    EXPECT_EQ(dir.names().size(), 3u);
}

TEST(FileIo, FailedWriteLeavesNothingBehind) {
    ScratchDir dir;
    // A folder that does not exist, and a target that is a folder.
    EXPECT_THROW(WriteFileAtomically(dir.file("missing/pic.mgs"), Bytes(5)), FileError);
    std::filesystem::create_directory(dir.file("sub"));
    try {
        WriteFileAtomically(dir.file("sub"), Bytes(5));
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.file(), dir.file("sub"));
    }
    EXPECT_EQ(dir.names(), std::vector<std::string>{"sub"});
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("sub")));
}

TEST(FileIo, FormatErrorReadsExactly) {
    const FileFormatError error("/x/y.mg2");
    EXPECT_STREQ(error.what(), "Error file format");
    EXPECT_EQ(error.file(), "/x/y.mg2");
}

}  // namespace
