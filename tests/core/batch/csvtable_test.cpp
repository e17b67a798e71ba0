/*
 * Tests reading and writing CSV tables. readCsvTable loads a file whose first line must be a MAC
 * column followed by the given titles, and it decides UTF-8 or GBK for the whole file. It cuts or
 * pads every row to the header's width and reports the outcome through CsvTableStatus. gatherRows
 * turns a page grid into records, header first, leaving out rows with a short or empty MAC.
 * writeCsvTable saves those records with CRLF line ends and quotes only the fields that need it.
 * The tests check that a saved file reads back unchanged and that a failed save leaves the old
 * file and no extra file.
 */
#include "core/batch/csvtable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/tempfolder.h"

namespace ordalis {
namespace {

using test::readFile;
using test::TempFolder;
using test::writeFile;

// The titles that must follow the MAC column, so every row read here has three fields: the MAC and
// these two.
const std::vector<std::string> kTitles = {"label", "user_name"};

// The page's grid as rows of cells: fixed column, hidden column, MAC, values, "+".
class VectorGrid final : public CsvGridView {
public:
    // Rows are given as in the page: column 0 holds the row number, column 1 is hidden, column 2
    // holds the MAC, then come the values and a last "+" cell.
    explicit VectorGrid(std::vector<std::vector<std::string>> cells) : cells_(std::move(cells)) {}
    std::size_t rowCount() const override { return cells_.size(); }
    // A column past the end of a row reads as an empty cell, so ragged rows look blank rather than
    // failing; the row index is not checked, so callers must keep it below rowCount().
    std::string cellText(std::size_t row, std::size_t column) const override {
        return column < cells_[row].size() ? cells_[row][column] : std::string();
    }

private:
    std::vector<std::vector<std::string>> cells_;
};

// Each case overwrites the same file and expects Loaded with exactly these rows. Short rows are
// padded with empty fields, while extra fields and a trailing comma are cut to the header's three.
// Blanks are trimmed only outside quotes, and a quote inside an unquoted field stays as text. A
// CRLF inside quotes comes back as a single "\n", and a file with only a header gives an empty row
// list.
TEST(CsvTableRead, FilesAsTheyComeFromUsersAndSpreadsheetPrograms) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<CsvRecord> rows;
    };
    const std::string header = "Mac,label,user_name\r\n";
    const Case cases[] = {
        {"CR LF", header + "001122334455,Desk,2001\r\n", {{"001122334455", "Desk", "2001"}}},
        {"LF, no final line end", "Mac,label,user_name\n001122334455,Desk,2001", {{"001122334455", "Desk", "2001"}}},
        {"byte-order mark", "\xEF\xBB\xBF" + header + "001122334455,Desk,2001\r\n", {{"001122334455", "Desk", "2001"}}},
        {"quoted comma", header + "001122334455,\"Smith, John\",2001\r\n", {{"001122334455", "Smith, John", "2001"}}},
        {"quoted quotes and line break",
         header + "001122334455,\"a \"\"b\"\"\r\nc\",2001\r\n",
         {{"001122334455", "a \"b\"\nc", "2001"}}},
        {"blanks trimmed outside quotes only",
         header + " 001122334455 ,\t Desk ,\" 2001 \"\r\n",
         {{"001122334455", "Desk", " 2001 "}}},
        {"GBK bytes",
         header + "001122334455,\xD5\xC5\xC8\xFD,2001\r\n",
         {{"001122334455", "\xE5\xBC\xA0\xE4\xB8\x89", "2001"}}},
        {"short row", header + "001122334455,Desk\r\n", {{"001122334455", "Desk", ""}}},
        {"long row", header + "001122334455,Desk,2001,extra,more\r\n", {{"001122334455", "Desk", "2001"}}},
        {"trailing comma", header + "001122334455,Desk,2001,\r\n", {{"001122334455", "Desk", "2001"}}},
        {"unquoted quotes stay",
         header + "001122334455,5\" display,2001\r\n",
         {{"001122334455", "5\" display", "2001"}}},
        {"no rows", header, {}},
    };
    // One folder serves all cases; each case replaces table.csv before reading it.
    TempFolder folder;
    for (const auto& c : cases) {
        writeFile(folder / "table.csv", c.bytes);
        CsvTableStatus status{};
        const auto table = readCsvTable(folder / "table.csv", kTitles, &status);
        ASSERT_TRUE(table) << c.what;
        EXPECT_EQ(status, CsvTableStatus::Loaded) << c.what;
        EXPECT_EQ(table->rows, c.rows) << c.what;
    }
}

