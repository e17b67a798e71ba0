/*
 * Tests .xls reading through SpreadsheetFile on workbooks that xlwt writes, and skips them when
 * python3 lacks xlwt. The first worksheet must be read with every cell as text, and cut or foreign
 * bytes must fail with a detail.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/batch/spreadsheetfile.h"
#include "spreadsheettestfiles.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

using Cells = std::vector<std::string>;
using test::TempFolder;
using test::writeFile;

class SpreadsheetXls : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::haveXlwt()) GTEST_SKIP() << "/usr/bin/python3 has no xlwt";
    }
    TempFolder folder;
};

// None cells are not written, so they come back as empty strings, like the written ''. The 'Other'
// sheet must never be read.
const char* const kDeviceBook = R"(
sheet = book.add_sheet('Devices')
rows = [
    ['MAC', 'account', 'label', 'sip_server_host2', 'phone'],
    ['00aa00bbccdd', 1, u'前台 Reception', '10.0.0.2', 13800138000],
    ['00aa00bbccde', 2.0, 'Smith, John', None, 3.5],
    ['00AA00BBCCDF', 3, None, '', -4.0],
]
for r, row in enumerate(rows):
    for c, value in enumerate(row):
        if value is not None:
            sheet.write(r, c, value)
other = book.add_sheet('Other')
other.write(0, 0, 'not this one')
)";

TEST_F(SpreadsheetXls, FirstWorksheetEveryCellAsText) {
    const auto path = folder / "devices.xls";
    ASSERT_TRUE(test::writeXlsWithPython(path, kDeviceBook));
    SpreadsheetFile file(path);
    ASSERT_FALSE(file.failed()) << file.errorDetail();
    EXPECT_EQ(file.kind(), SpreadsheetFile::Kind::Xls);
    EXPECT_EQ(file.fieldNames(), (Cells{"MAC", "account", "label", "sip_server_host2", "phone"}));
    EXPECT_EQ(file.rowCount(), 4u);
    EXPECT_EQ(file.columnCount(), 5u);

    Cells cells;
    // Row numbers count the header as row 1, so row 2 is the first device row, and nextRow
    // continues after it.
    ASSERT_TRUE(file.readRow(2, cells));
    // Whole numbers print without a decimal point or exponent, 13800138000 included.
    EXPECT_EQ(cells, (Cells{"00aa00bbccdd", "1", "\xE5\x89\x8D\xE5\x8F\xB0 Reception", "10.0.0.2", "13800138000"}));
    ASSERT_TRUE(file.nextRow(cells));
    EXPECT_EQ(cells, (Cells{"00aa00bbccde", "2", "Smith, John", "", "3.5"}));    // 2.0 prints as 2
    ASSERT_TRUE(file.nextRow(cells));
    EXPECT_EQ(cells, (Cells{"00AA00BBCCDF", "3", "", "", "-4"}));
    EXPECT_FALSE(file.nextRow(cells));
    EXPECT_FALSE(file.failed());
}

TEST_F(SpreadsheetXls, BrokenFilesFailWithoutRows) {
    const auto good = folder / "good.xls";
    ASSERT_TRUE(test::writeXlsWithPython(good, kDeviceBook));
    const std::string bytes = test::readFile(good);

    struct Case {
        const char* name;
        std::string bytes;
    };
    // The cases are no bytes, text under an .xls name, half a workbook, and its first 512 bytes
    // alone. Each must fail with a non-empty detail.
    const Case cases[] = {
        {"empty.xls", ""},
        {"text.xls", "MAC,account\r\n00aa00bbccdd,1\r\n"},
        {"half.xls", bytes.substr(0, bytes.size() / 2)},
        {"header-only.xls", bytes.substr(0, 512)},
    };
    for (const auto& c : cases) {
        writeFile(folder / c.name, c.bytes);
        SpreadsheetFile file(folder / c.name);
        Cells cells;
        while (file.nextRow(cells)) {}
        EXPECT_TRUE(file.failed()) << c.name;
        EXPECT_FALSE(file.errorDetail().empty()) << c.name;
    }
}

}    // namespace
}    // namespace ordalis
