/*
 * Tests writeDeviceFile, which writes bytes to a path and returns Written, Exists or Failed.
 * Passing false writes only into a free name, and passing true replaces what is there. On POSIX,
 * RecordedCalls swaps the open, write and close hooks in deviceFileCalls() for wrappers that call
 * the real functions. The wrappers count calls, shorten writes, fail a write with a chosen errno
 * and fail close. The tests check a single exclusive create, looping over short and interrupted
 * writes, cleanup after failure, and that taken names are left untouched. They also check that
 * replacing through a link leaves no extra file, and that FIFOs and sockets are written into
 * rather than replaced.
 */
#include "core/document/macfileoutput.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/specialfiles.h"
#include "support/tempfolder.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace ordalis {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// Builds more than 7000 bytes of CRLF lines, so none of the shortened writes used below can finish
// the file in one call.
std::string deviceBytes() {
    std::string bytes = "#!version:1.0.0.1\r\n";
    while (bytes.size() < 7000) bytes += "account.1.key_" + std::to_string(bytes.size()) + " = value\r\n";
    return bytes;
}

#if !defined(_WIN32)
// Puts stand-ins for the system calls of a new device file in place for the
// life of the object and records every call. `writeStep` decides what each
// write does (the real write of the first `size` bytes, or a failure).
class RecordedCalls {
public:
    struct Step {
        std::size_t most = 0;    // write at most this many bytes (0: all)
        int error = 0;           // fail with this errno instead
    };

    // The previous hooks are saved so the destructor can put them back; the capture-less lambdas
    // reach the live object only through the static current_, so one object at a time records.
    RecordedCalls() : saved_(deviceFileCalls()) {
        current_ = this;
        deviceFileCalls() =
            DeviceFileCalls{[](const char* path, int flags, mode_t mode) {
                                current_->opens.push_back(flags);
                                return ::open(path, flags, mode);
                            },
                            [](int file, const void* bytes, std::size_t size) -> ssize_t {
                                current_->writes.push_back(size);
                                const std::size_t at = current_->writes.size() - 1;
                                // Writes past the end of steps use the default Step and write
                                // everything they are given.
                                const Step step = at < current_->steps.size() ? current_->steps[at] : Step{};
                                if (step.error != 0) {
                                    errno = step.error;
                                    return -1;
                                }
                                // The real write of at most `most` bytes returns its real count,
                                // which produces a short write.
                                return ::write(file, bytes, step.most != 0 && step.most < size ? step.most : size);
                            },
                            [](int file) {
                                ++current_->closes;
                                // The real descriptor is closed before any failure is reported, so
                                // nothing leaks and the close is still counted.
                                const int closed = ::close(file);
                                if (current_->failClose) {
                                    errno = EIO;
                                    return -1;
                                }
                                return closed;
                            }};
    }
    ~RecordedCalls() {
        deviceFileCalls() = saved_;
        current_ = nullptr;
    }
    // A copy would restore the hooks when it was destroyed, while the original is still recording.
    RecordedCalls(const RecordedCalls&) = delete;
    RecordedCalls& operator=(const RecordedCalls&) = delete;

    std::vector<int> opens;             // the flags of each open
    std::vector<std::size_t> writes;    // the size asked of each write
    int closes = 0;
    std::vector<Step> steps;
    bool failClose = false;

private:
    static inline RecordedCalls* current_ = nullptr;
    DeviceFileCalls saved_;
};

TEST(DeviceFileWrite, NewFileIsOneExclusiveOpenOneWriteOneClose) {
    test::TempFolder folder;
    const std::string bytes = deviceBytes();
    RecordedCalls calls;
    EXPECT_EQ(writeDeviceFile(folder / "00aa00bbccdd.cfg", bytes, false), DeviceFileWrite::Written);
    ASSERT_EQ(calls.opens.size(), 1u);
    // O_CREAT with O_EXCL makes the open itself fail when the name exists, so checking for the
    // name and creating the file are one step.
    EXPECT_EQ(calls.opens[0] & (O_CREAT | O_EXCL | O_WRONLY), O_CREAT | O_EXCL | O_WRONLY);
    EXPECT_EQ(calls.writes, std::vector<std::size_t>{bytes.size()}) << "the whole buffer in one write";
    EXPECT_EQ(calls.closes, 1);
    EXPECT_EQ(readFile(folder / "00aa00bbccdd.cfg"), bytes);
}

