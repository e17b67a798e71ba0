/*
 * Runs the built CLI's check command end to end against a private home folder and compares its
 * standard output, standard error and exit status with fixed expectations. The fixture links the
 * build's resource folder into that home, so the checks use the model data the build delivers. One
 * test builds a file for each listed model from that model's own params listing and expects a
 * silent pass. The other tests feed one fixed set of mistakes as plain text, as JSON output and
 * enciphered, and compare each against one expected report. Status 0 means no errors, 1 means
 * errors or unreadable input, and 2 means bad usage.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/opensslreference.h"
#include "support/runcommand.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;

// Sixteen letters and digits, the form the CLI accepts; the wrong key used later has the same
// length, so it passes usage checks and fails only on content.
constexpr const char* kKey = "0123456789abcdef";

// ordalis-cli check on the delivered data set of the build: a program folder
// of its own whose resource/ is the build's, so deciphered copies stay in it.
class CheckCommandTest : public ::testing::Test {
protected:
    // The resource folder is linked, not copied, so the checks always read the build's current
    // data; cipher.cfg is copied only when the build produced one.
    void SetUp() override {
        const fs::path bin = fs::path(ORDALIS_BINARY_DIR) / "bin";
        fs::create_directory_symlink(bin / "resource", home / "resource");
        if (fs::exists(bin / "cipher.cfg")) fs::copy_file(bin / "cipher.cfg", home / "cipher.cfg");
    }

    // Every command gets the binary path and --home in front, so it reads the fixture's home and
    // not the user's; args is a by-value copy, so the caller's vector is left alone.
    test::RunResult run(std::vector<std::string> args) {
        args.insert(args.begin(), {ORDALIS_CLI_PATH, "--home", home.path().string()});
        return test::runCommand(args);
    }

    // A file with every key the model is offered, each with a value it accepts.
    std::string cleanFileOf(const std::string& model) {
        // EXPECT rather than ASSERT because the helper must return a string; if params fails, the
        // file is just the header and the calling test reports the model.
        const test::RunResult params = run({"params", "--model", model});
        EXPECT_EQ(params.status, 0) << params.err;
        std::string text = "#!version:1.0.0.1\n";
        std::istringstream rows(params.out);
        for (std::string row; std::getline(rows, row);) {
            // Each params row is read as key, tab, control; a row without a tab gives npos, so the
            // key is the whole row and npos + 1 wraps to 0, making the control the whole row too.
            const std::string key = row.substr(0, row.find('\t'));
            const std::string control = row.substr(row.find('\t') + 1);
            // Value choice: a control starting with "edit" gets "1", a control "a:b" gets "a" (the
            // text before the first colon), and an empty control keeps "x".
            std::string value = "x";
            if (control.rfind("edit", 0) == 0)
                value = "1";
            else if (!control.empty())
                value = control.substr(0, control.find(':'));
            text += key + " = " + value + "\n";
        }
        return text;
    }

    std::string path(const std::string& name) const { return (work / name).string(); }

    test::TempFolder home;
    test::TempFolder work;
};

// The model name is the text before the first tab of each models line; an empty stdout shows a
// clean file yields no findings at all, not even warnings.
TEST_F(CheckCommandTest, EveryDeliveredModelAcceptsAFileOfItsOwnOfferedKeys) {
    const test::RunResult models = run({"models"});
    ASSERT_EQ(models.status, 0) << models.err;
    std::istringstream lines(models.out);
    for (std::string line; std::getline(lines, line);) {
        const std::string model = line.substr(0, line.find('\t'));
        test::writeFile(work / "clean.cfg", cleanFileOf(model));
        const test::RunResult result = run({"check", "--model", model, path("clean.cfg")});
        EXPECT_EQ(result.status, 0) << model << '\n' << result.out << result.err;
        EXPECT_EQ(result.out, "") << model;
    }
}

constexpr const char* kMistakes =
    "#!version:1.0.0.1\n"
    "acount.1.label = x\n"
    "account.17.label = y\n"
    "account.1.enable = 7\n"
    "account.1.label = "
    "0123456789012345678901234567890123456789012345678901234567890123456789"
    "012345678901234567890123456789\n"
    "account.1.label = z\n"
    "no equals here\n"
    "linekey.31.type = 15\n";

constexpr const char* kMistakeReport =
    ":2: error: acount.1.label: unknown key; did you mean account.1.label?\n"
    ":3: error: account.17.label: index 17 is beyond Alder-230's range (1-4)\n"
    ":4: error: account.1.enable: value \"7\" is not one of 0 (Disabled), 1 (Enabled)\n"
    ":5: error: account.1.label: value is 100 characters long, at most 99 allowed\n"
    ":6: warning: account.1.label: key given twice (first on line 5)\n"
    ":7: error: line without \"=\": \"no equals here\"\n"
    ":8: error: linekey.31.type: index 31 is beyond Alder-230's range (1-6)\n";

// getline drops each newline, so one is appended per line; a last line without a newline gains
// one.
std::string prefixed(const std::string& file, const std::string& report) {
    std::string text;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) text += file + line + "\n";
    return text;
}

TEST_F(CheckCommandTest, ReportsEachMistakeAsFileLineSeverityMessage) {
    test::writeFile(work / "bad.cfg", kMistakes);
    const test::RunResult result = run({"check", "--model", "Alder-230", path("bad.cfg")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, prefixed(path("bad.cfg"), kMistakeReport));

    // Warnings alone do not fail a file.
    test::writeFile(work / "twice.cfg", "#!version:1.0.0.1\naccount.1.label = a\naccount.1.label = b\n");
    const test::RunResult twice = run({"check", "--model", "Alder-230", path("twice.cfg")});
    EXPECT_EQ(twice.status, 0);
    EXPECT_NE(twice.out.find(":3: warning:"), std::string::npos);
}

// The JSON is written out and read back by a python3 script that prints each finding in the text
// layout, so equality with the text report proves file, line, severity and message all match. The
// test needs /usr/bin/python3.
TEST_F(CheckCommandTest, JsonOutputParsesBackToTheSameFindings) {
    test::writeFile(work / "bad.cfg", kMistakes);
    const test::RunResult result = run({"check", "--model", "Alder-230", "--format", "json", path("bad.cfg")});
    EXPECT_EQ(result.status, 1);
    test::writeFile(work / "out.json", result.out);
    const std::string script =
        "import json,sys\n"
        "for f in json.load(open(sys.argv[1])):\n"
        "    print('%s:%d: %s: %s' % (f['file'], f['line'], f['severity'], f['message']))\n";
    test::writeFile(work / "read.py", script);
    const test::RunResult parsed = test::runCommand({"/usr/bin/python3", path("read.py"), path("out.json")});
    ASSERT_EQ(parsed.status, 0) << parsed.err;
    EXPECT_EQ(parsed.out, prefixed(path("bad.cfg"), kMistakeReport));

    test::writeFile(work / "clean.cfg", "#!version:1.0.0.1\n");
    // A file with nothing wrong prints an empty JSON array followed by a newline.
    EXPECT_EQ(run({"check", "--model", "Alder-230", "--format", "json", path("clean.cfg")}).out, "[]\n");
}

TEST_F(CheckCommandTest, ChecksEncipheredFilesWithTheirKey) {
    // The enciphered input comes from the OpenSSL reference helper over space-padded text, not
    // from the CLI itself.
    test::writeFile(work / "bad.cfg", test::opensslEcb(test::spacePadded(kMistakes), kKey, false));
    const test::RunResult result = run({"check", "--model", "Alder-230", "--key", kKey, path("bad.cfg")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, prefixed(path("bad.cfg"), kMistakeReport));

    // A wrong key gives text without the header: an error, never a pass.
    const test::RunResult wrong = run({"check", "--model", "Alder-230", "--key", "fedcba9876543210", path("bad.cfg")});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_EQ(wrong.out,
              path("bad.cfg") + ":0: error: the deciphered text has no \"#!version:\" header (wrong key?)\n");
}

TEST_F(CheckCommandTest, UsageAndUnreadableFiles) {
    // x.cfg does not exist, yet these give 2 rather than 1, showing usage is checked before any
    // file is read.
    EXPECT_EQ(run({"check", path("x.cfg")}).status, 2);                                              // no --model
    EXPECT_EQ(run({"check", "--model", "Alder-230", "--key", "short", path("x.cfg")}).status, 2);    // bad key
    EXPECT_EQ(run({"check", "--model", "Alder-230", "--format", "xml", path("x.cfg")}).status, 2);
    const test::RunResult missing = run({"check", "--model", "Alder-230", path("missing.cfg")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("missing.cfg"), std::string::npos);
    // "not whole blocks!" is 17 bytes, not a multiple of 16, so deciphering it must fail with the
    // file named on stderr.
    test::writeFile(work / "odd.cfg", "not whole blocks!");
    const test::RunResult odd = run({"check", "--model", "Alder-230", "--key", kKey, path("odd.cfg")});
    EXPECT_EQ(odd.status, 1);
    EXPECT_NE(odd.err.find("odd.cfg"), std::string::npos);
}

}    // namespace
}    // namespace ordalis