// The encoding is chosen once for the file. In t.csv the third field is not valid UTF-8, so both
// fields are decoded as GBK. In u.csv the same two bytes stand alone, are valid UTF-8 and pass
// through unchanged.
TEST(CsvTableRead, EncodingIsDecidedForTheWholeFile) {
    // 模 in GBK is C4 A3, which on its own is also valid UTF-8 (U+0123). A
    // file with another GBK field is GBK throughout, so both decode as GBK.
    TempFolder folder;
    writeFile(folder / "t.csv", "Mac,label,user_name\r\n001122334455,\xC4\xA3,\xD5\xC5\r\n");
    const auto table = readCsvTable(folder / "t.csv", kTitles);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rows[0], (CsvRecord{"001122334455", "\xE6\xA8\xA1", "\xE5\xBC\xA0"}));

    writeFile(folder / "u.csv", "Mac,label,user_name\r\n001122334455,\xC4\xA3,x\r\n");
    const auto utf8 = readCsvTable(folder / "u.csv", kTitles);
    ASSERT_TRUE(utf8);
    EXPECT_EQ(utf8->rows[0][1], "\xC4\xA3");
}

// The first header field is matched on its first three letters, ignoring case. The titles must
// match exactly and in order, a trailing comma is ignored and blanks around fields are trimmed. A
// rejected header gives no table and WrongHeader.
TEST(CsvTableRead, HeaderCheck) {
    struct Case {
        std::string headerLine;
        bool accepted;
    };
    const Case cases[] = {
        {"Mac,label,user_name", true},
        {"MAC,label,user_name", true},
        {"mac address,label,user_name", true},    // only the first three letters count
        {"Mac,label,user_name,", true},           // trailing comma adds no field
        {" Mac , label ,user_name", true},        // fields are trimmed
        {"MA,label,user_name", false},
        {"Mac,Label,user_name", false},    // titles compare exactly
        {"Mac,label", false},
        {"Mac,label,user_name,extra", false},
        {"", false},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        // A data row follows every header, so a rejection can only come from the header line
        // itself.
        writeFile(folder / "h.csv", c.headerLine + "\r\n001122334455,a,b\r\n");
        CsvTableStatus status{};
        const auto table = readCsvTable(folder / "h.csv", kTitles, &status);
        EXPECT_EQ(table.has_value(), c.accepted) << c.headerLine;
        EXPECT_EQ(status, c.accepted ? CsvTableStatus::Loaded : CsvTableStatus::WrongHeader) << c.headerLine;
    }
}

// A missing path and a folder both give CannotOpen, and zero bytes or a lone byte-order mark give
// Empty. A record longer than CsvReader::kMaxRecordBytes gives Unreadable, and in every case no
// table is returned.
TEST(CsvTableRead, MissingEmptyAndBrokenFiles) {
    TempFolder folder;
    CsvTableStatus status{};
    EXPECT_FALSE(readCsvTable(folder / "none.csv", kTitles, &status));
    EXPECT_EQ(status, CsvTableStatus::CannotOpen);
    // The folder itself exists but cannot be opened as a table file.
    EXPECT_FALSE(readCsvTable(folder.path(), kTitles, &status));
    EXPECT_EQ(status, CsvTableStatus::CannotOpen);

    writeFile(folder / "empty.csv", "");
    EXPECT_FALSE(readCsvTable(folder / "empty.csv", kTitles, &status));
    EXPECT_EQ(status, CsvTableStatus::Empty);
    writeFile(folder / "bom.csv", "\xEF\xBB\xBF");
    EXPECT_FALSE(readCsvTable(folder / "bom.csv", kTitles, &status));
    EXPECT_EQ(status, CsvTableStatus::Empty);

    // A value far beyond any cell a phone takes: refused, not swallowed.
    writeFile(folder / "huge.csv",
              "Mac,label,user_name\r\n001122334455," + std::string(CsvReader::kMaxRecordBytes + 10, 'x') + "\r\n");
    EXPECT_FALSE(readCsvTable(folder / "huge.csv", kTitles, &status));
    EXPECT_EQ(status, CsvTableStatus::Unreadable);
}

