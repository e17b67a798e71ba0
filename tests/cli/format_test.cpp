/*
 * Tests the CLI's format command, which reads a unified template (one starting with the version
 * header) and writes it back in the layout Save uses, either to the -o file or to standard output.
 * The fixture's run inserts "format" after --home, so each test passes only the file and flag
 * arguments. The tests cover normalising odd input, refusing files without the header, failures
 * that leave the target alone, and usage errors with status 2.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/runcommand.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

using test::readFile;
using test::writeFile;

// Every formatted output starts with the header, a fixed comment line and a blank line.
const std::string kHeader =
    "#!version:1.0.0.1\n## the file header \"#!version:1.0.0.1\" can not be edited or deleted. ##\n\n";

class FormatCommandTest : public ::testing::Test {
protected:
    test::RunResult run(std::vector<std::string> args) {
        args.insert(args.begin(), {ORDALIS_CLI_PATH, "--home", home.path().string(), "format"});
        return test::runCommand(args);
    }
    std::string path(const char* name) const { return (work / name).string(); }

    test::TempFolder home;
    test::TempFolder work;
};

TEST_F(FormatCommandTest, WritesWhatSaveWritesToAFileOrStandardOutput) {
    const std::string longValue(3000, 'v');
    // The input has extra bytes before the header, CRLF endings, a ';' comment, a bracketed
    // section line, padded values and a 3000-character value. In the output the leading bytes,
    // comment and section are gone, the endings are LF, the values are trimmed, the long value is
    // whole, and a blank line separates the linekey line from the account lines.
    writeFile(work / "in.cfg",
              "\xEF\xBB\xBF#!version:1.0.0.1\r\n"
              "; comment\r\n"
              "[section]\r\n"
              "linekey.1.type = 15\r\n"
              "  account.1.label = \xE5\x89\x8D\xE5\x8F\xB0  \r\n"
              "account.2.url=" +
                  longValue + "\r\n");
    const std::string expected = kHeader +
                                 "linekey.1.type = 15\n\n"
                                 "account.1.label = \xE5\x89\x8D\xE5\x8F\xB0\n"
                                 "account.2.url=" +
                                 longValue + "\n";

    const auto toFile = run({path("in.cfg"), "-o", path("out.cfg")});
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(readFile(work / "out.cfg"), expected);

    const auto toStdout = run({path("in.cfg")});
    ASSERT_EQ(toStdout.status, 0) << toStdout.err;
    EXPECT_EQ(toStdout.out, expected);

    // Formatting in place is safe and a second run changes nothing.
    const auto inPlace = run({path("out.cfg"), "-o", path("out.cfg")});
    ASSERT_EQ(inPlace.status, 0) << inPlace.err;
    EXPECT_EQ(readFile(work / "out.cfg"), expected);
}

TEST_F(FormatCommandTest, RefusesWhatIsNotAUnifiedTemplate) {
    writeFile(work / "plain.cfg", "account.1.label = x\n");
    writeFile(work / "out.cfg", "untouched");
    // A file without the header and a missing file get the same message and status 1, and out.cfg
    // keeps its content.
    for (const char* name : {"plain.cfg", "missing.cfg"}) {
        const auto result = run({path(name), "-o", path("out.cfg")});
        EXPECT_EQ(result.status, 1) << name;
        EXPECT_EQ(result.err, "Please import the unified template!\n") << name;
        EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(readFile(work / "out.cfg"), "untouched");
}

TEST_F(FormatCommandTest, FailuresAreReportedAndKeepTheTarget) {
    writeFile(work / "empty.cfg", "#!version:1.0.0.1\n# nothing else\n");
    writeFile(work / "in.cfg", "#!version:1.0.0.1\na.b = 1\n");
    std::filesystem::create_directory(work / "folder.cfg");

    // A template holding only the header and a comment is a failure, and no output file is
    // created.
    const auto empty = run({path("empty.cfg"), "-o", path("new.cfg")});
    EXPECT_EQ(empty.status, 1);
    EXPECT_FALSE(empty.err.empty());
    EXPECT_FALSE(std::filesystem::exists(work / "new.cfg"));

    // An output path that is a folder fails with "Save failed!" and the folder stays a folder.
    const auto intoFolder = run({path("in.cfg"), "-o", path("folder.cfg")});
    EXPECT_EQ(intoFolder.status, 1);
    EXPECT_NE(intoFolder.err.find("Save failed!"), std::string::npos) << intoFolder.err;
    EXPECT_TRUE(std::filesystem::is_directory(work / "folder.cfg"));
}

TEST_F(FormatCommandTest, UsageErrors) {
    // No arguments or an unknown flag is status 2, while --help is status 0 and mentions format.
    EXPECT_EQ(run({}).status, 2);
    EXPECT_EQ(run({path("a.cfg"), "--bogus"}).status, 2);
    const auto help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("format"), std::string::npos);
}

}    // namespace
}    // namespace ordalis
