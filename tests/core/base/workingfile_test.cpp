/*
 * Tests WorkingFile, which writes a target's new content into a separate file and puts that file
 * in place only on commit. Working files sit beside the target, or beside the file a link points
 * to, under short names unique to each writer. They get the target's permissions when they are
 * created. Uncommitted ones are removed by the destructor. A target that exists and is not a
 * regular file is written into directly instead. The tests fake a full disk with a file size limit
 * and kill a writer halfway through from a forked child. They check that removeStaleWorkingFiles
 * and the next writer clear only what dead writers left.
 */
#include "core/base/workingfile.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/atomicfile.h"
#include "support/filesizelimit.h"
#include "support/specialfiles.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;

// Collects the names of all entries in a folder into a set, so comparisons ignore directory order.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

fs::perms permissionsOf(const fs::path& file) { return fs::status(file).permissions() & fs::perms::mask; }

// Sets the process umask for one test and restores it.
class ScopedUmask final {
public:
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t old_;
};

TEST(WorkingFile, ReplacesTheTargetOnlyOnCommitUnderShortUniqueNames) {
    test::TempFolder folder;
    const fs::path target =
        folder / std::string(200, 'n').append(".cfg");    // a long name: the working one stays short
    test::writeFile(target, "old");
    WorkingFile first(target);
    // Two writers on the same target at once get different working files.
    WorkingFile second(target);
    ASSERT_TRUE(first.isOpen());
    ASSERT_TRUE(second.isOpen());
    EXPECT_NE(first.path(), second.path());
    for (const WorkingFile* working : {&first, &second}) {
        EXPECT_EQ(working->path().parent_path(), folder.path()) << "beside the target, on its file system";
        // The working file's name stays under 32 characters, even though the target's name has
        // over 200.
        EXPECT_LT(working->path().filename().string().size(), 32u);
        EXPECT_FALSE(working->writesInPlace());
    }
    ASSERT_TRUE(first.write("new content"));
    EXPECT_EQ(test::readFile(target), "old") << "untouched before the commit";
    // The target changes only here, and afterwards the working file's name no longer exists.
    ASSERT_TRUE(first.commit(Durability::FlushedToDisk));
    EXPECT_EQ(test::readFile(target), "new content");
    EXPECT_FALSE(fs::exists(first.path()));
    EXPECT_FALSE(first.commit()) << "a second commit has nothing to put in place";
}

TEST(WorkingFile, IsRemovedWhenNotCommitted) {
    test::TempFolder folder;
    test::writeFile(folder / "a.cfg", "old");
    {
        WorkingFile written(folder / "a.cfg");
        ASSERT_TRUE(written.write("half"));
        WorkingFile closed(folder / "a.cfg");
        ASSERT_TRUE(closed.write("whole"));
        ASSERT_TRUE(closed.close());
        // The folder holds a.cfg plus two working files, because closing a working file does not
        // remove it.
        EXPECT_EQ(namesIn(folder.path()).size(), 3u);
    }
    {
        WorkingFile fresh(folder / "new.cfg");    // a target that does not exist yet
        ASSERT_TRUE(fresh.write("x"));
    }
    // When their scopes end, all three uncommitted working files are gone, and new.cfg was never
    // created.
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"a.cfg"});
    EXPECT_EQ(test::readFile(folder / "a.cfg"), "old");
}

TEST(WorkingFile, HasTheTargetsPermissionsFromItsCreation) {
    struct Case {
        const char* name;
        std::optional<fs::perms> existing;    // the target's, or no target
        NewFileAccess access;
        fs::perms expected;
    };
    // Under umask 022, a new target gives 0644, or 0600 for OwnerOnly. An existing target's own
    // mode, 0640 or 0664, wins over the access asked for.
    const std::vector<Case> cases = {
        {"new file", std::nullopt, NewFileAccess::Default, fs::perms(0644)},
        {"new file holding a secret", std::nullopt, NewFileAccess::OwnerOnly, fs::perms(0600)},
        {"existing file", fs::perms(0640), NewFileAccess::Default, fs::perms(0640)},
        {"existing file keeps its own", fs::perms(0664), NewFileAccess::OwnerOnly, fs::perms(0664)},
    };
    const ScopedUmask usual(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh folder, so the new-file cases really have no target.
        test::TempFolder folder;
        const fs::path target = folder / "t.cfg";
        if (c.existing) {
            test::writeFile(target, "old");
            fs::permissions(target, *c.existing);
        }
        WorkingFile working(target, c.access);
        ASSERT_TRUE(working.isOpen());
        EXPECT_EQ(permissionsOf(working.path()), c.expected) << "before the first byte";
        ASSERT_TRUE(working.write("s"));
        ASSERT_TRUE(working.commit());
        EXPECT_EQ(permissionsOf(target), c.expected);
    }
}

