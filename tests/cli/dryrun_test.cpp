/*
 * Tests the dry-run and diff modes of generate and csv-generate by running the CLI binary against
 * a home copied from the engine fixtures. A dry run prints a plan line per file (create, replace
 * or keep) and a summary, and leaves the output folder exactly as folderSnapshot recorded it
 * before. Most tests then run the real command in a copy of the folder and check that its status,
 * row report and files match the plan. --diff implies a dry run and prints a unified diff per
 * replaced file, deciphering an existing file with --key when one is given.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/foldersnapshot.h"
#include "support/opensslreference.h"
#include "support/runcommand.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;
using test::folderSnapshot;
using test::readFile;
using test::writeFile;

constexpr char kKey[] = "Abcdefgh12345678";
// The template uses LF while kOldText uses CRLF; the diffs below show CRLF on both sides and only
// the label line changed.
constexpr char kTemplate[] = "#!version:1.0.0.1\naccount.1.label = new\naccount.2.label = y\n";
constexpr char kOldText[] = "#!version:1.0.0.1\r\naccount.1.label = old\r\naccount.2.label = y\r\n";

class DryRunTest : public ::testing::Test {
protected:
    // The fixture home is copied recursively so tests can write to it; out is created up front so
    // existing files can be placed in it.
    void SetUp() override {
        fs::copy(fs::path(ORDALIS_SOURCE_DIR) / "tests/fixtures/engine/home", home.path(), fs::copy_options::recursive);
        writeFile(work / "t.cfg", kTemplate);
        fs::create_directories(out);
    }
    test::RunResult run(std::vector<std::string> args) {
        args.insert(args.begin(), {ORDALIS_CLI_PATH, "--home", home.path().string()});
        return test::runCommand(args);
    }
    // The folder always sits at index 4 (generate, --template, path, --out, folder), which the
    // list test relies on when it swaps the folder.
    std::vector<std::string> generate(const fs::path& folder, std::vector<std::string> more) const {
        std::vector<std::string> args{"generate", "--template", (work / "t.cfg").string(), "--out", folder.string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    test::TempFolder home;
    test::TempFolder work;
    fs::path out = work / "out";
};

// The range 01 to 03 plus --mac 10 gives four files, of which 01 and 03 exist already. With "no"
// the two existing files are kept, so 2 are written and 2 kept; with "yes" all 4 are written. File
// 03 is enciphered, but no key is given and no diff is asked for here.
TEST_F(DryRunTest, GenerateListsEveryFileUnderTheOverwritePolicyAndWritesNothing) {
    writeFile(out / "00aa00bbcc01.cfg", "old\n");
    writeFile(out / "00aa00bbcc03.cfg", test::opensslEcb(test::spacePadded(kOldText), kKey, false));
    struct Case {
        std::string overwrite;
        std::string plan;
        std::string realSummary;
    };
    const Case cases[] = {
        {"no",
         "keep 00aa00bbcc01.cfg\ncreate 00aa00bbcc02.cfg\nkeep 00aa00bbcc03.cfg\ncreate 00aa00bbcc10.cfg\n"
         "2 to create, 0 to replace, 2 to keep, 0 failed; nothing written (dry run)\n",
         "2 files written, 2 kept, 0 failed\n"},
        {"yes",
         "replace 00aa00bbcc01.cfg\ncreate 00aa00bbcc02.cfg\nreplace 00aa00bbcc03.cfg\ncreate 00aa00bbcc10.cfg\n"
         "2 to create, 2 to replace, 0 to keep, 0 failed; nothing written (dry run)\n",
         "4 files written, 0 kept, 0 failed\n"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> args = generate(
            out, {"--range", "00aa00bbcc01-00aa00bbcc03", "--mac", "00aa00bbcc10", "--overwrite", c.overwrite});
        const std::string before = folderSnapshot(out);
        auto dry = args;
        dry.push_back("--dry-run");
        const auto planned = run(dry);
        EXPECT_EQ(planned.status, 0) << planned.err;
        EXPECT_EQ(planned.out, c.plan);
        EXPECT_EQ(folderSnapshot(out), before) << c.overwrite;

        // The real run in a copy of the folder does what the plan said.
        const fs::path copy = work / ("copy-" + c.overwrite);
        // A plain fs::copy is enough because out holds only files.
        fs::copy(out, copy);
        auto real = generate(
            copy, {"--range", "00aa00bbcc01-00aa00bbcc03", "--mac", "00aa00bbcc10", "--overwrite", c.overwrite});
        const auto written = run(real);
        EXPECT_EQ(written.status, planned.status);
        // The real run prints its own summary followed by "Convert Succeed!" instead of the
        // dry-run line.
        EXPECT_EQ(written.out, c.realSummary + "Convert Succeed!\n");
        // Only the "no" policy leaves 01 with its old content.
        EXPECT_EQ(readFile(copy / "00aa00bbcc01.cfg") == "old\n", c.overwrite == "no");
    }
}

// A dry run plans the file under a folder that does not exist yet, and creates neither new nor
// deeper.
TEST_F(DryRunTest, NoFolderIsMadeAndAnOutputThatCannotBeAFolderFailsAsInARealRun) {
    const fs::path deep = work / "new" / "deeper";
    const auto planned = run(generate(deep, {"--mac", "00aa00bbcc01", "--dry-run"}));
    EXPECT_EQ(planned.status, 0) << planned.err;
    EXPECT_EQ(planned.out,
              "create 00aa00bbcc01.cfg\n1 to create, 0 to replace, 0 to keep, 0 failed; nothing written "
              "(dry run)\n");
    EXPECT_FALSE(fs::exists(work / "new"));

    // An output that is a file, or lies below one, fails the dry run with status 1 and the same
    // message as a real run, and the template file is left intact.
    for (const fs::path& bad : {work / "t.cfg", work / "t.cfg" / "below"}) {
        const auto refused = run(generate(bad, {"--mac", "00aa00bbcc01", "--dry-run"}));
        EXPECT_EQ(refused.status, 1) << bad;
        EXPECT_NE(refused.err.find("Invalid Destination path !"), std::string::npos) << refused.err;
    }
    EXPECT_EQ(readFile(work / "t.cfg"), kTemplate);
}

TEST_F(DryRunTest, DiffDeciphersTheExistingFileWithTheKeyAndImpliesADryRun) {
    // One file enciphered by an earlier run, one written plain before keys were used.
    writeFile(out / "00aa00bbcc01.cfg", test::opensslEcb(test::spacePadded(kOldText), kKey, false));
    // File 01 is enciphered and file 02 is plain; both produce the same diff, so the key is
    // applied where the file is enciphered and the plain file is read as it is.
    writeFile(out / "00aa00bbcc02.cfg", kOldText);
    const std::string before = folderSnapshot(out);
    const auto shown =
        run(generate(out, {"--range", "00aa00bbcc01-00aa00bbcc03", "--key", kKey, "--overwrite", "yes", "--diff"}));
    EXPECT_EQ(shown.status, 0) << shown.err;
    const std::string changed =
        "@@ -1,3 +1,3 @@\n"
        " #!version:1.0.0.1\r\n"
        "-account.1.label = old\r\n"
        "+account.1.label = new\r\n"
        " account.2.label = y\r\n";
    const std::string first = (out / "00aa00bbcc01.cfg").string();
    const std::string second = (out / "00aa00bbcc02.cfg").string();
    EXPECT_EQ(shown.out, "replace 00aa00bbcc01.cfg\n--- " + first + "\n+++ " + first + " (new)\n" + changed +
                             "replace 00aa00bbcc02.cfg\n--- " + second + "\n+++ " + second + " (new)\n" + changed +
                             "create 00aa00bbcc03.cfg\n"
                             "1 to create, 2 to replace, 0 to keep, 0 failed; nothing written (dry run)\n");
    EXPECT_EQ(shown.err, "");
    EXPECT_EQ(folderSnapshot(out), before);
    // home/tmp may exist but must be empty, so the deciphered text leaves no file behind.
    EXPECT_FALSE(fs::exists(home / "tmp") && !fs::is_empty(home / "tmp"));

    // Under another key the file is no text: said, and no bytes of it shown.
    const auto wrongKey =
        run(generate(out, {"--mac", "00aa00bbcc01", "--key", "Bbcdefgh12345678", "--overwrite", "yes", "--diff"}));
    EXPECT_EQ(wrongKey.status, 0) << wrongKey.err;
    EXPECT_EQ(wrongKey.out,
              "replace 00aa00bbcc01.cfg\n0 to create, 1 to replace, 0 to keep, 0 failed; nothing written (dry run)\n");
    EXPECT_NE(wrongKey.err.find(first + ": not a text file, not even deciphered with the given key"), std::string::npos)
        << wrongKey.err;
    EXPECT_EQ(folderSnapshot(out), before);
}

// The MAC column repeats 00aa00bbccdd on rows 2 and 6, so the three rows that write give two
// files: one new file and one replacing 00aa00bbccde. Row 4 asks for account 3 when nv-x allows 1
// to 2, and row 5 has no MAC, so the summary counts 1 failed and 1 skipped. In the replaced file
// the empty password cell leaves "kept" in place, and the base file adds features.dnd.
TEST_F(DryRunTest, CsvGenerateListsTheFilesWithTheRowReportOfARealRun) {
    writeFile(work / "base.cfg", "#!version:1.0.0.1\naccount.1.label = base\nfeatures.dnd = 1\n");
    writeFile(work / "table.csv",
              "Mac,account,label,display_name,password,vlan.id\r\n"
              "00aa00bbccdd,1,Desk,,pw,7\r\n"
              "00aa00bbccde,1,Hall,,,\r\n"
              "00aa00bbccdd,3,too many accounts,,,\r\n"
              "not-a-mac,1,x,,,\r\n"
              "00aa00bbccdd,2,Second,,,\r\n");
    writeFile(out / "00aa00bbccde.cfg", "account.1.label = old\naccount.1.password = kept\n");
    const std::string before = folderSnapshot(out);
    const auto args = [&](const fs::path& folder) {
        return std::vector<std::string>{"csv-generate",
                                        "--model",
                                        "nv-x",
                                        "--csv",
                                        (work / "table.csv").string(),
                                        "--base",
                                        (work / "base.cfg").string(),
                                        "--out",
                                        folder.string()};
    };
    auto dry = args(out);
    // --diff alone, with no --dry-run, must still write nothing.
    dry.push_back("--diff");
    const auto planned = run(dry);
    EXPECT_EQ(planned.status, 0) << planned.err;
    const std::string existing = (out / "00aa00bbccde.cfg").string();
    EXPECT_EQ(planned.out,
              "create 00aa00bbccdd.cfg\n"
              "replace 00aa00bbccde.cfg\n"
              "--- " +
                  existing + "\n+++ " + existing +
                  " (new)\n"
                  "@@ -1,2 +1,10 @@\n"
                  "-account.1.label = old\n"
                  "+#!version:1.0.0.1\n"
                  "+## the file header \"#!version:1.0.0.1\" can not be edited or deleted. ##\n"
                  "+\n"
                  "+account.1.display_name = \n"
                  "+account.1.label = Hall\n"
                  " account.1.password = kept\n"
                  "+\n"
                  "+features.dnd = 1\n"
                  "+\n"
                  "+network.vlan.id = \n"
                  "1 to create, 1 to replace; 3 rows to write, 1 failed, 1 skipped; nothing written (dry run)\n");
    EXPECT_EQ(folderSnapshot(out), before);

    // The real run reports the same rows and writes the files of the plan.
    const fs::path copy = work / "copy";
    fs::copy(out, copy);
    const auto written = run(args(copy));
    EXPECT_EQ(written.status, 0) << written.err;
    // The real run writes the row report to stderr exactly as the dry run did.
    EXPECT_EQ(written.err, planned.err);
    EXPECT_NE(planned.err.find("Row 4 (00aa00bbccdd): the account number must be from 1 to 2"), std::string::npos)
        << planned.err;
    EXPECT_NE(planned.err.find("Row 5 (not-a-mac): not a MAC address"), std::string::npos) << planned.err;
    EXPECT_TRUE(fs::exists(copy / "00aa00bbccdd.cfg"));
    EXPECT_NE(readFile(copy / "00aa00bbccde.cfg").find("account.1.label = Hall\n"), std::string::npos);

    // A table none of whose rows gives a file fails the dry run as it fails the real one.
    writeFile(work / "none.csv", "Mac,account,label,display_name,password,vlan.id\r\n00aa00bbccdd,9,x,,,\r\n");
    for (const bool dryRun : {true, false}) {
        std::vector<std::string> none{"csv-generate",
                                      "--model",
                                      "nv-x",
                                      "--csv",
                                      (work / "none.csv").string(),
                                      "--out",
                                      (work / "none-out").string()};
        if (dryRun) none.push_back("--dry-run");
        const auto failed = run(none);
        EXPECT_EQ(failed.status, 1) << dryRun;
        EXPECT_NE(failed.err.find("Save failed!"), std::string::npos) << failed.err;
        EXPECT_NE(failed.err.find("Row 2 (00aa00bbccdd): the account number must be from 1 to 2"), std::string::npos)
            << failed.err;
        if (dryRun) {
            EXPECT_FALSE(fs::exists(work / "none-out"));
        }
    }
}

TEST_F(DryRunTest, GenerateFromAListReportsItsRowsAndEndsAsTheRealRun) {
    // The row "../abcdef" is not a MAC; it is named on stderr in both modes, and only --strict
    // turns it into status 1.
    writeFile(work / "list.csv", "MAC,account,label\n00aa00bbcc01,1,Desk\n../abcdef,1,evil\n00aa00bbcc02,2,Hall\n");
    for (const bool strict : {false, true}) {
        std::vector<std::string> args = generate(out, {"--import", (work / "list.csv").string()});
        if (strict) args.push_back("--strict");
        const std::string before = folderSnapshot(out);
        auto dry = args;
        dry.push_back("--dry-run");
        const auto planned = run(dry);
        // The snapshot is retaken each round, and the real runs write only into separate copy
        // folders, so out stays the same throughout.
        EXPECT_EQ(folderSnapshot(out), before);
        EXPECT_NE(planned.out.find("create 00aa00bbcc01.cfg\ncreate 00aa00bbcc02.cfg\n"), std::string::npos)
            << planned.out;
        EXPECT_NE(planned.err.find("../abcdef"), std::string::npos) << planned.err;

        const fs::path copy = work / (strict ? "strict" : "plain");
        // Points the real run at a fresh folder so the dry run's folder is never written.
        args[4] = copy.string();    // --out
        const auto written = run(args);
        EXPECT_EQ(planned.status, written.status) << strict;
        EXPECT_EQ(planned.status, strict ? 1 : 0) << planned.err;
        EXPECT_EQ(planned.err, written.err);
    }
}

TEST_F(DryRunTest, HelpNamesBothFlags) {
    for (const char* command : {"generate", "csv-generate"}) {
        const auto help = run({command, "--help"});
        EXPECT_NE(help.out.find("--dry-run"), std::string::npos) << command;
        // Both commands' help must name --dry-run and contain the phrase "implying it".
        EXPECT_NE(help.out.find("implying it"), std::string::npos) << command;
    }
}

}    // namespace
}    // namespace ordalis