// The quote opened in "\"Desk" never closes, so the reader does not swallow the rest of the file
// into one field. It splits those lines plainly, keeps the quote as text and still returns the
// next line as its own row.
TEST(CsvTableRead, OpenQuoteAtTheEndReadsItsLinesPlainly) {
    TempFolder folder;
    writeFile(folder / "q.csv", "Mac,label,user_name\r\n001122334455,\"Desk,2001\r\n00aabbccddee,Lobby,2002\r\n");
    const auto table = readCsvTable(folder / "q.csv", kTitles);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rows.size(), 2u);
    EXPECT_EQ(table->rows[0], (CsvRecord{"001122334455", "\"Desk", "2001"}));
    EXPECT_EQ(table->rows[1], (CsvRecord{"00aabbccddee", "Lobby", "2002"}));
}

// Row 0 is the grid's title row. The header record becomes "Mac" plus kTitles, not the grid's
// "MAC", and the "+" column is never gathered. Row 3, with an 11-character MAC, and the empty row
// 5 are left out, so 6 grid rows give 4 records. Row 4's mixed-case MAC is kept as typed.
TEST(CsvTableWrite, GatheredGridSavesAndLoadsBackUnchanged) {
    const VectorGrid grid({
        {"", "", "MAC", "label", "user_name", "Add Account"},
        {"1", "", "001122334455", "Smith, John", "2001", "+"},
        {"2", "", "001122334455", "say \"hi\"", "2002", "+"},
        {"3", "", "00112233445", "too short", "2003", "+"},
        {"4", "", "00AAbbCCddEE", "two\nlines", "", "+"},
        {"5", "", "", "", "", "+"},
    });
    const auto records = gatherRows(grid, kTitles);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0], (CsvRecord{"Mac", "label", "user_name"}));

    TempFolder folder;
    // Fields are quoted only when they hold a comma, quote or line break, and quotes inside them
    // are doubled. The "\n" inside a field is written as is while each record ends in CRLF, and
    // the empty last field of row 4 leaves a trailing comma.
    ASSERT_TRUE(writeCsvTable(folder / "saved.csv", records));
    EXPECT_EQ(readFile(folder / "saved.csv"),
              "Mac,label,user_name\r\n"
              "001122334455,\"Smith, John\",2001\r\n"
              "001122334455,\"say \"\"hi\"\"\",2002\r\n"
              "00AAbbCCddEE,\"two\nlines\",\r\n");
    const auto table = readCsvTable(folder / "saved.csv", kTitles);
    ASSERT_TRUE(table);
    // Reading the saved file back gives every gathered record except the header.
    EXPECT_EQ(table->rows, std::vector<CsvRecord>(records.begin() + 1, records.end()));
}

TEST(CsvTableWrite, FailedSaveKeepsTheOldFileAndLeavesNothingBehind) {
    TempFolder folder;
    writeFile(folder / "keep.csv", "Mac,label,user_name\r\n");
    // A save over an existing file replaces its whole content.
    ASSERT_TRUE(writeCsvTable(folder / "keep.csv", {{"Mac", "label", "user_name"}, {"001122334455", "a", "b"}}));
    EXPECT_EQ(readFile(folder / "keep.csv"), "Mac,label,user_name\r\n001122334455,a,b\r\n");

    // A folder where the file should go: the save fails and nothing is left over.
    std::filesystem::create_directory(folder / "taken.csv");
    // A save is also refused when a folder sits at the target path or when the parent folder is
    // missing.
    EXPECT_FALSE(writeCsvTable(folder / "taken.csv", {{"Mac"}}));
    EXPECT_FALSE(writeCsvTable(folder / "missing" / "x.csv", {{"Mac"}}));
    // Only keep.csv and the taken.csv folder may remain; a temporary file left by either failed
    // save would raise the count to 3.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++entries;
    EXPECT_EQ(entries, 2u);
}

}    // namespace
}    // namespace ordalis