TEST(WorkingFile, CommitReplacesTheFileALinkPointsTo) {
    test::TempFolder folder;
    fs::create_directory(folder / "real");
    test::writeFile(folder / "real" / "a.cfg", "old");
    fs::create_symlink(folder / "real" / "a.cfg", folder / "link.cfg");
    WorkingFile working(folder / "link.cfg");
    // The working file is made in real/, the link's destination folder, so replacing the file
    // stays on one file system.
    EXPECT_EQ(working.path().parent_path(), folder / "real") << "on the real file's file system";
    ASSERT_TRUE(working.write("new"));
    ASSERT_TRUE(working.commit());
    EXPECT_TRUE(fs::is_symlink(folder / "link.cfg"));
    EXPECT_EQ(test::readFile(folder / "real" / "a.cfg"), "new");
    // Only the real file remains in real/, with no working file left over.
    EXPECT_EQ(namesIn(folder / "real"), std::set<std::string>{"a.cfg"});
}

TEST(WorkingFile, AFailureLeavesTheOldFileAndNoWorkingFile) {
    test::TempFolder folder;
    test::writeFile(folder / "a.cfg", "old content");
    {
        // The disk fills up half-way.
        const test::ScopedFileSizeLimit limit(4096);
        WorkingFile working(folder / "a.cfg");
        // When write fails, && skips commit; either way the old content must survive.
        EXPECT_FALSE(working.write(std::string(100000, 'x')) && working.commit());
        EXPECT_FALSE(writeFileAtomically(folder / "a.cfg", std::string(100000, 'y')));
    }
    EXPECT_EQ(test::readFile(folder / "a.cfg"), "old content");
    // A folder where the file should be is not replaced.
    fs::create_directory(folder / "dir.cfg");
    // Creating and writing the working file succeed; only commit, which would replace the
    // directory, fails.
    WorkingFile onFolder(folder / "dir.cfg");
    ASSERT_TRUE(onFolder.write("x"));
    EXPECT_FALSE(onFolder.commit());
    EXPECT_TRUE(fs::is_directory(folder / "dir.cfg"));
    // A missing folder: nothing to write into.
    WorkingFile nowhere(folder / "no" / "such" / "a.cfg");
    // Without the folder the working file cannot be created, and every later call returns false.
    EXPECT_FALSE(nowhere.isOpen());
    EXPECT_FALSE(nowhere.write("x"));
    EXPECT_FALSE(nowhere.commit());
    // No working file from any of the failed attempts is left.
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"a.cfg", "dir.cfg"}));
}

TEST(WorkingFile, TemporaryCopyIsForTheOwnerAndAlwaysRemoved) {
    test::TempFolder folder;
    fs::path path;
    {
        // temporaryIn makes a working file in the given folder with no target.
        WorkingFile copy = WorkingFile::temporaryIn(folder.path(), NewFileAccess::OwnerOnly);
        ASSERT_TRUE(copy.isOpen());
        path = copy.path();
        EXPECT_EQ(permissionsOf(path), fs::perms(0600));
        ASSERT_TRUE(copy.write("plain secret"));
        // Once closed, the content can be read through the path while the object still exists.
        ASSERT_TRUE(copy.close());
        EXPECT_EQ(test::readFile(path), "plain secret") << "readable back once closed";
        EXPECT_FALSE(copy.commit()) << "it replaces nothing";
        EXPECT_TRUE(fs::exists(path));
    }
    // The destructor removes the file, even after close.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(namesIn(folder.path()).empty());
}

