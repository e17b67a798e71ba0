/*
 * Runs the command-line program against files built to break readers and checks that it refuses
 * each one. The files are damaged or oversized workbooks given to --import, and device files
 * planted as symbolic links in the output folder. Each test gets a fresh copy of the engine
 * fixture as its --home folder and a separate work folder holding a small template, t.cfg. run
 * prepends the program path and --home to every call. Checks cover the exit status, the error
 * text, the summary lines and which files exist or change afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/runcommand.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;
using test::writeFile;

// Files made to break readers: the command says what is wrong with the file,
// ends with status 1 and writes nothing.
class HostileInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before every test, and each TempFolder belongs to a new test object, so no file
        // carries over from one test to the next.
        fs::copy(fs::path(ORDALIS_SOURCE_DIR) / "tests/fixtures/engine/home", home.path(), fs::copy_options::recursive);
        // This is the template each generate call uses. Its single key, account.1.label = x, is
        // what the replacement at 100 expects to find in inside.cfg, written with CRLF line ends.
        writeFile(work / "t.cfg", "#!version:1.0.0.1\naccount.1.label = x\n");
    }
    test::RunResult run(std::vector<std::string> args) {
        // Every call reads the fixture copy rather than a per-user folder. args is taken by value,
        // so the caller's list is not changed.
        args.insert(args.begin(), {ORDALIS_CLI_PATH, "--home", home.path().string()});
        return test::runCommand(args);
    }
    // The same absolute path goes on the command line and into the expected message at 52, so the
    // program must quote the path exactly as it was given.
    static std::string fixture(const char* name) {
        return (fs::path(ORDALIS_SOURCE_DIR) / "tests/fixtures/hostile" / name).string();
    }

    test::TempFolder home;
    test::TempFolder work;
};

TEST_F(HostileInputTest, ImportOfAHostileWorkbookFailsWithItsReason) {
    struct Case {
        const char* file;
        std::string message;
    };
    // Both .xls files give the same damaged-workbook reason, while the .xlsx file reports the
    // per-row text limit.
    const Case cases[] = {
        {"xls-crash.xls", "The file is not an Excel workbook, or it is damaged."},
        {"MIN-stack-underflow.xls", "The file is not an Excel workbook, or it is damaged."},
        {"OOM-sharedstring-amplification-row.xlsx", "A row of the file holds more than 4 MB of text."},
    };
    for (const auto& c : cases) {
        // Every case uses the same path, and each case must leave it absent.
        const fs::path out = work / "out";
        const auto result = run(
            {"generate", "--template", (work / "t.cfg").string(), "--out", out.string(), "--import", fixture(c.file)});
        EXPECT_EQ(result.status, 1) << c.file << "\n" << result.err;
        // Matched as a substring of the form "Cannot read <path>: <reason>", so other text may
        // surround it.
        EXPECT_NE(result.err.find("Cannot read " + fixture(c.file) + ": " + c.message), std::string::npos)
            << result.err;
        EXPECT_FALSE(fs::exists(out)) << c.file;
    }
}

// A <MAC>.cfg planted in the output folder as a link to another place: neither
// command reads it into its output nor writes through it; the row or file
// fails with a message. A link to a file inside the folder is followed.
TEST_F(HostileInputTest, DeviceFileLinkedOutsideTheFolderIsNeitherReadNorWritten) {
    const fs::path out = work / "out";
    fs::create_directories(out);
    const fs::path outside = work / "private.cfg";
    writeFile(outside, "secret.key = 42\n");
    // The test plants three links. 01 leads outside the folder to an existing file, and 02 leads
    // outside to a file that does not exist yet. 03 is relative, climbs out with ".." and comes
    // back through "./". Only 03 resolves inside the output folder.
    fs::create_symlink(outside, out / "00aa00bbcc01.cfg");
    fs::create_symlink(work / "nowhere.cfg", out / "00aa00bbcc02.cfg");    // leads to no file yet
    // Resolved from the link's own folder, "../out/./inside.cfg" is out/inside.cfg.
    fs::create_symlink("../out/./inside.cfg", out / "00aa00bbcc03.cfg");
    writeFile(out / "inside.cfg", "#!version:1.0.0.1\nkept.key = 1\n");
    // The header is row 1, so the three MACs are rows 2, 3 and 4, matching the "Row N (MAC)"
    // prefixes checked at 77.
    writeFile(work / "table.csv",
              "Mac,account,label,display_name,password,vlan.id\r\n00aa00bbcc01,1,a,,,\r\n00aa00bbcc02,1,b,,,\r\n"
              "00aa00bbcc03,1,c,,,\r\n");

    const auto table =
        run({"csv-generate", "--model", "nv-x", "--csv", (work / "table.csv").string(), "--out", out.string()});
    // Only row 4 (00aa00bbcc03) is written, so the summary reads 1 written and 2 failed.
    EXPECT_EQ(table.out, "1 rows written, 2 failed\nSave Success!\n") << table.err;
    for (const char* row : {"Row 2 (00aa00bbcc01)", "Row 3 (00aa00bbcc02)"}) {
        EXPECT_NE(table.err.find(std::string(row) +
                                 ": the existing file is a link to a place outside the output folder: not read, "
                                 "not written\n"),
                  std::string::npos)
            << table.err;
    }
    // The outside file keeps its bytes, and the dangling link's target is still not created, so
    // neither write went through a link that leads out.
    EXPECT_EQ(test::readFile(outside), "secret.key = 42\n");
    EXPECT_FALSE(fs::exists(work / "nowhere.cfg"));
    const std::string inside = test::readFile(out / "inside.cfg");
    // csv-generate merged into the existing file behind link 03: the earlier key survives and the
    // row's label is added.
    EXPECT_NE(inside.find("kept.key = 1"), std::string::npos) << inside;
    EXPECT_NE(inside.find("account.1.label = c"), std::string::npos) << inside;

    // Replacing every existing file: the links that lead out stay untouched.
    const auto replaced = run({"generate", "--template", (work / "t.cfg").string(), "--out", out.string(), "--range",
                               "00aa00bbcc01-00aa00bbcc03", "--overwrite", "yes"});
    // Run with --overwrite yes over 01–03, generate writes 03 and fails 01 and 02.
    EXPECT_NE(replaced.out.find("1 files written, 0 kept, 2 failed"), std::string::npos) << replaced.out;
    EXPECT_NE(replaced.err.find("A link to a place outside the output folder is neither read nor written: " +
                                (out / "00aa00bbcc01.cfg").string()),
              std::string::npos)
        << replaced.err;
    EXPECT_EQ(test::readFile(outside), "secret.key = 42\n");
    EXPECT_FALSE(fs::exists(work / "nowhere.cfg"));
    // The file is fully replaced: kept.key is gone and the template is written with CRLF line
    // ends.
    EXPECT_EQ(test::readFile(out / "inside.cfg"), "#!version:1.0.0.1\r\naccount.1.label = x\r\n");
    // The links are still links, so the write to 03 went into its target rather than replacing the
    // link.
    EXPECT_TRUE(fs::is_symlink(out / "00aa00bbcc01.cfg"));
    EXPECT_TRUE(fs::is_symlink(out / "00aa00bbcc03.cfg"));

    // From a device list: the row report names the refused row, and the run goes on.
    writeFile(work / "devices.csv", "MAC,account,label\r\n00aa00bbcc01,1,a\r\n00aa00bbcc03,1,c\r\n");
    const auto imported = run({"generate", "--template", (work / "t.cfg").string(), "--out", out.string(), "--import",
                               (work / "devices.csv").string(), "--overwrite", "yes"});
    // The list holds only 01 and 03, so one row fails and one is written.
    EXPECT_NE(imported.out.find("1 files written, 0 kept, 1 failed"), std::string::npos) << imported.out;
    EXPECT_NE(imported.err.find("Row 2 (00aa00bbcc01): the existing file is a link to a place outside the output "
                                "folder: not read, not written"),
              std::string::npos)
        << imported.err;
    EXPECT_EQ(test::readFile(outside), "secret.key = 42\n");
    // The imported row's label c replaces the template's x, written as account.1.label=c with no
    // spaces around "=".
    EXPECT_EQ(test::readFile(out / "inside.cfg"), "#!version:1.0.0.1\r\naccount.1.label=c\r\n");
}

}    // namespace
}    // namespace ordalis
