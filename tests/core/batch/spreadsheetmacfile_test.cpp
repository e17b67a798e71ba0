/*
 * Tests MacFileReader on text files and workbooks: whether the header is accepted, how header
 * fields are normalised, and which lines come back as device rows. devices drains next() into a
 * list, and each test then checks accepted(), failed() or empty() on the reader.
 */
#include "core/batch/macfilereader.h"

#include <gtest/gtest.h>

#include "spreadsheettestfiles.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

using Fields = std::vector<std::string>;
using test::TempFolder;
using test::writeFile;

std::vector<Fields> devices(MacFileReader& reader) {
    std::vector<Fields> rows;
    Fields fields;
    while (reader.next(fields)) rows.push_back(fields);
    return rows;
}

TEST(MacFileReader, TextFileHeaderAndDeviceRows) {
    TempFolder folder;
    // Only three of these lines come back. The reader passes over the 11-character MAC, the line
    // holding a MAC with no comma after it, the path, and the blank and space-only lines. Fields
    // are trimmed and unquoted, a quoted comma stays inside its field, doubled quotes are undone,
    // and a MAC keeps the case it was written in.
    writeFile(folder / "list.csv",
              "MAC, Account ,Label\r\n"
              "00aa00bbccdd,1,Reception\r\n"
              "  00aa00bbccde,2,\"Smith, John\"  \r\n"
              "00aa00bbccd,3,eleven characters\r\n"
              "00aa00bbccdf\r\n"
              "../../x/abcd,1,not a MAC\r\n"
              "\r\n"
              "   \r\n"
              "\"00AA00BBCCE0\",4,\"say \"\"hi\"\"\"\r\n");
    MacFileReader reader(folder / "list.csv");
    ASSERT_TRUE(reader.accepted());
    EXPECT_EQ(reader.header(), (Fields{"mac", "account", "label"}));
    // headerLine rejoins the normalised fields with commas and no spaces.
    EXPECT_EQ(reader.headerLine(), "mac,account,label");
    EXPECT_EQ(devices(reader), (std::vector<Fields>{
                                   {"00aa00bbccdd", "1", "Reception"},
                                   {"00aa00bbccde", "2", "Smith, John"},
                                   {"00AA00BBCCE0", "4", "say \"hi\""},
                               }));
    EXPECT_FALSE(reader.failed());
}

TEST(MacFileReader, LineQuotedWholeIsReadAsTheLineInside) {
    // What a spreadsheet saves when each line was typed into one cell.
    TempFolder folder;
    // A quote around a whole line is removed and the inside is split again. The lone quoted MAC,
    // with no comma, is dropped like an unquoted one, and a quote inside an unquoted field stays
    // as a character.
    writeFile(folder / "list.csv",
              "\"MAC,account,label\"\r\n"
              "\"00aa00bbccdd,3,Desk\"\r\n"
              "\"00aa00bbccde\"\r\n"
              "00aa00bbccdf,1,De\"sk\r\n");
    MacFileReader reader(folder / "list.csv");
    ASSERT_TRUE(reader.accepted());
    EXPECT_EQ(reader.header(), (Fields{"mac", "account", "label"}));
    EXPECT_EQ(devices(reader), (std::vector<Fields>{{"00aa00bbccdd", "3", "Desk"}, {"00aa00bbccdf", "1", "De\"sk"}}));
}

TEST(MacFileReader, HeaderMustBeginWithMacExactly) {
    struct Case {
        std::string header;
        bool accepted;
    };
    // A line may begin with spaces, and MAC standing alone may be followed by them. MAC must be
    // upper case and whole, and directly followed by a comma or the end of the line. A refused
    // header yields no rows.
    const Case cases[] = {
        {"MAC,account,label", true}, {"  MAC,account", true}, {"MAC", true},  {"MAC ", true},
        {"MAC ,account", false},     {"Mac,account", false},  {"mac", false}, {"MACS,account", false},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        writeFile(folder / "h.csv", c.header + "\r\n00aa00bbccdd,1\r\n");
        MacFileReader reader(folder / "h.csv");
        EXPECT_EQ(reader.accepted(), c.accepted) << c.header;
        EXPECT_EQ(devices(reader).size(), c.accepted ? 1u : 0u) << c.header;
    }
}

TEST(MacFileReader, EmptyAndMissingFiles) {
    TempFolder folder;
    // An empty file counts as empty and not failed; a missing file is the other way round.
    writeFile(folder / "empty.csv", "");
    MacFileReader empty(folder / "empty.csv");
    EXPECT_TRUE(empty.empty());
    EXPECT_FALSE(empty.accepted());
    EXPECT_FALSE(empty.failed());

    MacFileReader missing(folder / "none.xlsx");
    EXPECT_FALSE(missing.empty());
    EXPECT_FALSE(missing.accepted());
    EXPECT_TRUE(missing.failed());
}

TEST(MacFileReader, WorkbookCellsAreFieldsTheirCommasIncluded) {
    test::XlsxParts parts;
    parts.sharedStrings = "<si><t>MAC </t></si><si><t>Account</t></si><si><t>label</t></si><si><t>Smith, John</t></si>";
    // B2 holds the number 2.0, which comes back as 2. C2's shared text keeps its comma inside one
    // field.
    parts.sheet =
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"s\"><v>2</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t> 00aa00bbccdd </t></is></c><c r=\"B2\"><v>2.0</v></c>"
        "<c r=\"C2\" t=\"s\"><v>3</v></c></row>"
        "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>00aa00bbccde</t></is></c></row>";
    TempFolder folder;
    test::writeXlsx(folder / "list.xlsx", parts);
    MacFileReader reader(folder / "list.xlsx");
    ASSERT_TRUE(reader.accepted());    // a workbook's first cell is trimmed at both ends
    EXPECT_EQ(reader.header(), (Fields{"mac", "account", "label"}));
    // Row 3 has only its MAC cell: the row is as wide as the header, less its
    // blank last cell, as a row ending in a comma.
    EXPECT_EQ(devices(reader), (std::vector<Fields>{{"00aa00bbccdd", "2", "Smith, John"}, {"00aa00bbccde", ""}}));
}

}    // namespace
}    // namespace ordalis