// A child process that starts replacing `target`, writes half of the new
// content, tells the parent so and waits to be killed.
class HalfWayWriter final {
public:
    // A pipe carries one byte from the child to the parent: w when the write worked, f when it did
    // not.
    explicit HalfWayWriter(const fs::path& target) {
        int ready[2];
        // Without a pipe, pid_ stays -1, so started() is false and kill() does nothing.
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        // The child never returns from here; it keeps its WorkingFile open and pauses until it is
        // killed, so the destructor never runs.
        if (pid_ == 0) {
            ::close(ready[0]);
            WorkingFile working(target);
            const bool written = working.isOpen() && working.write(std::string(100000, 'n'));
            // The flush moves the buffered bytes into the working file, not just memory, before
            // the parent looks.
            std::fflush(working.stream());
            const char byte = written ? 'w' : 'f';
            // If the byte cannot be sent the child exits, so the parent's read fails and started_
            // stays false.
            if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char byte = 0;
        // A failed fork leaves pid_ at -1, which fails the pid_ > 0 check before the read.
        started_ = pid_ > 0 && ::read(ready[0], &byte, 1) == 1 && byte == 'w';
        ::close(ready[0]);
    }
    ~HalfWayWriter() { kill(); }
    HalfWayWriter(const HalfWayWriter&) = delete;
    HalfWayWriter& operator=(const HalfWayWriter&) = delete;

    bool started() const { return started_; }
    // SIGKILL cannot be caught, so nothing in the child cleans up. waitpid reaps the child, and
    // setting pid_ to -1 makes later calls, including the destructor's, do nothing.
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool started_ = false;
};

TEST(WorkingFile, AWriterKilledHalfWayLeavesTheOldFileAndItsWorkingFileGoesAtTheNextRun) {
    test::TempFolder folder;
    const fs::path target = folder / "00aa00bbcc01.cfg";
    test::writeFile(target, "old");

    HalfWayWriter alive(target);
    ASSERT_TRUE(alive.started());
    HalfWayWriter killed(target);    // looks through the folder first: the live writer's file stays
    ASSERT_TRUE(killed.started());
    // The folder holds the target plus one working file per writer.
    ASSERT_EQ(namesIn(folder.path()).size(), 3u);
    killed.kill();    // kill -9 in the middle of the write
    EXPECT_EQ(test::readFile(target), "old");
    EXPECT_EQ(namesIn(folder.path()).size(), 3u) << "its working file could not go with it";

    // removeStaleWorkingFiles tells the dead writer's file from the live one's, so three names
    // become two.
    removeStaleWorkingFiles(folder.path());
    EXPECT_EQ(namesIn(folder.path()).size(), 2u) << "the dead writer's working file went, the live one's stayed";
    alive.kill();
    // Killing the other writer also leaves the target untouched.
    EXPECT_EQ(test::readFile(target), "old");

    // The next writer in the folder removes what the dead one left before it begins.
    WorkingFile next(target);
    ASSERT_TRUE(next.write("new"));
    ASSERT_TRUE(next.commit());
    EXPECT_EQ(test::readFile(target), "new");
    // After the commit only the target remains; the file of the writer killed last was cleared as
    // well.
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"00aa00bbcc01.cfg"});
}

// A target that exists and is not a regular file is written into, never
// replaced, also when a link leads to it; private stand-ins only.
class SpecialTarget : public ::testing::TestWithParam<test::SpecialKind> {};

TEST_P(SpecialTarget, IsWrittenIntoNeverReplaced) {
    const test::SpecialKind kind = GetParam();
    for (const bool throughLink : {false, true}) {
        SCOPED_TRACE(throughLink ? "through a link" : "named directly");
        test::TempFolder folder;
        const fs::path node = folder / std::string(test::specialKindName(kind));
        test::SpecialFile special(node, kind);
        // Making a character device needs permission to call mknod, so only that kind is skipped
        // when the node cannot be made.
        if (!special.made() && kind == test::SpecialKind::CharacterDevice) GTEST_SKIP() << "mknod is not allowed here";
        ASSERT_TRUE(special.made());
        const fs::path target = throughLink ? folder / "link" : node;
        if (throughLink) fs::create_symlink(node, target);

        // writeFileAtomically also writes into the special file instead of replacing it.
        EXPECT_TRUE(writeFileAtomically(target, "first\n"));
        {
            WorkingFile working(target, NewFileAccess::OwnerOnly);
            ASSERT_TRUE(working.isOpen());
            // writesInPlace is true for a special target, so no separate working file exists.
            EXPECT_TRUE(working.writesInPlace());
            ASSERT_TRUE(working.write("second\n"));
            EXPECT_TRUE(working.commit(Durability::FlushedToDisk));
        }
        {
            // Dropping an uncommitted writer neither removes nor replaces the special file.
            WorkingFile dropped(target);    // not committed: the special file stays all the same
            EXPECT_TRUE(dropped.isOpen());
        }
        EXPECT_TRUE(special.isStill()) << "still the same kind of file";
        if (throughLink) {
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(target)));
        }
        // The character device is expected to report nothing received; every other kind should
        // have both writes, in order.
        EXPECT_EQ(special.received(), kind == test::SpecialKind::CharacterDevice ? "" : "first\nsecond\n");
        std::set<std::string> expected{node.filename().string()};
        if (throughLink) expected.insert("link");
        EXPECT_EQ(namesIn(folder.path()), expected) << "no working file";
    }
}

// Runs the test once per entry of kSpecialKinds, naming each run with specialKindName.
INSTANTIATE_TEST_SUITE_P(Kinds, SpecialTarget, ::testing::ValuesIn(test::kSpecialKinds),
                         [](const auto& tested) { return std::string(test::specialKindName(tested.param)); });

}    // namespace
}    // namespace ordalis
