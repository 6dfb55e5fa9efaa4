#include "formats/file_io.h"

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <random>
#include <thread>

#include "tests/formats/format_fixtures.h"
#include "tests/support/special_files.h"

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
    ScratchDir dir;
    // A huge file gives its first bytes and the read ends.
    std::filesystem::resize_file((test::WriteBytes(dir.file("huge"), Bytes(1, 0)), dir.file("huge")),
                                 3 * kReadLimit);
    EXPECT_EQ(ReadWholeFile(dir.file("huge")).size(), kReadLimit);
    std::filesystem::remove(dir.file("huge"));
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

// A file the program keeps for itself refuses a link at its name, to a file or to
// nothing, and leaves both the link and what it points to as they were.
TEST(FileIo, WriterThatRefusesLinksLeavesLinkAndTargetAlone) {
    ScratchDir dir;
    const std::string outside = dir.file("outside.mgs");
    test::WriteBytes(outside, Bytes(3, 1));
    for (const std::string& target : {outside, dir.file("missing.mgs")}) {
        const std::string own = dir.file("own.mgs");
        std::filesystem::remove(own);
        std::filesystem::create_symlink(target, own);
        try {
            WriteFileAtomically(own, Bytes(4, 2), TargetLinks::Refuse);
            ADD_FAILURE() << "a link to " << target << " was written through";
        } catch (const FileError& error) {
            EXPECT_EQ(error.file(), own);
            EXPECT_EQ(error.problem(), "cannot write the file: it is a symbolic link, not a regular file");
        }
        EXPECT_TRUE(std::filesystem::is_symlink(own));
        EXPECT_EQ(ReadWholeFile(outside), Bytes(3, 1));
        EXPECT_FALSE(std::filesystem::exists(dir.file("missing.mgs")));
    }
    // A plain file at the name is replaced as ever.
    std::filesystem::remove(dir.file("own.mgs"));
    WriteFileAtomically(dir.file("own.mgs"), Bytes(2, 5), TargetLinks::Refuse);
    EXPECT_EQ(ReadWholeFile(dir.file("own.mgs")), Bytes(2, 5));
    EXPECT_EQ(dir.names().size(), 2u);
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

// Every kind of thing that is not a regular file, directly and through a link. A
// named pipe with no writer would block a reader that opens it plainly.
struct Special {
    const char* name;
    bool (*make)(const std::string&);
};
const Special kSpecials[] = {
    {"fifo", test::MakeFifo},
    {"socket", test::MakeSocket},
    {"device", test::MakeNullDevice},
    {"folder", [](const std::string& p) { return std::filesystem::create_directory(p); }},
};

TEST(FileIo, ThingsThatAreNotFilesAreRefusedAtOnceAndNeverReplaced) {
    for (const Special& special : kSpecials) {
        for (const bool viaLink : {false, true}) {
            SCOPED_TRACE(std::string(special.name) + (viaLink ? " through a link" : ""));
            ScratchDir dir;
            const std::string thing = dir.file(special.name);
            if (!special.make(thing)) {
                ASSERT_STREQ(special.name, "device") << "cannot make it";
                continue;  // only root makes device nodes
            }
            const std::string name = viaLink ? dir.file("link") : thing;
            if (viaLink) std::filesystem::create_symlink(thing, name);
            // A read that blocked would fail here instead of hanging the test.
            auto read = std::async(std::launch::async, [&] {
                try {
                    ReadWholeFile(name);
                    return std::string("read");
                } catch (const FileError& error) {
                    return std::string(error.what());
                }
            });
            if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
                ::close(::open(thing.c_str(), O_WRONLY | O_NONBLOCK));
                FAIL() << "the read blocked";
            }
            const std::string readError = read.get();
            EXPECT_NE(readError.find(name + ": cannot read the file: it is a"), std::string::npos)
                << readError;
            EXPECT_NE(readError.find("not a regular file"), std::string::npos) << readError;

            try {
                WriteFileAtomically(name, Bytes(5, 1));
                ADD_FAILURE() << "written";
            } catch (const FileError& error) {
                EXPECT_EQ(error.file(), name);
                EXPECT_NE(error.problem().find("not a regular file"), std::string::npos) << error.what();
            }
            struct stat st {};
            ASSERT_EQ(::lstat(thing.c_str(), &st), 0);
            EXPECT_FALSE(S_ISREG(st.st_mode)) << "replaced by a file";
            if (viaLink) {
                EXPECT_TRUE(std::filesystem::is_symlink(name));
            }
            EXPECT_EQ(dir.names().size(), viaLink ? 2u : 1u);
        }
    }
}

TEST(FileIo, WriteProtectedFileIsRefusedWithTheSystemsReason) {
    ScratchDir dir;
    const std::string path = dir.file("locked.mgs");
    // Root may write anything, so the test writes as an ordinary user.
    const int status = test::RunAsUser(dir.path(), [&] {
        test::WriteBytes(path, Bytes(3, 7));
        if (::chmod(path.c_str(), 0444) != 0) return 10;
        try {
            WriteFileAtomically(path, Bytes(5, 1));
            return 11;  // replaced
        } catch (const FileError& error) {
            if (error.problem() != "cannot write the file: Permission denied") return 12;
        }
        if (ReadWholeFile(path) != Bytes(3, 7)) return 13;
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.push_back(entry.path());
        return names.size() == 1 ? 0 : 14;
    });
    EXPECT_EQ(status, 0);
}

