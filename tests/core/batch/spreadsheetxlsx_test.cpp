/*
 * Tests .xlsx reading through SpreadsheetFile on packages built by writeXlsx. It covers how
 * shared, inline, number, boolean and error cells become text and land in their columns, and how
 * gaps and missing rows are filled. It also checks which broken or oversized workbooks fail, and
 * with which detail. readAll drains nextRow, and inlineCell writes one inline-string cell.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/batch/spreadsheetfile.h"
#include "spreadsheettestfiles.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

using Cells = std::vector<std::string>;
using test::TempFolder;
using test::writeFile;
using test::XlsxParts;

std::vector<Cells> readAll(SpreadsheetFile& file) {
    std::vector<Cells> rows;
    Cells cells;
    while (file.nextRow(cells)) rows.push_back(cells);
    return rows;
}

std::string inlineCell(const std::string& reference, const std::string& text) {
    return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

TEST(SpreadsheetXlsx, SharedInlineAndNumberCellsInTheirPlaces) {
    XlsxParts parts;
    // The shared texts cover rich-text runs joined into one, phonetic runs dropped, an entity
    // decoded, and _x000D_ turned into a carriage return.
    parts.sharedStrings =
        "<si><t>MAC</t></si>"
        "<si><t>account</t></si>"
        "<si><t xml:space=\"preserve\">label</t></si>"
        "<si><r><rPr><b/></rPr><t>Smith, </t></r><r><t>John &amp; Co</t></r></si>"            // rich text
        "<si><t>\xE5\x89\x8D\xE5\x8F\xB0</t><rPh sb=\"0\" eb=\"1\"><t>qian</t></rPh></si>"    // phonetic left out
        "<si><t>two_x000D_\nlines</t></si>";
    // Each <v> in a t="s" cell is an index into the list above, so 3 is the rich text and 5 the
    // two-line text.
    parts.sheet =
        "<row r=\"1\" spans=\"1:3\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
        "<c r=\"C1\" t=\"s\"><v>2</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>3</v></c><c r=\"B2\"><v>2.0</v></c><c r=\"C2\" t=\"s\"><v>4</v></c></row>"
        // Row 3 skips column B; row 4 is left out; row 5 starts at column C.
        "<row r=\"3\">" +
        inlineCell("A3", "00aa00bbccdd") + inlineCell("C3", "a &lt;b&gt; &#x4E2D;") +
        "</row>"
        "<row r=\"5\"><c r=\"C5\" t=\"s\"><v>5</v></c></row>"
        // Cells without references follow one another; booleans, errors, exponents.
        "<row><c t=\"b\"><v>1</v></c><c t=\"e\"><v>#N/A</v></c><c><v>1.5E3</v></c><c><v>13800138000</v></c></row>"
        // A writer that prefixes the namespace; an empty styled cell.
        "<x:row r=\"7\"><x:c r=\"A7\" t=\"inlineStr\"><x:is><x:t>prefixed</x:t></x:is></x:c><x:c r=\"B7\" s=\"3\"/></x:row>";
    TempFolder folder;
    test::writeXlsx(folder / "devices.xlsx", parts);

    SpreadsheetFile file(folder / "devices.xlsx");
    ASSERT_FALSE(file.failed()) << file.errorDetail();
    EXPECT_EQ(file.kind(), SpreadsheetFile::Kind::Xlsx);
    EXPECT_EQ(file.fieldNames(), (Cells{"MAC", "account", "label"}));
    // Every row is padded to the header's three columns: the missing row 4 becomes three blanks,
    // and row 7, with two cells, gets a third. The unreferenced row keeps its four cells, A to D,
    // and sits as row 6 after row 5. 1.5E3 prints as 1500 and a boolean 1 as TRUE.
    const std::vector<Cells> expected = {
        {"MAC", "account", "label"},
        {"Smith, John & Co", "2", "\xE5\x89\x8D\xE5\x8F\xB0"},
        {"00aa00bbccdd", "", "a <b> \xE4\xB8\xAD"},
        {"", "", ""},
        {"", "", "two\r\nlines"},
        {"TRUE", "#N/A", "1500", "13800138000"},
        {"prefixed", "", ""},
    };
    EXPECT_EQ(readAll(file), expected);
    EXPECT_FALSE(file.failed());
    EXPECT_EQ(file.rowCount(), 7u);
    // columnCount is set by the widest row, not by the header.
    EXPECT_EQ(file.columnCount(), 4u);
    Cells cells;
    // readRow counts the header as row 1, so row 3 is the inline MAC row.
    ASSERT_TRUE(file.readRow(3, cells));
    EXPECT_EQ(cells[0], "00aa00bbccdd");
}

TEST(SpreadsheetXlsx, WorkbookWithoutSharedTexts) {
    XlsxParts parts;
    // No sharedStrings part or relationship is written, and inline cells alone must still read.
    parts.sheet =
        "<row r=\"1\">" + inlineCell("A1", "MAC") + "</row><row r=\"2\">" + inlineCell("A2", "00aa00bbccdd") + "</row>";
    TempFolder folder;
    test::writeXlsx(folder / "inline.xlsx", parts);
    SpreadsheetFile file(folder / "inline.xlsx");
    EXPECT_EQ(readAll(file), (std::vector<Cells>{{"MAC"}, {"00aa00bbccdd"}}));
    EXPECT_FALSE(file.failed());
}

TEST(SpreadsheetXlsx, BrokenAndHostileWorkbooksAreRefused) {
    TempFolder folder;
    XlsxParts good;
    good.sharedStrings = "<si><t>MAC</t></si>";
    good.sheet = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row><row r=\"2\">" + inlineCell("A2", "00aa00bbccdd") +
                 "</row>";
    test::writeXlsx(folder / "good.xlsx", good);
    const std::string bytes = test::readFile(folder / "good.xlsx");

    const auto withSheet = [&](const std::string& sheet) {
        XlsxParts parts = good;
        parts.sheet = sheet;
        return parts;
    };
    struct Case {
        const char* name;
        std::string expectedDetail;
    };
    writeFile(folder / "empty.xlsx", "");
    writeFile(folder / "text.xlsx", "MAC\r\n00aa00bbccdd\r\n");
    // Dropping the last 40 bytes cuts into the directory records at the zip's end; half a file
    // loses part of the entries as well.
    writeFile(folder / "cut.xlsx", bytes.substr(0, bytes.size() - 40));
    writeFile(folder / "half.xlsx", bytes.substr(0, bytes.size() / 2));
    test::writeZip(folder / "nobook.xlsx", {{"hello.txt", "hello"}});
    // XFE is one column past XFD, and row 1048577 is one past 1048576, the last a worksheet may
    // have. Both fail as too large rather than damaged.
    test::writeXlsx(folder / "column.xlsx", withSheet("<row r=\"1\">" + inlineCell("XFE1", "x") + "</row>"));
    test::writeXlsx(folder / "row.xlsx", withSheet("<row r=\"1048577\">" + inlineCell("A1048577", "x") + "</row>"));
    // Index 7 points past the single shared text.
    test::writeXlsx(folder / "index.xlsx", withSheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c></row>"));
    test::writeXlsx(folder / "unclosed.xlsx",
                    withSheet("<row r=\"1\">" + inlineCell("A1", "MAC") + "</row><row r=\"2\"><c r=\"A2\""));
    test::writeXlsx(folder / "cell.xlsx",
                    withSheet("<row r=\"1\">" + inlineCell("A1", std::string((1 << 20) + 1, 'x')) + "</row>"));
    {
        XlsxParts unknownEntity = good;
        // &lol; is no predefined entity and nothing declares it, so the file is refused as
        // damaged.
        unknownEntity.sharedStrings = "<si><t>&lol;</t></si>";
        test::writeXlsx(folder / "entity.xlsx", unknownEntity);
    }
    const Case cases[] = {
        {"empty.xlsx", "The file is not an Excel workbook, or it is damaged."},
        {"text.xlsx", "The file is not an Excel workbook, or it is damaged."},
        {"cut.xlsx", "The file is not an Excel workbook, or it is damaged."},
        {"half.xlsx", "The file is not an Excel workbook, or it is damaged."},
        {"nobook.xlsx", "The file is not an Excel workbook, or it is damaged."},
        {"column.xlsx", "The worksheet is too large."},
        {"row.xlsx", "The worksheet is too large."},
        {"index.xlsx", "The file is not an Excel workbook, or it is damaged."},
        {"unclosed.xlsx", "The file is not an Excel workbook, or it is damaged."},
        {"cell.xlsx", "A cell of the worksheet is too large."},
        {"entity.xlsx", "The file is not an Excel workbook, or it is damaged."},
    };
    for (const auto& c : cases) {
        SpreadsheetFile file(folder / c.name);
        readAll(file);
        EXPECT_TRUE(file.failed()) << c.name;
        EXPECT_EQ(file.errorDetail(), c.expectedDetail) << c.name;
    }
}

TEST(SpreadsheetXlsx, SharedTextsBeyondTheCapAreRefused) {
    // A small archive whose shared texts unpack far beyond the cap.
    std::string huge;
    // 40000 entries of 7 + 64 + 9 = 80 bytes unpack to 3,200,000 bytes, over each 1 MiB cap below,
    // while the repeated text packs small.
    for (int i = 0; i < 40000; ++i) huge += "<si><t>" + std::string(64, 'a') + "</t></si>";
    XlsxParts parts;
    parts.sharedStrings = huge;
    parts.sheet = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>";
    TempFolder folder;
    test::writeXlsx(folder / "bomb.xlsx", parts);
    EXPECT_LT(std::filesystem::file_size(folder / "bomb.xlsx"), 64u * 1024);

    SpreadsheetLimits partCap;
    partCap.maxPartBytes = 1 << 20;    // the unpacked part is about 3 MiB
    SpreadsheetLimits textCap;
    textCap.maxSharedStringBytes = 1 << 20;
    // Either cap, on the unpacked part or on the total shared text, gives the same message and the
    // same lastError.
    for (const auto& limits : {partCap, textCap}) {
        SpreadsheetFile file(folder / "bomb.xlsx", limits);
        EXPECT_TRUE(file.failed());
        EXPECT_EQ(file.lastError(), "Error in opening file\n");
        EXPECT_EQ(file.errorDetail(), "The workbook's shared texts are too large.");
    }
    // Default limits read the file, so both default caps lie above its size. The header is the
    // first shared text.
    SpreadsheetFile unlimited(folder / "bomb.xlsx");
    EXPECT_FALSE(unlimited.failed());
    EXPECT_EQ(unlimited.fieldNames(), (Cells{std::string(64, 'a')}));
}

}    // namespace
}    // namespace ordalis
