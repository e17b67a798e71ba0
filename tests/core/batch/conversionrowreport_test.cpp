/*
 * Tests the Import File way's row report. A device list (CSV, xlsx or xls) is read with
 * importMacFile, then generate writes one file per usable row. The rowReport gathers columns that
 * changed nothing, bad account numbers, rows sharing a MAC, failed writes and MAC numbers whose
 * leading zeros were restored. Most tests run once with ImportRows::Kept and once with
 * ImportRows::Streamed and expect the same files and report from both. Rows are numbered with the
 * header as row 1, so the first data row is row 2.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "conversionfixture.h"
#include "spreadsheettestfiles.h"

namespace ordalis::test {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

// Only accounts 1 and 2 have a label line, so any row for account 3 finds nothing to replace.
constexpr std::string_view kTwoAccounts =
    "#!version:1.0.0.1\n"
    "account.1.label = one\n"
    "account.2.label = two\n";

// The Import File way's row report: what the engine says about every row and column of a device list.
class ConversionRowReport : public ConversionTest {
protected:
    // Asserts that the import succeeds, then returns the run's result: 0 when it succeeds and 1
    // when it fails.
    int run(const fs::path& list, ImportRows rows = ImportRows::Kept, std::string_view templ = kTwoAccounts) {
        EXPECT_TRUE(engine.importMacFile(list, rows));
        return generate(templ, true);
    }
    // Each call overwrites the same work/list.csv.
    fs::path list(std::string_view bytes) {
        writeFile(work / "list.csv", bytes);
        return work / "list.csv";
    }
    std::vector<std::string> lines() const { return rowReportLines(engine.rowReport()); }
};

// Walking the rows: "abc" and "0" are rejected and skipped (2 rows), while "2.0" is accepted as
// account 2, as row 7's file shows. "labl" matches no line for accounts 1 to 3. "label" misses
// only for row 4's account 3. A replaced line loses the spaces around "=".
TEST_F(ConversionRowReport, InvalidAccountsAreSkippedAndUnmatchedColumnsNamedOnce) {
    for (const ImportRows rows : {ImportRows::Kept, ImportRows::Streamed}) {
        fs::remove_all(out);
        fs::create_directories(out);
        EXPECT_EQ(run(list("MAC,account,labl,label\n"
                           "00aa00bbcc01,1,a,One\n"
                           "00aa00bbcc02,2,b,Two\n"
                           "00aa00bbcc03,3,c,Three\n"
                           "00aa00bbcc04,abc,d,Four\n"
                           "00aa00bbcc05,0,e,Five\n"
                           "00aa00bbcc06,2.0,,Six\n"),
                      rows),
                  0);
        // A row for no account number gets no file: it would be the template unchanged.
        EXPECT_EQ(outNames(), (Names{"00aa00bbcc01.cfg", "00aa00bbcc02.cfg", "00aa00bbcc03.cfg", "00aa00bbcc06.cfg"}));
        EXPECT_EQ(outFile("00aa00bbcc06"), "#!version:1.0.0.1\r\naccount.1.label = one\r\naccount.2.label=Six\r\n");
        EXPECT_EQ(engine.summary().written, 4u);
        EXPECT_EQ(engine.summary().skipped, 2u);
        EXPECT_EQ(describeSummary(engine.summary()), "4 files written, 0 kept, 0 failed, 2 rows skipped");
        // An empty cell changes nothing whatever the template holds: row 7's labl is not counted.
        EXPECT_EQ(lines(), (std::vector<std::string>{
                               "Column \"labl\" changed nothing in rows 2, 3, 4: the template has no line "
                               "account.1.labl, account.2.labl, account.3.labl",
                               "Column \"label\" changed nothing in row 4: the template has no line account.3.label",
                               "Row 5 (00aa00bbcc04): the account number must be a whole number from 1, not \"abc\"",
                               "Row 6 (00aa00bbcc05): the account number must be a whole number from 1, not \"0\"",
                           }))
            << (rows == ImportRows::Kept ? "kept" : "streamed");
        EXPECT_TRUE(engine.rowReport().hasProblems());
    }
}

// MACs are compared without regard to case, so rows 2, 4 and 5 are reported together. YesToAll
// lets each later file replace the earlier one. The last file comes from row 5, and account 1
// keeps the template's "one" because every file starts again from the template.
TEST_F(ConversionRowReport, RowsNamingOneMacAreNamedAndTheLaterFileReplacesTheEarlier) {
    for (const ImportRows rows : {ImportRows::Kept, ImportRows::Streamed}) {
        fs::remove_all(out);
        fs::create_directories(out);
        ui.queueAnswer(Answer::YesToAll);
        EXPECT_EQ(run(list("MAC,account,label\n"
                           "00aa00bbcc01,1,First\n"
                           "00aa00bbcc02,1,Other\n"
                           "00AA00BBCC01,2,Second\n"
                           "00aa00bbcc01,2,Third\n"),
                      rows),
                  0);
        ASSERT_EQ(engine.rowReport().repeated.size(), 1u);
        EXPECT_EQ(engine.rowReport().repeated[0].rows, (std::vector<std::size_t>{2, 4, 5}));
        EXPECT_EQ(lines(), (std::vector<std::string>{"Rows 2, 4, 5 all name the MAC 00aa00bbcc01: they write the same "
                                                     "file 00aa00bbcc01.cfg, so a later row's file replaces an earlier "
                                                     "one when replacing is allowed"}));
        EXPECT_EQ(outFile("00aa00bbcc01"), "#!version:1.0.0.1\r\naccount.1.label = one\r\naccount.2.label=Third\r\n");
    }
    // Known as soon as the list is read, before any run.
    ASSERT_TRUE(engine.importMacFile(list("MAC,label\n00aa00bbcc01,a\n00aa00bbcc01,b\n")));
    EXPECT_EQ(engine.rowReport().repeated.size(), 1u);
}

// A folder stands where row 3's file would go, so that row fails and the run returns 1. The folder
// itself is left in place.
TEST_F(ConversionRowReport, FileThatCannotBeWrittenNamesItsRow) {
    fs::create_directories(out / "00aa00bbcc02.cfg");    // a folder where the file would go
    ui.queueAnswer(Answer::Yes);
    EXPECT_EQ(run(list("MAC,label\n00aa00bbcc01,a\n00aa00bbcc02,b\n00aa00bbcc03,c\n")), 1);
    EXPECT_EQ(engine.summary().failed, 1u);
    EXPECT_EQ(lines(), (std::vector<std::string>{"Row 3 (00aa00bbcc02): the file cannot be written"}));
    EXPECT_TRUE(fs::is_directory(out / "00aa00bbcc02.cfg"));
}

// For numeric cells: 1565000001 has 10 digits and is padded to 001565000001; 156500000004 already
// has 12 digits and is used as it is; 7.0 becomes 000000000007. 1.5 is rejected. The text cell
// "1565000002" stays text and is rejected too.
TEST_F(ConversionRowReport, WorkbookNumbersInTheMacColumnGetTheirLeadingZerosBack) {
    const std::vector<std::string> expected = {
        "Row 2 (001565000001): the number 1565000001 in the MAC column was read as this MAC, its leading zeros "
        "restored",
        "Row 3 (1565000002): not a MAC address: 12 characters, each 0~9, a~f or A~F",
        "Row 5 (1.5): not a MAC address: 12 characters, each 0~9, a~f or A~F",
        "Row 6 (000000000007): the number 7 in the MAC column was read as this MAC, its leading zeros restored",
    };
    const Names files = {"001565000001.cfg", "156500000004.cfg", "000000000007.cfg"};
    // A number typed as text stays text; a number of 12 digits is a MAC as it is; a fraction is no MAC.
    writeXlsx(
        work / "list.xlsx",
        {.sheet =
             "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>MAC</t></is></c>"
             "<c r=\"B1\" t=\"inlineStr\"><is><t>label</t></is></c></row>"
             "<row r=\"2\"><c r=\"A2\"><v>1565000001</v></c><c r=\"B2\" t=\"inlineStr\"><is><t>a</t></is></c></row>"
             "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>1565000002</t></is></c>"
             "<c r=\"B3\" t=\"inlineStr\"><is><t>b</t></is></c></row>"
             "<row r=\"4\"><c r=\"A4\" t=\"n\"><v>156500000004</v></c><c r=\"B4\"><v>4</v></c></row>"
             "<row r=\"5\"><c r=\"A5\"><v>1.5</v></c><c r=\"B5\" t=\"inlineStr\"><is><t>e</t></is></c></row>"
             "<row r=\"6\"><c r=\"A6\"><v>7.0</v></c><c r=\"B6\" t=\"inlineStr\"><is><t>f</t></is></c></row>",
         .sharedStrings = {}});
    for (const ImportRows rows : {ImportRows::Kept, ImportRows::Streamed}) {
        fs::remove_all(out);
        fs::create_directories(out);
        EXPECT_EQ(run(work / "list.xlsx", rows), 0);
        EXPECT_EQ(outNames(), files);
        EXPECT_EQ(lines(), expected);
        EXPECT_EQ(outFile("001565000001"), "#!version:1.0.0.1\r\naccount.1.label=a\r\naccount.2.label = two\r\n");
    }
    // A text file's digits are text: nothing is restored.
    ASSERT_TRUE(engine.importMacFile(list("MAC,label\n1565000001,a\n")));
    EXPECT_TRUE(engine.rowReport().restored.empty());
    EXPECT_EQ(engine.rowReport().failures.size(), 1u);

    // The xls case needs Python with xlwt to build its workbook, so the test is skipped when that
    // is missing.
    if (!haveXlwt()) GTEST_SKIP() << "/usr/bin/python3 has no xlwt";
    ASSERT_TRUE(writeXlsWithPython(work / "list.xls", R"(
sheet = book.add_sheet('Devices')
for r, row in enumerate([['MAC', 'label'], [1565000001, 'a'], ['1565000002', 'b'], [156500000004, 4], [1.5, 'e'],
                         [7.0, 'f']]):
    for c, v in enumerate(row): sheet.write(r, c, v)
)"));
    for (const ImportRows rows : {ImportRows::Kept, ImportRows::Streamed}) {
        fs::remove_all(out);
        fs::create_directories(out);
        EXPECT_EQ(run(work / "list.xls", rows), 0);
        EXPECT_EQ(outNames(), files);
        EXPECT_EQ(lines(), expected);
        // The two failures are rows 3 and 5, the text number and the fraction.
        EXPECT_EQ(engine.rowReport().failures.size(), 2u);
    }
}

}    // namespace
}    // namespace ordalis::test
