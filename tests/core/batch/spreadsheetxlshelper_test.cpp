/*
 * Tests containment of the separate .xls reader program. The fixture points setXlsReaderProgram at
 * ORDALIS_XLS_STANDIN_PATH, whose behaviour the ORDALIS_STANDIN variable picks. Every misbehaviour
 * must end as the same damaged-file message. A last test runs fixture workbooks through
 * MacFileReader without setting a program.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/batch/macfilereader.h"
#include "core/batch/spreadsheetfile.h"
#include "core/batch/xlsreader.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;
using Cells = std::vector<std::string>;

constexpr char kDamaged[] = "The file is not an Excel workbook, or it is damaged.";

// GCC defines __SANITIZE_ADDRESS__ and Clang reports address_sanitizer through __has_feature;
// either one makes this return true.
bool underAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

// Reads the file through the stand-in helper, behaving as `mode` says.
class XlsHelperContainment : public ::testing::Test {
protected:
    void SetUp() override {
        setXlsReaderProgram(ORDALIS_XLS_STANDIN_PATH);
        test::writeFile(book, "any bytes: the stand-in does not read them");
    }
    void TearDown() override {
        // Both the program and the variable are reset, so later tests do not inherit them.
        setXlsReaderProgram({});
        ::unsetenv("ORDALIS_STANDIN");
    }
    void use(const char* mode) { ::setenv("ORDALIS_STANDIN", mode, 1); }

    test::TempFolder folder;
    fs::path book = folder / "devices.xls";
};

TEST_F(XlsHelperContainment, MisbehavingHelperFailsTheFileAsDamaged) {
    SpreadsheetLimits limits;
    // The short timeout makes the hang mode end after 300 ms.
    limits.xlsReaderTimeout = std::chrono::milliseconds(300);
    for (const char* mode : {"crash", "hang", "garbage", "quiet-exit", "stray-bytes", "memory"}) {
        if (std::string(mode) == "memory" && underAddressSanitizer()) continue;    // no address-space limit there
        use(mode);
        SpreadsheetFile file(book, limits);
        Cells cells;
        while (file.nextRow(cells)) {}
        EXPECT_TRUE(file.failed()) << mode;
        EXPECT_EQ(file.errorDetail(), kDamaged) << mode;
    }
}

TEST_F(XlsHelperContainment, WellBehavedStandInIsReadAsRows) {
    use("well");
    SpreadsheetFile file(book);
    ASSERT_FALSE(file.failed()) << file.errorDetail();
    EXPECT_EQ(file.fieldNames(), (Cells{"MAC", "account"}));
    Cells cells;
    EXPECT_TRUE(file.nextRow(cells));
    EXPECT_FALSE(file.nextRow(cells));
    EXPECT_FALSE(file.failed());
}

TEST_F(XlsHelperContainment, HelperInheritsOnlyItsStandardDescriptors) {
    // A descriptor the program holds without close-on-exec must not reach the helper.
    const int held = ::open(book.c_str(), O_RDONLY);
    // The descriptor is at least 3, so it is none of the standard ones. It stays open until the
    // file is built, while the helper runs, and the expected header lists only 0, 1 and 2.
    ASSERT_GE(held, 3);
    use("descriptors");
    SpreadsheetFile file(book);
    ::close(held);
    ASSERT_FALSE(file.failed()) << file.errorDetail();
    EXPECT_EQ(file.fieldNames(), (Cells{"0", "1", "2"}));
}

TEST_F(XlsHelperContainment, MissingHelperIsSaidAndNothingIsRead) {
    setXlsReaderProgram(folder / "no-such-helper");
    SpreadsheetFile file(book);
    EXPECT_TRUE(file.failed());
    // The detail names the program path that could not be run.
    EXPECT_NE(file.errorDetail().find("no-such-helper"), std::string::npos) << file.errorDetail();
}

// Workbooks that crash FreeXL or make it read past its buffers, read by the real helper.
TEST(XlsHelper, HostileWorkbooksAreRefusedAsDamaged) {
    // Unlike the fixture, this test sets no program.
    for (const char* name : {"xls-crash.xls", "MIN-stack-underflow.xls"}) {
        const fs::path path = fs::path(ORDALIS_SOURCE_DIR) / "tests/fixtures/hostile" / name;
        MacFileReader reader(path);
        Cells fields;
        while (reader.next(fields)) {}
        EXPECT_TRUE(reader.failed()) << name;
        EXPECT_EQ(reader.errorDetail(), kDamaged) << name;
    }
}

}    // namespace
}    // namespace ordalis