// Writes the same target over and over in a child process and ends it at random
// moments with sig; returns what the folder holds then besides the target.
std::vector<std::string> StraysAfterKills(int sig, int kills) {
    ScratchDir dir;
    const std::string target = dir.file("pic.img");
    std::mt19937 random(1234);
    std::vector<std::string> strays;
    for (int k = 0; k < kills; ++k) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const Bytes bytes(1 << 20, static_cast<std::uint8_t>(k));
            try {
                for (;;) WriteFileAtomically(target, bytes);
            } catch (...) {
                ::_exit(1);
            }
        }
        // Wait until the child is writing, then end it somewhere in a write.
        while (!std::filesystem::exists(target)) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        ::kill(pid, sig);
        int status = 0;
        ::waitpid(pid, &status, 0);
        for (const std::string& name : dir.names())
            if (name != "pic.img") strays.push_back(name);
        std::filesystem::remove(target);
    }
    return strays;
}

TEST(FileIo, TerminationDuringWritesLeavesNoTemporaryFile) {
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(sig));
        EXPECT_EQ(StraysAfterKills(sig, 40), std::vector<std::string>{});
    }
}

TEST(FileIo, ProcessKilledWhileWritingLeavesNoNamedFile) {
    // A file size limit kills the writer with SIGXFSZ in the middle of its write, which
    // no handler sees, just as SIGKILL would.
    ScratchDir dir;
    const std::string target = dir.file("pic.mgs");
    test::WriteBytes(target, Bytes(10, 4));
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        WriteFileAtomically(target, Bytes(1 << 20, 1));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"pic.mgs"});
    EXPECT_EQ(ReadWholeFile(target), Bytes(10, 4));
}

// Sets a file's times this many seconds into the past.
void MakeOlder(const std::string& path, int seconds) {
    timeval now{};
    ::gettimeofday(&now, nullptr);
    const timeval times[2] = {{now.tv_sec - seconds, 0}, {now.tv_sec - seconds, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0) << path;
}

// A writer killed between naming its temporary and renaming it leaves the temporary
// beside the target; the next write into the folder removes it once nobody holds it
// and it is older than a minute. Everything else stays.
TEST(FileIo, StaleTemporariesAreRemovedByTheNextWrite) {
    ScratchDir dir;
    const struct {
        const char* name;
        int age;  // seconds
        bool stays;
    } cases[] = {
        {".glimmer-0badf00d.tmp", 120, false},  // left by a killed writer
        {".glimmer-1f2e3d4c.tmp", 3600 * 24, false},
        {".glimmer-77777777.tmp", 5, true},    // a writer that may still be busy
        {".glimmer-5eed5eed.tmp", 120, true},  // held by a running writer (below)
        {"glimmer-0badf00d.tmp", 120, true},   // not a name of ours
        {".glimmer-0badf00d.tmp.keep", 120, true},
        {"notes.tmp", 120, true},
    };
    for (const auto& c : cases) {
        test::WriteBytes(dir.file(c.name), Bytes(3, 1));
        MakeOlder(dir.file(c.name), c.age);
    }
    // An old folder and link of such a name are not files of ours.
    std::filesystem::create_directory(dir.file(".glimmer-d1d1d1d1.tmp"));
    MakeOlder(dir.file(".glimmer-d1d1d1d1.tmp"), 120);
    std::filesystem::create_symlink(dir.file("notes.tmp"), dir.file(".glimmer-11111111.tmp"));

    // Another process holds one locked, as a writer does while it writes.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const int fd = ::open(dir.file(".glimmer-5eed5eed.tmp").c_str(), O_RDONLY);
        ::flock(fd, LOCK_EX);
        (void)!::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);

    WriteFileAtomically(dir.file("pic.mgs"), Bytes(4, 2));
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    for (const auto& c : cases) EXPECT_EQ(std::filesystem::exists(dir.file(c.name)), c.stays) << c.name;
    EXPECT_TRUE(std::filesystem::is_directory(dir.file(".glimmer-d1d1d1d1.tmp")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file(".glimmer-11111111.tmp")));
    EXPECT_EQ(ReadWholeFile(dir.file("pic.mgs")), Bytes(4, 2));
    // Once its writer is gone, the held one goes with the next write too.
    WriteFileAtomically(dir.file("pic.mgs"), Bytes(4, 3));
    EXPECT_FALSE(std::filesystem::exists(dir.file(".glimmer-5eed5eed.tmp")));
}

TEST(FileIo, ShortFileMessageCountsBytes) {
    ScratchDir dir;
    const std::string path = dir.file("one");
    for (const auto& [size, expected] : std::vector<std::pair<std::size_t, std::string>>{
             {1, "the file ends early: 1 byte, a thing needs 2 bytes"},
             {0, "the file ends early: 0 bytes, a thing needs 2 bytes"}}) {
        try {
            RequireSize(path, Bytes(size), 2, "a thing");
            ADD_FAILURE();
        } catch (const FileError& error) {
            EXPECT_EQ(error.problem(), expected);
        }
    }
    EXPECT_EQ(ByteCount(1), "1 byte");
    EXPECT_EQ(ByteCount(6912), "6912 bytes");
}

TEST(FileIo, FormatErrorReadsExactly) {
    const FileFormatError error("/x/y.mg2");
    EXPECT_STREQ(error.what(), "Error file format");
    EXPECT_EQ(error.file(), "/x/y.mg2");
}

}  // namespace
