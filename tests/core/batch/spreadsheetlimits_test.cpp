/*
 * Checks the byte limits in SpreadsheetLimits on workbooks and text files. Each test reads a file
 * to its end through readThrough and compares the error detail, whose message names the limit that
 * was passed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/batch/spreadsheetfile.h"
#include "spreadsheettestfiles.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;
using Cells = std::vector<std::string>;

// Reads every row; the error detail, empty when the whole file was read.
std::string readThrough(const fs::path& path, const SpreadsheetLimits& limits) {
    SpreadsheetFile file(path, limits);
    Cells cells;
    while (file.nextRow(cells)) {}
    return file.failed() ? file.errorDetail() : std::string();
}

TEST(SpreadsheetLimits, SharedTextRepeatedAcrossARowStopsAtTheRowLimit) {
    test::TempFolder folder;
    test::XlsxParts parts;
    parts.sharedStrings = "<si><t>" + std::string(100, 'x') + "</t></si>";
    std::string row = "<row r=\"1\">";
    // All 20 cells name the one 100-byte shared text, so the row carries 20 × 100 = 2000 bytes of
    // text, although the sheet stores only the index 0 twenty times.
    for (int c = 0; c < 20; ++c) row += "<c t=\"s\"><v>0</v></c>";
    parts.sheet = row + "</row>";
    test::writeXlsx(folder / "wide.xlsx", parts);

    SpreadsheetLimits limits;
    limits.maxRowBytes = 1000;
    EXPECT_EQ(readThrough(folder / "wide.xlsx", limits), "A row of the file holds more than 1000 bytes of text.");
    // At 2000 the row reads: a row exactly at the limit passes, and only more than the limit
    // fails.
    limits.maxRowBytes = 2000;
    EXPECT_EQ(readThrough(folder / "wide.xlsx", limits), "");
}

TEST(SpreadsheetLimits, RowAndWholeFileLimitsHoldForTextFilesToo) {
    test::TempFolder folder;
    std::string text = "MAC,label\n";
    for (int i = 0; i < 100; ++i) text += "00aa00bbcc" + std::to_string(10 + i) + ",Desk\n";
    test::writeFile(folder / "list.csv", text);

    SpreadsheetLimits limits;
    EXPECT_EQ(readThrough(folder / "list.csv", limits), "");
    limits.maxImportBytes = std::size_t{1} << 10;
    EXPECT_EQ(readThrough(folder / "list.csv", limits), "The file holds more than 1 KB of text.");
    limits = {};
    // The header fits in 12 bytes, but the first device line, "00aa00bbcc10,Desk" with its newline
    // (18 bytes), does not.
    limits.maxRowBytes = 12;
    EXPECT_EQ(readThrough(folder / "list.csv", limits), "A row of the file holds more than 12 bytes of text.");

    // Counting the rows reads the file again: the limit is for one reading.
    limits = {};
    // rowCount has already read the whole file once. A count kept across that reading and the next
    // would go over 1700 and fail the rows that follow.
    limits.maxImportBytes = 1700;
    SpreadsheetFile file(folder / "list.csv", limits);
    EXPECT_EQ(file.rowCount(), 101u);
    Cells cells;
    while (file.nextRow(cells)) {}
    EXPECT_FALSE(file.failed()) << file.errorDetail();
}

TEST(SpreadsheetLimits, AmplifyingWorkbookIsRefusedByTheRowLimit) {
    const fs::path book =
        fs::path(ORDALIS_SOURCE_DIR) / "tests/fixtures/hostile/OOM-sharedstring-amplification-row.xlsx";
    // With default limits, the row limit appears as 4 MB in the message.
    EXPECT_EQ(readThrough(book, {}), "A row of the file holds more than 4 MB of text.");
}

}    // namespace
}    // namespace ordalis