TEST(DeviceFileWrite, ShortAndInterruptedWritesGoOnToTheEnd) {
    test::TempFolder folder;
    const std::string bytes = deviceBytes();
    RecordedCalls calls;
    // The steps write 1000 bytes, fail with EINTR, write 1, fail again, then write 4096, which
    // makes 5097 bytes after five calls; the sixth call falls back to the default Step and writes
    // the rest.
    calls.steps = {{1000, 0}, {0, EINTR}, {1, 0}, {0, EINTR}, {4096, 0}};
    EXPECT_EQ(writeDeviceFile(folder / "a.cfg", bytes, false), DeviceFileWrite::Written);
    EXPECT_EQ(calls.writes.size(), 6u);
    EXPECT_EQ(readFile(folder / "a.cfg"), bytes);
}

TEST(DeviceFileWrite, FailedWriteOrCloseLeavesNoFile) {
    struct Case {
        const char* name;
        std::vector<RecordedCalls::Step> steps;
        bool failClose;
    };
    const std::vector<Case> cases = {
        {"disk full at once", {{0, ENOSPC}}, false},
        {"disk full after a part", {{2000, 0}, {0, ENOSPC}}, false},
        {"close fails", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        RecordedCalls calls;
        calls.steps = c.steps;
        calls.failClose = c.failClose;
        // Each case must report Failed, close the descriptor once and remove the partly written
        // file.
        EXPECT_EQ(writeDeviceFile(folder / "a.cfg", deviceBytes(), false), DeviceFileWrite::Failed);
        EXPECT_EQ(calls.closes, 1) << "the descriptor is closed";
        EXPECT_TRUE(fs::is_empty(folder.path())) << "no partial file";
    }
}

TEST(DeviceFileWrite, ATakenNameIsOnlyTriedNeverTouched) {
    test::TempFolder folder;
    writeFile(folder / "file.cfg", "old");
    fs::create_directory(folder / "folder.cfg");
    fs::create_symlink(folder / "missing", folder / "dangling.cfg");
    for (const char* name : {"file.cfg", "folder.cfg", "dangling.cfg"}) {
        SCOPED_TRACE(name);
        RecordedCalls calls;
        // A regular file, a folder and a dangling link all make the exclusive open fail, since
        // O_EXCL also refuses a symbolic link; nothing is written or closed.
        EXPECT_EQ(writeDeviceFile(folder / name, "new", false), DeviceFileWrite::Exists);
        EXPECT_EQ(calls.opens.size(), 1u);
        EXPECT_TRUE(calls.writes.empty());
        EXPECT_EQ(calls.closes, 0);
    }
    EXPECT_EQ(readFile(folder / "file.cfg"), "old");
    EXPECT_TRUE(fs::is_directory(folder / "folder.cfg"));
    // The dangling link's target is not created through the link.
    EXPECT_FALSE(fs::exists(folder / "missing"));
    // A missing parent folder gives Failed rather than Exists.
    EXPECT_EQ(writeDeviceFile(folder / "no-folder" / "a.cfg", "new", false), DeviceFileWrite::Failed);
}
#endif

TEST(DeviceFileWrite, ReplacingPutsTheWholeFileInPlace) {
    test::TempFolder folder;
    writeFile(folder / "a.cfg", "old");
    fs::create_symlink(folder / "a.cfg", folder / "link.cfg");
    const std::string bytes = deviceBytes();
    // Replacing through a link writes the target file and keeps the link as a link.
    EXPECT_EQ(writeDeviceFile(folder / "link.cfg", bytes, true), DeviceFileWrite::Written);
    EXPECT_EQ(readFile(folder / "a.cfg"), bytes);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "link.cfg")));
    // Exactly a.cfg and link.cfg remain, so no working file is left beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2) << "no working file";
}

TEST(DeviceFileWrite, ASpecialFileIsWrittenIntoNeverReplaced) {
    for (const test::SpecialKind kind : {test::SpecialKind::Fifo, test::SpecialKind::Socket}) {
        SCOPED_TRACE(test::specialKindName(kind));
        test::TempFolder folder;
        test::SpecialFile special(folder / "node.cfg", kind);
        ASSERT_TRUE(special.made());
        fs::create_symlink(folder / "node.cfg", folder / "link.cfg");
        for (const char* name : {"node.cfg", "link.cfg"}) {
            EXPECT_EQ(writeDeviceFile(folder / name, "new", false), DeviceFileWrite::Exists);
            // With replacement, the node is written into rather than swapped, so each of the two
            // names adds "bytes;" to what the node receives.
            EXPECT_EQ(writeDeviceFile(folder / name, "bytes;", true), DeviceFileWrite::Written);
        }
        // The node is still the same special file after both writes.
        EXPECT_TRUE(special.isStill());
        EXPECT_EQ(special.received(), "bytes;bytes;");
    }
}

}    // namespace
}    // namespace ordalis
