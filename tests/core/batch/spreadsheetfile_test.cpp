/*
 * Tests SpreadsheetFile on text files. The extension alone picks the reader kind, the first line
 * gives the field names, and the encoding is chosen once for the file. Rows are counted from 1:
 * readRow(2) is the second line, and readRow(0) also gave the first line here. After any read,
 * currentRow points at the next line, which nextRow reads. rowCount counts every line, empty ones
 * included, and columnCount is the widest row. Running past the last row is not a failure, but a
 * read error is.
 */
#include "core/batch/spreadsheetfile.h"

#include <gtest/gtest.h>

#include "core/batch/csvreader.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

using Cells = std::vector<std::string>;
using test::TempFolder;
using test::writeFile;

TEST(SpreadsheetFile, KindFollowsTheExtension) {
    // The extension is matched case-insensitively, only the last extension counts, and a name with
    // no extension reads as text.
    EXPECT_EQ(SpreadsheetFile::kindOf("list.xls"), SpreadsheetFile::Kind::Xls);
    EXPECT_EQ(SpreadsheetFile::kindOf("LIST.XLS"), SpreadsheetFile::Kind::Xls);
    EXPECT_EQ(SpreadsheetFile::kindOf("list.xlsx"), SpreadsheetFile::Kind::Xlsx);
    EXPECT_EQ(SpreadsheetFile::kindOf("List.XlsX"), SpreadsheetFile::Kind::Xlsx);
    EXPECT_EQ(SpreadsheetFile::kindOf("list.csv"), SpreadsheetFile::Kind::Text);
    EXPECT_EQ(SpreadsheetFile::kindOf("list.xls.csv"), SpreadsheetFile::Kind::Text);
    EXPECT_EQ(SpreadsheetFile::kindOf("list"), SpreadsheetFile::Kind::Text);
}

TEST(SpreadsheetFile, TextFileRowsInOrderAndOnDemand) {
    TempFolder folder;
    writeFile(folder / "list.csv",
              "MAC,account,label\r\n"
              "00aa00bbccdd,1,Reception\r\n"
              "\r\n"
              "00aa00bbccde,2,\"Smith, John\"\r\n");
    // The file is opened and its header read in the constructor, so failed() is already meaningful
    // here.
    SpreadsheetFile file(folder / "list.csv");
    ASSERT_FALSE(file.failed());
    EXPECT_EQ(file.fieldNames(), (Cells{"MAC", "account", "label"}));
    EXPECT_EQ(file.textEncoding(), TextEncoding::Utf8);

    Cells cells;
    ASSERT_TRUE(file.readRow(0, cells));
    EXPECT_EQ(cells, (Cells{"MAC", "account", "label"}));
    ASSERT_TRUE(file.nextRow(cells));
    EXPECT_EQ(cells, (Cells{"00aa00bbccdd", "1", "Reception"}));
    ASSERT_TRUE(file.nextRow(cells));
    EXPECT_EQ(cells, (Cells{""}));    // an empty line is an empty row
    ASSERT_TRUE(file.nextRow(cells));
    EXPECT_EQ(cells, (Cells{"00aa00bbccde", "2", "Smith, John"}));
    // Past the last row nextRow returns false and sets an end-of-rows message, but failed() stays
    // false: running out is not an error.
    EXPECT_FALSE(file.nextRow(cells));
    EXPECT_EQ(file.lastError(), "Desired row is greater than total number of rows in spreadsheet\n");
    EXPECT_FALSE(file.failed());

    EXPECT_EQ(file.rowCount(), 4u);
    EXPECT_EQ(file.columnCount(), 3u);
    // An earlier row reads the file again; the current row follows it.
    ASSERT_TRUE(file.readRow(2, cells));
    EXPECT_EQ(cells[2], "Reception");
    EXPECT_EQ(file.currentRow(), 3u);
    ASSERT_TRUE(file.readRow(4, cells));
    EXPECT_EQ(cells[0], "00aa00bbccde");
    EXPECT_FALSE(file.readRow(9, cells));
}

TEST(SpreadsheetFile, CountingKeepsTheReadingPosition) {
    TempFolder folder;
    writeFile(folder / "list.csv", "MAC,a\n1,x\n2,y,z\n3\n");
    SpreadsheetFile file(folder / "list.csv");
    Cells cells;
    ASSERT_TRUE(file.readRow(2, cells));
    EXPECT_EQ(file.rowCount(), 4u);
    EXPECT_EQ(file.columnCount(), 3u);
    ASSERT_TRUE(file.nextRow(cells));
    EXPECT_EQ(cells, (Cells{"2", "y", "z"}));
}

// The bytes C7 B0 CC A8 alone would pass as UTF-8, but the next row's bytes cannot, so the whole
// file is decoded as GB18030.
TEST(SpreadsheetFile, ChineseTextFileIsDecoded) {
    TempFolder folder;
    // 前台 (C7 B0 CC A8) alone would pass as UTF-8; 张三 in the next row cannot.
    writeFile(folder / "gbk.csv", "MAC,label\r\n00aa00bbccdd,\xC7\xB0\xCC\xA8\r\n00aa00bbccde,\xD5\xC5\xC8\xFD\r\n");
    SpreadsheetFile file(folder / "gbk.csv");
    EXPECT_EQ(file.textEncoding(), TextEncoding::Gb18030);
    Cells cells;
    ASSERT_TRUE(file.readRow(2, cells));
    EXPECT_EQ(cells[1], "\xE5\x89\x8D\xE5\x8F\xB0");
}

TEST(SpreadsheetFile, MissingAndEmptyFiles) {
    TempFolder folder;
    // A missing file of any kind fails with the same message and a non-empty detail, reports zero
    // rows and refuses reads.
    for (const char* name : {"none.csv", "none.xls", "none.xlsx"}) {
        SpreadsheetFile missing(folder / name);
        EXPECT_TRUE(missing.failed()) << name;
        EXPECT_EQ(missing.lastError(), "Error in opening file\n") << name;
        EXPECT_FALSE(missing.errorDetail().empty()) << name;
        EXPECT_EQ(missing.rowCount(), 0u) << name;
        Cells cells;
        EXPECT_FALSE(missing.readRow(1, cells)) << name;
    }
    // An empty file is not a failure; it just has no field names and no rows.
    writeFile(folder / "empty.csv", "");
    SpreadsheetFile empty(folder / "empty.csv");
    EXPECT_FALSE(empty.failed());
    EXPECT_TRUE(empty.fieldNames().empty());
    EXPECT_EQ(empty.rowCount(), 0u);
    Cells cells;
    EXPECT_FALSE(empty.readRow(0, cells));
}

// The third line exceeds kMaxRecordBytes. The first data row reads, but the long line makes
// nextRow fail with failed() true and a detail, so the caller cannot mistake it for the end of the
// rows.
TEST(SpreadsheetFile, FailurePartWayIsReportedNotTakenForTheEnd) {
    TempFolder folder;
    writeFile(folder / "bad.csv",
              "MAC,label\n00aa00bbccdd,ok\n00aa00bbccde," + std::string(CsvReader::kMaxRecordBytes, 'x') + "\n");
    SpreadsheetFile file(folder / "bad.csv");
    Cells cells;
    EXPECT_TRUE(file.readRow(2, cells));
    EXPECT_FALSE(file.nextRow(cells));
    EXPECT_TRUE(file.failed());
    EXPECT_EQ(file.lastError(), "Error reading row\n");
    EXPECT_EQ(file.errorDetail(), "A line of the file is too long.");
}

}    // namespace
}    // namespace ordalis
