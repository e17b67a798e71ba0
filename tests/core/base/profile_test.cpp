/*
 * Tests the profile reader and writer for sectioned key=value files, and the atomic file helpers
 * under them. Each case writes a file into a temporary folder, calls readProfileString,
 * readProfileInt or writeProfileString on it, and compares the result or the whole file text with
 * what is expected. The read cases fix the parsing rules: line endings, a leading byte-order mark,
 * whitespace, case-blind names, comments, and the first match winning. The write cases check that
 * only one value line changes, and that new keys and sections fit the file's line endings. They
 * also check that refused texts and failed writes leave the old file. The AtomicFile tests check
 * file permissions under different umasks, and writing through a symbolic link.
 */
#include "core/base/profile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/atomicfile.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;

// One read case holds the file text, the section and key asked for, and the expected value; name
// labels the case in failure output through SCOPED_TRACE.
struct ReadCase {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    const char* expected;
};

TEST(Profile, ReadsValuesFromTheUsualShapesOfFile) {
    // These cases give the default passed in: a key that is only in another section, a missing
    // section, a header without its closing bracket, and an empty file. An empty value after = is
    // still a value and gives "".
    const std::vector<ReadCase> cases = {
        {"plain", "[ftp_server]\nip=10.0.0.1\n", "ftp_server", "ip", "10.0.0.1"},
        {"crlf", "[a]\r\nk=v\r\n", "a", "k", "v"},
        {"byte-order mark", "\xEF\xBB\xBF[a]\nk=v\n", "a", "k", "v"},
        {"spaces around names and =", "  [ a ]  \n  k  =  v w  \n", "a", "k", "v w"},
        {"tabs around =", "[a]\n\tk\t=\tv\t\n", "a", "k", "v"},
        {"case of names", "[FtpUserInfo]\nUserName=bob\n", "ftpuserinfo", "USERNAME", "bob"},
        {"value holding =", "[a]\nk=x=y==\n", "a", "k", "x=y=="},
        {"no final newline", "[a]\nk=last", "a", "k", "last"},
        {"empty value", "[a]\nk=\n", "a", "k", ""},
        {"quoted value", "[a]\nk=\" two words \"\n", "a", "k", " two words "},
        {"comment is no key", "[a]\n;k=commented\nk=real\n", "a", "k", "real"},
        {"first of two keys", "[a]\nk=1\nk=2\n", "a", "k", "1"},
        {"key of another section", "[a]\nx=1\n[b]\nk=2\n", "a", "k", "default"},
        {"missing section", "[b]\nk=2\n", "a", "k", "default"},
        {"unclosed header is no section", "[a\nk=1\n", "a", "k", "default"},
        {"empty file", "", "a", "k", "default"},
        {"chinese value", "[a]\nname=\xE4\xB8\xAD\xE6\x96\x87\n", "a", "name", "\xE4\xB8\xAD\xE6\x96\x87"},
    };
    // All cases share one folder; each case overwrites p.cfg, so no case sees the text of the one
    // before.
    test::TempFolder folder;
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeFile(folder / "p.cfg", c.file);
        EXPECT_EQ(readProfileString(folder / "p.cfg", c.section, c.key, "default"), c.expected);
    }
    // A file that does not exist reads like a missing key, so the default comes back.
    EXPECT_EQ(readProfileString(folder / "missing.cfg", "a", "k", "default"), "default");
}

TEST(Profile, CutsValuesToTheLengthLimitOnACharacterBoundary) {
    test::TempFolder folder;
    test::writeFile(folder / "p.cfg", "[a]\nk=abcdef\nzh=\xE4\xB8\xAD\xE6\x96\x87\n");
    // The last argument caps the value's length in bytes: "abcdef" with 4 gives "abcd", and with 0
    // gives an empty string.
    EXPECT_EQ(readProfileString(folder / "p.cfg", "a", "k", "", 4), "abcd");
    EXPECT_EQ(readProfileString(folder / "p.cfg", "a", "k", "", 0), "");
    // With a cap of 4 the result is the value's first three bytes, which end a whole character; a
    // fourth byte would split the next one.
    EXPECT_EQ(readProfileString(folder / "p.cfg", "a", "zh", "", 4), "\xE4\xB8\xAD");
    // The cap also applies to the default: "long default" cut to 4 is "long".
    EXPECT_EQ(readProfileString(folder / "p.cfg", "a", "none", "long default", 4), "long");
}

