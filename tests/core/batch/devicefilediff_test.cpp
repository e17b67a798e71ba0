/*
 * Tests diffDeviceFile. It compares the plain text of an existing device file with new text and
 * returns a unified diff under the two given labels, or a reason why it cannot. The existing file
 * may be plain, or enciphered under the key with space padding, as built here by an OpenSSL ECB
 * reference; the padding is removed before comparing. The fixture points the program folder at a
 * temporary home, and each test checks that home's tmp folder is left empty and the existing file
 * is left unchanged.
 */
#include "core/batch/devicefilediff.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "core/base/programpaths.h"
#include "support/opensslreference.h"
#include "support/tempfolder.h"

namespace ordalis::test {
namespace {

namespace fs = std::filesystem;

// Sixteen letters and digits, the form conversion keys take.
constexpr char kKey[] = "Abcdefgh12345678";
constexpr char kOld[] = "#!version:1.0.0.1\r\naccount.1.label = x\r\naccount.2.label = y\r\n";
constexpr char kNew[] = "#!version:1.0.0.1\r\naccount.1.label = z\r\naccount.2.label = y\r\n";
// The header lines end in "\n" while the content lines keep the files' CRLF. One hunk covers all
// three lines, since only the middle one changed.
constexpr char kChanged[] =
    "--- old.cfg\n"
    "+++ old.cfg (new)\n"
    "@@ -1,3 +1,3 @@\n"
    " #!version:1.0.0.1\r\n"
    "-account.1.label = x\r\n"
    "+account.1.label = z\r\n"
    " account.2.label = y\r\n";

class DeviceFileDiffTest : public ::testing::Test {
protected:
    // The program folder is global state, so each test sets its own and TearDown clears it, so no
    // later test uses a removed folder.
    void SetUp() override { setProgramFolder(home.path()); }
    void TearDown() override { setProgramFolder({}); }

    // Writes the existing content to the device file, then diffs it against newText under the
    // fixed labels that kChanged expects.
    Result<std::string> diff(std::string_view existing, std::string_view newText, std::string_view key) {
        writeFile(file, existing);
        return diffDeviceFile(file, newText, key, "old.cfg", "old.cfg (new)");
    }
    // A tmp folder that was never made counts as empty.
    bool temporaryFolderEmpty() const { return !fs::exists(home / "tmp") || fs::is_empty(home / "tmp"); }

    TempFolder home;
    TempFolder work;
    fs::path file = work / "00aa00bbcc01.cfg";
};

TEST_F(DeviceFileDiffTest, ComparesThePlainTextsWhateverTheExistingFileHolds) {
    // The existing file for the enciphered cases: kOld padded with spaces and enciphered under
    // kKey.
    const std::string enciphered = opensslEcb(spacePadded(kOld), kKey, false);
    struct Case {
        const char* what;
        std::string existing;
        std::string newText;
        std::string key;
        std::string expected;
    };
    // An empty expected diff means the texts are the same. A plain existing file is compared as
    // text even when a key is given.
    const Case cases[] = {
        {"plain, no key", kOld, kNew, "", kChanged},
        {"enciphered under the key, its padding taken off", enciphered, kNew, kKey, kChanged},
        {"enciphered and the same", enciphered, kOld, kKey, ""},
        {"plain although a key is given", kOld, kNew, kKey, kChanged},
        {"plain and the same", kOld, kOld, "", ""},
    };
    for (const Case& c : cases) {
        const auto shown = diff(c.existing, c.newText, c.key);
        ASSERT_TRUE(shown) << c.what << ": " << shown.reason();
        EXPECT_EQ(*shown, c.expected) << c.what;
        EXPECT_TRUE(temporaryFolderEmpty()) << c.what;
        // Diffing never changes the existing file.
        EXPECT_EQ(readFile(file), c.existing) << c.what;
    }
}

TEST_F(DeviceFileDiffTest, NoDiffOfWhatIsNotTextOrNotAFile) {
    const std::string enciphered = opensslEcb(spacePadded(kOld), kKey, false);
    struct Case {
        const char* what;
        std::string existing;
        std::string key;
        std::string reason;
    };
    // Without a key, enciphered bytes are refused as not text; under a different key they fail to
    // decipher. Each reason is found as a substring of the full message.
    const Case cases[] = {
        {"enciphered, no key", enciphered, "", "not a text file"},
        {"enciphered under another key", enciphered, "Bbcdefgh12345678", "not even deciphered with the given key"},
    };
    for (const Case& c : cases) {
        const auto shown = diff(c.existing, kNew, c.key);
        ASSERT_FALSE(shown) << c.what;
        EXPECT_NE(shown.reason().find(c.reason), std::string::npos) << c.what << ": " << shown.reason();
    }
    // A FIFO would keep diff waiting: it is not read at all.
    const fs::path fifo = work / "fifo.cfg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto shown = diffDeviceFile(fifo, kNew, "", "a", "b");
    ASSERT_FALSE(shown);
    EXPECT_NE(shown.reason().find("not a regular file"), std::string::npos) << shown.reason();
    EXPECT_TRUE(temporaryFolderEmpty());
}

// A relative file name starting with '-' must still be taken as a path. The working folder is
// changed so that the name resolves, and it is restored before the assertions so that a failed
// ASSERT cannot leave it changed.
TEST_F(DeviceFileDiffTest, APathThatLooksLikeAnOptionIsStillAPath) {
    const fs::path dashed = work / "-u.cfg";
    writeFile(dashed, kOld);
    const fs::path previous = fs::current_path();
    fs::current_path(work.path());
    const auto shown = diffDeviceFile("-u.cfg", kNew, "", "old.cfg", "old.cfg (new)");
    fs::current_path(previous);
    ASSERT_TRUE(shown) << shown.reason();
    EXPECT_EQ(*shown, kChanged);
}

}    // namespace
}    // namespace ordalis::test
