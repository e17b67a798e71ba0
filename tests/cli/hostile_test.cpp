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
        fs::copy(fs::path(ORDALIS_SOURCE_DIR) / "tests/fixtures/engine/home", home.path(), fs::copy_options::recursive);
        writeFile(work / "t.cfg", "#!version:1.0.0.1\naccount.1.label = x\n");
    }
    test::RunResult run(std::vector<std::string> args) {
        args.insert(args.begin(), {ORDALIS_CLI_PATH, "--home", home.path().string()});
        return test::runCommand(args);
    }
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
    const Case cases[] = {
        {"xls-crash.xls", "The file is not an Excel workbook, or it is damaged."},
        {"MIN-stack-underflow.xls", "The file is not an Excel workbook, or it is damaged."},
        {"OOM-sharedstring-amplification-row.xlsx", "A row of the file holds more than 4 MB of text."},
    };
    for (const auto& c : cases) {
        const fs::path out = work / "out";
        const auto result = run(
            {"generate", "--template", (work / "t.cfg").string(), "--out", out.string(), "--import", fixture(c.file)});
        EXPECT_EQ(result.status, 1) << c.file << "\n" << result.err;
        EXPECT_NE(result.err.find("Cannot read " + fixture(c.file) + ": " + c.message), std::string::npos)
            << result.err;
        EXPECT_FALSE(fs::exists(out)) << c.file;
    }
}

}    // namespace
}    // namespace ordalis