TEST(Profile, ReadsIntegersTheWayStrtolDoes) {
    // Numbers are read in base 10, with leading spaces and a sign allowed, and reading stops at
    // the first non-digit. So "12abc" is 12, "abc" and "0x10" are 0, and "007" is 7. An empty
    // value does not give 0 but the default, 99.
    const std::vector<std::pair<std::string, long>> cases = {
        {"42", 42}, {"  -7", -7}, {"+8", 8}, {"12abc", 12}, {"abc", 0}, {"0x10", 0}, {"007", 7}, {"", 99},
    };
    test::TempFolder folder;
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        test::writeFile(folder / "p.cfg", "[a]\nn=" + text + "\n");
        EXPECT_EQ(readProfileInt(folder / "p.cfg", "a", "n", 99), expected);
    }
    EXPECT_EQ(readProfileInt(folder / "p.cfg", "a", "missing", -1), -1);
    EXPECT_EQ(readProfileInt(folder / "none.cfg", "a", "n", 5), 5);
}

// One write case holds the file before, the section, key and value to write, and the whole file
// text expected afterwards.
struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

TEST(Profile, WritesOneKeyAndKeepsEveryOtherLine) {
    // A replaced line keeps its spelling, indentation and spacing up to the old value, and loses
    // trailing spaces. A new key goes after the section's last entry, before any blank line. A
    // missing section is added at the end, after adding a newline if the last line has none. Only
    // the first of two sections with the same name changes.
    const std::vector<WriteCase> cases = {
        {"replace value", "; top\n[a]\nk=old\nother = 1\n", "a", "k", "new", "; top\n[a]\nk=new\nother = 1\n"},
        {"replace keeps spacing and spelling", "[A]\r\n  Key =  old  \r\nz=1\r\n", "a", "KEY", "v",
         "[A]\r\n  Key =  v\r\nz=1\r\n"},
        {"replace without final newline", "[a]\nk=old", "a", "k", "v", "[a]\nk=v"},
        {"replace empty value", "[a]\nk=\n", "a", "k", "v", "[a]\nk=v\n"},
        {"new key after last entry", "[a]\nx=1\n\n[b]\ny=2\n", "a", "k", "v", "[a]\nx=1\nk=v\n\n[b]\ny=2\n"},
        {"new key in crlf file", "[a]\r\nx=1\r\n", "a", "k", "v", "[a]\r\nx=1\r\nk=v\r\n"},
        {"new key where last line has no newline", "[a]\nx=1", "a", "k", "v", "[a]\nx=1\nk=v\n"},
        {"new key in empty section", "[a]\n[b]\n", "a", "k", "v", "[a]\nk=v\n[b]\n"},
        {"new section", "[a]\nx=1\n", "b", "k", "v", "[a]\nx=1\n[b]\nk=v\n"},
        {"new section after missing newline", "[a]\nx=1", "b", "k", "v", "[a]\nx=1\n[b]\nk=v\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[a]\nk=1\n", "a", "k", "2", "\xEF\xBB\xBF[a]\nk=2\n"},
        {"value holding =", "[a]\nk=1\n", "a", "k", "x=y", "[a]\nk=x=y\n"},
        {"only the first section of the name", "[a]\nk=1\n[a]\nk=2\n", "a", "k", "3", "[a]\nk=3\n[a]\nk=2\n"},
    };
    test::TempFolder folder;
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeFile(folder / "p.cfg", c.before);
        ASSERT_TRUE(writeProfileString(folder / "p.cfg", c.section, c.key, c.value));
        EXPECT_EQ(test::readFile(folder / "p.cfg"), c.after);
        // Reading the value back shows that the written text parses to the same value, even "x=y",
        // which holds an =.
        EXPECT_EQ(readProfileString(folder / "p.cfg", c.section, c.key), c.value);
    }
}

