/*
 * Tests the CLI's encrypt and decrypt commands by running the binary and comparing its files with
 * enciphered text from an OpenSSL-based reference helper applied to space-padded input. encrypt
 * rewrites each named file in place; decrypt writes one file, to the -o path or, with "-", to
 * standard output. The tests cover a round trip, the wrong-key warning, key and argument
 * validation, per-file failures, input that is not whole blocks, and help. Status 0 is success (a
 * wrong-key warning included), 1 is a failing file, and 2 is bad usage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/opensslreference.h"
#include "support/runcommand.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

using test::readFile;
using test::runCommand;
using test::spacePadded;
using test::writeFile;

// Sixteen letters and digits; the wrong keys below differ only in their first letter, so they
// still pass validation.
constexpr const char* kKey = "Abcdefgh12345678";

class CipherCommandTest : public ::testing::Test {
protected:
    test::RunResult run(std::vector<std::string> args) {
        args.insert(args.begin(), {ORDALIS_CLI_PATH, "--home", home.path().string()});
        return runCommand(args);
    }
    std::string path(const char* name) const { return (work / name).string(); }

    test::TempFolder home;
    test::TempFolder work;
};

TEST_F(CipherCommandTest, EncryptEnciphersEveryFileAndDecryptGivesThemBack) {
    const std::string first = "#!version:1.0.0.1\naccount.1.label = Desk\n";
    // 40000 bytes spans many blocks; it is compared with == inside EXPECT_TRUE, so a failure does
    // not print two 40000-byte values.
    const std::string second(40000, 'z');
    writeFile(work / "a.cfg", first);
    writeFile(work / "b.cfg", second);

    // a.cfg is named twice, yet it must equal a single encipherment of its text, so a repeated
    // name is enciphered only once.
    const auto encrypt = run({"encrypt", "--key", kKey, path("a.cfg"), path("b.cfg"), path("a.cfg")});
    ASSERT_EQ(encrypt.status, 0) << encrypt.err;
    EXPECT_EQ(readFile(work / "a.cfg"), test::opensslEcb(spacePadded(first), kKey, false));
    EXPECT_TRUE(readFile(work / "b.cfg") == test::opensslEcb(spacePadded(second), kKey, false));

    const auto decrypt = run({"decrypt", "--key", kKey, path("a.cfg"), "-o", path("a.plain")});
    ASSERT_EQ(decrypt.status, 0) << decrypt.err;
    // Deciphering keeps the padding spaces: the result is spacePadded(first), not first.
    EXPECT_EQ(readFile(work / "a.plain"), spacePadded(first));
    EXPECT_EQ(decrypt.err, "") << "a cfg file deciphered with its key gets no warning";
}

// A wrong key still yields status 0 and a written file of the padded length; only stderr warns,
// naming the output that lacks the header and the input whose key may be wrong.
TEST_F(CipherCommandTest, DecryptWithAWrongKeyWarnsAndStillWritesTheFile) {
    const std::string cfg = "#!version:1.0.0.1\naccount.1.label = Desk\n";
    const std::string xml = "<?xml version=\"1.0\"?><phoneconfig/>";
    writeFile(work / "a.cfg", test::opensslEcb(spacePadded(cfg), kKey, false));
    writeFile(work / "d.res", test::opensslEcb(spacePadded(xml), kKey, false));

    const auto wrong = run({"decrypt", "--key", "Zbcdefgh12345678", path("a.cfg"), "-o", path("a.plain")});
    EXPECT_EQ(wrong.status, 0) << wrong.err;
    EXPECT_NE(wrong.err.find("Warning: " + path("a.plain") + " does not begin with \"#!version:\""), std::string::npos)
        << wrong.err;
    EXPECT_NE(wrong.err.find("the key may be wrong for " + path("a.cfg")), std::string::npos) << wrong.err;
    EXPECT_EQ(readFile(work / "a.plain").size(), spacePadded(cfg).size());
    // With "-" the deciphered bytes go to stdout, and the warning still names the input file.
    const auto toOutput = run({"decrypt", "--key", "Zbcdefgh12345678", path("a.cfg"), "-o", "-"});
    EXPECT_EQ(toOutput.status, 0);
    EXPECT_EQ(toOutput.out.size(), spacePadded(cfg).size());
    EXPECT_NE(toOutput.err.find("the key may be wrong for " + path("a.cfg")), std::string::npos) << toOutput.err;

    // A data file deciphered with its key begins as XML: no warning.
    const auto data = run({"decrypt", "--key", kKey, path("d.res"), "-o", path("d.xml")});
    EXPECT_EQ(data.status, 0);
    EXPECT_EQ(data.err, "");
}

TEST_F(CipherCommandTest, KeyThatIsNotSixteenLettersOrDigitsIsBadUsage) {
    writeFile(work / "a.cfg", "plain");
    // Keys of 15 and 17 characters, and keys with a hyphen or a space, must each fail both
    // commands with status 2 and a message that never contains the key itself.
    for (const std::string key : {"Abcdefgh1234567", "Abcdefgh123456789", "Abcdefgh-2345678", "Abcdefgh 2345678"}) {
        SCOPED_TRACE(key);
        for (const auto& args :
             std::vector<std::vector<std::string>>{{"encrypt", "--key", key, path("a.cfg")},
                                                   {"decrypt", "--key", key, path("a.cfg"), "-o", path("out")}}) {
            const auto result = run(args);
            EXPECT_EQ(result.status, 2);
            EXPECT_NE(result.err.find("16 letters or digits"), std::string::npos) << result.err;
            EXPECT_EQ(result.err.find(key), std::string::npos) << "the key is not echoed";
        }
    }
    // Missing key, no files, and decrypt without -o are each usage errors; afterwards a.cfg is
    // unchanged and no other file exists in work.
    EXPECT_EQ(run({"encrypt", path("a.cfg")}).status, 2);
    EXPECT_EQ(run({"encrypt", "--key", kKey}).status, 2);
    EXPECT_EQ(run({"decrypt", "--key", kKey, path("a.cfg")}).status, 2);
    EXPECT_EQ(readFile(work / "a.cfg"), "plain");
    EXPECT_EQ(test::namesIn(work.path()), (std::set<std::string>{"a.cfg"}));
}

TEST_F(CipherCommandTest, FailingFilesAreNamedAndTheOthersStillDone) {
    writeFile(work / "a.cfg", "plain");
    std::filesystem::create_directory(work / "folder");
    // The missing file and the folder are both named on stderr, and a.cfg after them is still
    // enciphered; one failure makes the whole run status 1.
    const auto result = run({"encrypt", "--key", kKey, path("missing.cfg"), path("folder"), path("a.cfg")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(path("missing.cfg")), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(path("folder")), std::string::npos) << result.err;
    EXPECT_EQ(readFile(work / "a.cfg"), test::opensslEcb(spacePadded("plain"), kKey, false));
}

TEST_F(CipherCommandTest, DecryptFailureNamesTheFileAndWritesNothing) {
    // A missing input leaves work empty: out.cfg is never created.
    const auto result = run({"decrypt", "--key", kKey, path("missing.res"), "-o", path("out.cfg")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(path("missing.res")), std::string::npos) << result.err;
    EXPECT_TRUE(test::namesIn(work.path()).empty());
}

TEST_F(CipherCommandTest, DecryptRefusesAFileThatIsNotWholeBlocks) {
    // 33 bytes is not a multiple of 16; the refusal leaves the existing out.cfg as "kept" and no
    // other file beside it.
    writeFile(work / "odd.res", std::string(33, 'x'));
    writeFile(work / "out.cfg", "kept");
    const auto result = run({"decrypt", "--key", kKey, path("odd.res"), "-o", path("out.cfg")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(path("odd.res") + " is not an enciphered file"), std::string::npos) << result.err;
    EXPECT_EQ(readFile(work / "out.cfg"), "kept");
    EXPECT_EQ(test::namesIn(work.path()), (std::set<std::string>{"odd.res", "out.cfg"}));
}

TEST_F(CipherCommandTest, HelpForBothCommands) {
    for (const char* command : {"encrypt", "decrypt"}) {
        const auto result = run({command, "--help"});
        EXPECT_EQ(result.status, 0) << command;
        EXPECT_NE(result.out.find("--key"), std::string::npos) << result.out;
    }
}

}    // namespace
}    // namespace ordalis