TEST(Profile, WritingCreatesTheFileAndLeavesNoTemporaryBehind) {
    test::TempFolder folder;
    ASSERT_TRUE(writeProfileString(folder / "FtpInfo.cfg", "ftp_server", "ip", "127.0.0.1"));
    ASSERT_TRUE(writeProfileString(folder / "FtpInfo.cfg", "ftp_server", "port", "21"));
    // A file created from nothing gets CRLF line endings, and the second write adds to the section
    // the first one created.
    EXPECT_EQ(test::readFile(folder / "FtpInfo.cfg"), "[ftp_server]\r\nip=127.0.0.1\r\nport=21\r\n");
    // The folder holds exactly one entry, so neither write left a working or temporary file
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(Profile, RefusesTextsThatWouldBreakTheFile) {
    test::TempFolder folder;
    const std::string before = "[a]\nk=1\n";
    test::writeFile(folder / "p.cfg", before);
    // Each refused write returns false: a value with a newline, a key with =, a section with ], an
    // empty section name, and a key of only a space.
    EXPECT_FALSE(writeProfileString(folder / "p.cfg", "a", "k", "two\nlines"));
    EXPECT_FALSE(writeProfileString(folder / "p.cfg", "a", "k=x", "1"));
    EXPECT_FALSE(writeProfileString(folder / "p.cfg", "a]", "k", "1"));
    EXPECT_FALSE(writeProfileString(folder / "p.cfg", "", "k", "1"));
    EXPECT_FALSE(writeProfileString(folder / "p.cfg", "a", " ", "1"));
    // Refused writes leave the file byte for byte as it was.
    EXPECT_EQ(test::readFile(folder / "p.cfg"), before);
}

TEST(Profile, FailedWriteLeavesTheOldFile) {
    test::TempFolder folder;
    // A missing parent folder makes the write fail; the folders are not created.
    EXPECT_FALSE(writeProfileString(folder / "no" / "such" / "p.cfg", "a", "k", "v"));
    // A folder where the file should be cannot be replaced.
    fs::create_directory(folder / "dir.cfg");
    EXPECT_FALSE(writeProfileString(folder / "dir.cfg", "a", "k", "v"));
    EXPECT_TRUE(fs::is_directory(folder / "dir.cfg"));
}

TEST(AtomicFile, ReplacesContentAndKeepsPermissions) {
    test::TempFolder folder;
    const fs::path file = folder / "x.xml";
    test::writeFile(file, "old content that is longer");
    // The file has 0600 before the write, and the replacement keeps exactly those bits while
    // swapping longer content for shorter.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(writeFileAtomically(file, "new"));
    EXPECT_EQ(test::readFile(file), "new");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // Empty content is a valid write and leaves an empty file.
    ASSERT_TRUE(writeFileAtomically(file, ""));
    EXPECT_EQ(test::readFile(file), "");
}

// Sets the process umask for one test and restores it.
class ScopedUmask final {
public:
    // umask installs the new mask and returns the previous one, which the destructor puts back.
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t old_;
};

// perms::mask also keeps the set-user-ID, set-group-ID and sticky bits, so a stray one among them
// fails the comparison.
fs::perms permissionsOf(const fs::path& file) { return fs::status(file).permissions() & fs::perms::mask; }

TEST(AtomicFile, NewFilesHaveTheirPermissionsFromTheStart) {
    test::TempFolder folder;
    // With umask 0, a file gets exactly the mode passed to createNewFile.
    const ScopedUmask loose(0);
    const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    const auto shared = ownerOnly | fs::perms::group_read;
    for (const auto wanted : {ownerOnly, shared}) {
        // File names come from the numeric mode: 0600 is 384 and 0640 is 416, which gives new384
        // and new416.
        const fs::path file = folder / ("new" + std::to_string(static_cast<int>(wanted)));
        std::FILE* stream = createNewFile(file, wanted);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(permissionsOf(file), wanted) << "before the first byte";
        std::fclose(stream);
    }
    {
        // A umask of 077 would strip group_read from an ordinary create, yet this file still has
        // 0640.
        const ScopedUmask tight(077);
        std::FILE* stream = createNewFile(folder / "exact", shared);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(permissionsOf(folder / "exact"), shared) << "the umask takes nothing away";
        std::fclose(stream);
    }
    test::writeFile(folder / "taken", "keep");
    // createNewFile refuses a path that already exists: it returns nullptr and leaves the content
    // as it was.
    EXPECT_EQ(createNewFile(folder / "taken", ownerOnly), nullptr);
    EXPECT_EQ(test::readFile(folder / "taken"), "keep");
}

TEST(AtomicFile, NewFileForTheOwnerOnlyWhenAsked) {
    test::TempFolder folder;
    // Under umask 022, a default new file comes out as 0644 and an OwnerOnly one as 0600.
    const ScopedUmask usual(022);
    ASSERT_TRUE(writeFileAtomically(folder / "secret.cfg", "s", NewFileAccess::OwnerOnly));
    EXPECT_EQ(permissionsOf(folder / "secret.cfg"), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(writeFileAtomically(folder / "plain.cfg", "p"));
    EXPECT_EQ(permissionsOf(folder / "plain.cfg"), fs::perms(0644));
    // An existing file keeps its permissions, whatever is asked for new ones.
    ASSERT_TRUE(writeFileAtomically(folder / "plain.cfg", "q", NewFileAccess::OwnerOnly));
    EXPECT_EQ(permissionsOf(folder / "plain.cfg"), fs::perms(0644));
    EXPECT_EQ(test::readFile(folder / "plain.cfg"), "q");
}

TEST(AtomicFile, WritesThroughASymbolicLink) {
    test::TempFolder folder;
    test::writeFile(folder / "real.cfg", "a");
    fs::create_symlink(folder / "real.cfg", folder / "link.cfg");
    // Writing to the link changes the file it points to, and the link itself stays a link.
    ASSERT_TRUE(writeFileAtomically(folder / "link.cfg", "b"));
    EXPECT_TRUE(fs::is_symlink(folder / "link.cfg"));
    EXPECT_EQ(test::readFile(folder / "real.cfg"), "b");
}

}    // namespace
}    // namespace ordalis
