/*
 * Tests the Import File way. A device list, as CSV text or an xls/xlsx workbook, is loaded with
 * LoadMacFile or importMacFile, and then generate(..., true) writes one file per MAC row: the
 * template with that row's column values replacing the matching account keys. The tests cover how
 * headers map to keys, how empty, short, quoted and non-UTF-8 cells are read, and which rows are
 * skipped and reported with their row numbers. They also cover how overwrite answers, closing the
 * box and a cancel request end the run and set its summary. Streamed import, where rows are read
 * from the file during the run, is checked against rows kept in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "conversionfixture.h"
#include "spreadsheettestfiles.h"

namespace ordalis::test {
namespace {

using Names = std::set<std::string>;

class ConversionImport : public ConversionTest {
protected:
    // Loads a device list written as `bytes` and runs the Import File way on `templ`.
    int importRun(std::string_view bytes, std::string_view templ = kTemplate, std::string_view name = "list.csv") {
        // The list is written under `name` in the work folder, so repeated calls overwrite the
        // same list file; every list passed here is expected to load with status 3.
        writeFile(work / std::string(name), bytes);
        EXPECT_EQ(engine.LoadMacFile(work / std::string(name)), 3);
        return generate(templ, true);
    }
};

// The template mixes upper-case keys, padded and empty values, and sip_server lines, which shows
// that matching ignores case and spacing and that only lines with a column are replaced.
constexpr std::string_view kAccountTemplate =
    "#!version:1.0.0.1\n"
    "account.1.label = one\n"
    "account.1.display_name = \n"
    "account.1.password = \n"
    "Account.3.Label = x\n"
    "  account.3.password=old  \n"
    "account.3.user_name = 3000\n"
    "account.1.sip_server.1.address = a\n"
    "account.1.sip_server.2.address = b\n";

TEST_F(ConversionImport, RowValuesReplaceTheirAccountLinesOnly) {
    // The row's account is 3, so "Account.3.Label = x" and "  account.3.password=old  " are
    // rewritten as lower-case key=value with no spaces. account.3.user_name has no column and
    // stays as written, and every line ends in CRLF.
    EXPECT_EQ(importRun("MAC,Account,Label,password\n00aa00bbccdd,3,Desk,pw3\n", kAccountTemplate), 0);
    EXPECT_EQ(outFile("00aa00bbccdd"),
              "#!version:1.0.0.1\r\n"
              "account.1.label = one\r\n"
              "account.1.display_name = \r\n"
              "account.1.password = \r\n"
              "account.3.label=Desk\r\n"
              "account.3.password=pw3\r\n"
              "account.3.user_name = 3000\r\n"
              "account.1.sip_server.1.address = a\r\n"
              "account.1.sip_server.2.address = b\r\n");
}

TEST_F(ConversionImport, AccountNumberDefaultsToOneAndLosesItsDecimals) {
    struct Case {
        std::string list;
        std::string expectedLine;
    };
    // The account comes out as 1 when the column is missing, when its cell is empty, and when it
    // reads 1.0, whose decimals are dropped.
    const Case cases[] = {
        {"MAC,label\n00aa00bbccdd,Desk\n", "account.1.label=Desk"},
        {"MAC,account,label\n00aa00bbccdd,,Desk\n", "account.1.label=Desk"},
        {"MAC,account,label\n00aa00bbccdd,1.0,Desk\n", "account.1.label=Desk"},
        // The MAC column never counts as the account column.
        {"MAC,label,account\n00aa00bbccdd,Desk,1\n", "account.1.label=Desk"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(importRun(c.list, "#!version:1.0.0.1\naccount.1.label = x\n"), 0) << c.list;
        EXPECT_EQ(outFile("00aa00bbccdd"), "#!version:1.0.0.1\r\n" + c.expectedLine + "\r\n") << c.list;
        // Removing the file lets the next case create it again without an overwrite question.
        std::filesystem::remove(out / "00aa00bbccdd.cfg");
    }
}

TEST_F(ConversionImport, SipServerHostColumnsAddressTheServerAddresses) {
    // Headers are trimmed and matched without regard to case. As asserted below, srv2 lands on
    // account.1.sip_server.2.address and srv5 on account.1.sip_server.1.address.
    EXPECT_EQ(importRun("MAC, Sip_Server_Host2 ,sip_server_host5\n00aa00bbccdd,srv2,srv5\n", kAccountTemplate), 0);
    const std::string file = outFile("00aa00bbccdd");
    EXPECT_NE(file.find("account.1.sip_server.1.address=srv5\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("account.1.sip_server.2.address=srv2\r\n"), std::string::npos) << file;
}

TEST_F(ConversionImport, RowThatIsNoMacNeverBecomesAFileName) {
    // 12 characters before the first comma, but a path.
    EXPECT_EQ(importRun("MAC,account,label\n../../abcdef,1,evil\n..\\..\\abcdef,1,evil\n00aa00bbccdd,1,ok\n",
                        kAccountTemplate),
              0);
    // Both path-like rows are skipped, so only the real MAC gets a file and ImportCount is 1.
    EXPECT_EQ(outNames(), (Names{"00aa00bbccdd.cfg"}));
    // Nothing was written beside the work folder either.
    EXPECT_FALSE(std::filesystem::exists(work.path().parent_path() / "abcdef.cfg"));
    EXPECT_EQ(engine.ImportCount(), 1u);
}

TEST_F(ConversionImport, ShortRowLeavesTheLinesOfItsMissingCellsAlone) {
    // Row ...02 has no label or password cells and row ...03 no password cell. Their missing
    // columns leave the template's lines in their original case and spacing, while the cells that
    // are present still replace theirs.
    EXPECT_EQ(importRun("MAC,account,label,password\n"
                        "00aa00bbcc01,3,Desk,pw3\n"
                        "00aa00bbcc02,3\n"
                        "00aa00bbcc03,3,Hall\n",
                        kAccountTemplate),
              0);
    EXPECT_NE(outFile("00aa00bbcc01").find("account.3.password=pw3\r\n"), std::string::npos);
    const std::string second = outFile("00aa00bbcc02");
    EXPECT_NE(second.find("Account.3.Label = x\r\n"), std::string::npos) << second;
    EXPECT_NE(second.find("  account.3.password=old  \r\n"), std::string::npos) << second;
    const std::string third = outFile("00aa00bbcc03");
    EXPECT_NE(third.find("account.3.label=Hall\r\n"), std::string::npos) << third;
    EXPECT_NE(third.find("  account.3.password=old  \r\n"), std::string::npos) << third;
}

TEST_F(ConversionImport, FinalEmptyCellIsMissingButInnerOrQuotedEmptyCellsAreEmptyValues) {
    // A final comma adds no field, as in every row of a spreadsheet whose last
    // cell is blank: that column's line stays. An empty cell before it, or a
    // quoted empty last cell, gives the key an empty value.
    EXPECT_EQ(importRun("MAC,account,label,password\n"
                        "00aa00bbcc01,3,Desk,\n"
                        "00aa00bbcc02,3,,pw\n"
                        "00aa00bbcc03,3,Hall,\"\"\n",
                        kAccountTemplate),
              0);
    // In row ...01 the final comma adds no field, so the password line keeps its old text.
    const std::string first = outFile("00aa00bbcc01");
    EXPECT_NE(first.find("account.3.label=Desk\r\n"), std::string::npos) << first;
    EXPECT_NE(first.find("  account.3.password=old  \r\n"), std::string::npos) << first;
    EXPECT_NE(outFile("00aa00bbcc02").find("account.3.label=\r\n"), std::string::npos);
    EXPECT_NE(outFile("00aa00bbcc03").find("account.3.password=\r\n"), std::string::npos);

    // The xls half needs /usr/bin/python3 with the xlwt module, and is skipped without it.
    if (!haveXlwt()) GTEST_SKIP() << "/usr/bin/python3 has no xlwt";
    // Removing the CSV run's file lets the workbook run create it without a question, so the two
    // results can be compared.
    std::filesystem::remove(out / "00aa00bbcc01.cfg");
    ASSERT_TRUE(writeXlsWithPython(work / "list.xls", R"(
sheet = book.add_sheet('Devices')
for c, v in enumerate(['MAC', 'account', 'label', 'password']): sheet.write(0, c, v)
for c, v in enumerate(['00aa00bbcc01', 3, 'Desk', '']): sheet.write(1, c, v)
)"));
    ASSERT_EQ(engine.LoadMacFile(work / "list.xls"), 3);
    EXPECT_EQ(generate(kAccountTemplate, true), 0);
    // A blank last cell in an xls sheet gives the same file as a final comma in CSV.
    EXPECT_EQ(outFile("00aa00bbcc01"), first);
}

TEST_F(ConversionImport, QuotedFieldsKeepTheirCommasAndLineBreaksStayInTheirLine) {
    // The quoted comma stays in the value, and the quoted line break becomes a space, so
    // "two\nlines" is written as "two lines".
    EXPECT_EQ(importRun("MAC,account,display_name,password\n"
                        "00aa00bbccdd,1,\"Smith, John\",s3cret\n"
                        "00aa00bbccde,1,\"two\nlines\",pw\n",
                        kAccountTemplate),
              0);
    const std::string file = outFile("00aa00bbccdd");
    EXPECT_NE(file.find("account.1.display_name=Smith, John\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("account.1.password=s3cret\r\n"), std::string::npos) << file;
    EXPECT_NE(outFile("00aa00bbccde").find("account.1.display_name=two lines\r\n"), std::string::npos);
}

TEST_F(ConversionImport, ChineseListSavedInGb18030ArrivesAsUtf8) {
    // "前台电话" in GB18030 (bytes that are no UTF-8), then in UTF-8 after a byte-order mark.
    EXPECT_EQ(importRun("MAC,label\n00aa00bbccdd,\xC7\xB0\xCC\xA8\xB5\xE7\xBB\xB0\n", kAccountTemplate), 0);
    EXPECT_NE(outFile("00aa00bbccdd").find("account.1.label=\xE5\x89\x8D\xE5\x8F\xB0\xE7\x94\xB5\xE8\xAF\x9D\r\n"),
              std::string::npos);
    // A leading UTF-8 byte-order mark is dropped before the header is read, so the first column
    // still matches MAC.
    EXPECT_EQ(importRun("\xEF\xBB\xBFMAC,label\n00aa00bbccde,\xE5\x89\x8D\xE5\x8F\xB0\n", kAccountTemplate), 0);
    EXPECT_NE(outFile("00aa00bbccde").find("account.1.label=\xE5\x89\x8D\xE5\x8F\xB0\r\n"), std::string::npos);
}

TEST_F(ConversionImport, EncipheredRowFilesEqualTheirPlainFormEncipheredInPlace) {
    // The same row is run twice, first with the key set and then with an empty key, which writes
    // the plain file.
    engine.SetCipherKey("0123456789abcdef");
    EXPECT_EQ(importRun("MAC,account,label\n00aa00bbccdd,3,Desk\n", kAccountTemplate), 0);
    const std::string cipher = outFile("00aa00bbccdd");
    engine.SetCipherKey("");
    std::filesystem::remove(out / "00aa00bbccdd.cfg");
    EXPECT_EQ(importRun("MAC,account,label\n00aa00bbccdd,3,Desk\n", kAccountTemplate), 0);
    // The enciphered row file must equal the plain one enciphered in place with the same key.
    EXPECT_EQ(cipher, enciphered(outFile("00aa00bbccdd"), "0123456789abcdef"));
}

TEST_F(ConversionImport, ClosingTheBoxFailsTheRunAndKeepsEarlierFiles) {
    writeFile(out / "00aa00bbcc02.cfg", "old");
    // Closing the box at ...02's question stops the run with status 1. ...01, already written,
    // stays, ...02 keeps "old", and ...03 is never made.
    ui.queueAnswer(Answer::Closed);
    EXPECT_EQ(importRun("MAC,label\n00aa00bbcc01,a\n00aa00bbcc02,b\n00aa00bbcc03,c\n", kAccountTemplate), 1);
    EXPECT_EQ(outNames(), (Names{"00aa00bbcc01.cfg", "00aa00bbcc02.cfg"}));
    EXPECT_EQ(outFile("00aa00bbcc02"), "old");
    EXPECT_TRUE(engine.breakFlag());
}

TEST_F(ConversionImport, KeptFilesAreNoFailure) {
    writeFile(out / "00aa00bbcc01.cfg", "old");
    // A No keeps the old file, yet the run returns 0: a kept file is counted as kept, not failed.
    ui.queueAnswer(Answer::No);
    EXPECT_EQ(importRun("MAC,label\n00aa00bbcc01,a\n00aa00bbcc02,b\n", kAccountTemplate), 0);
    EXPECT_EQ(outFile("00aa00bbcc01"), "old");
    EXPECT_EQ(engine.summary().kept, 1u);
    EXPECT_EQ(engine.summary().written, 1u);
}

TEST_F(ConversionImport, ListFilesRefusedEmptyOrBroken) {
    struct Case {
        std::string name, bytes;
        int status;
        std::size_t count;
        bool readable;
    };
    // A header of "Mac" or "MAC " is refused (status 1, verdict Refused). An empty file, or one
    // whose only rows are a MAC alone and an 11-character MAC, is read with nothing imported
    // (status 3). An .xlsx that is no zip archive cannot be read: importMacFile is not ok and
    // gives a reason, while LoadMacFile still returns 3.
    const Case cases[] = {
        {"a.csv", "Mac,label\n00aa00bbccdd,x\n", 1, 0, true},
        {"b.csv", "MAC ,label\n00aa00bbccdd,x\n", 1, 0, true},
        {"c.csv", "", 3, 0, true},
        {"d.csv", "MAC,label\n00aa00bbccdd\n00aa00bbccd,x\n", 3, 0, true},
        {"e.xlsx", "this is no zip", 3, 0, false},
    };
    for (const auto& c : cases) {
        writeFile(work / c.name, c.bytes);
        const auto imported = engine.importMacFile(work / c.name);
        EXPECT_EQ(imported.ok(), c.readable) << c.name;
        EXPECT_EQ(imported.reason().empty(), c.readable) << c.name << ": a failure says why";
        // The verdict is only looked at when the file could be read.
        if (imported) {
            EXPECT_EQ(*imported == MacFileVerdict::Refused, c.status == 1) << c.name;
        }
        EXPECT_EQ(engine.LoadMacFile(work / c.name), c.status) << c.name;
        EXPECT_EQ(engine.ImportCount(), c.count) << c.name;
    }
    // Nothing imported: the run has nothing to do.
    EXPECT_EQ(generate(kTemplate, true), 1);
    EXPECT_TRUE(outNames().empty());
}

TEST_F(ConversionImport, WorkbooksGiveTheSameFilesAsText) {
    // The header cells point at shared strings 0 to 2 (MAC, account, label); B2 is the number 3,
    // which becomes the account, and the MAC and label are inline strings.
    writeXlsx(work / "list.xlsx",
              {"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
               "<c r=\"C1\" t=\"s\"><v>2</v></c></row>"
               "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>00aa00bbccdd</t></is></c><c r=\"B2\"><v>3</v></c>"
               "<c r=\"C2\" t=\"inlineStr\"><is><t>Smith, John</t></is></c></row>",
               "<sst><si><t>MAC</t></si><si><t>account</t></si><si><t>label</t></si></sst>"});
    ASSERT_EQ(engine.LoadMacFile(work / "list.xlsx"), 3);
    EXPECT_EQ(generate(kAccountTemplate, true), 0);
    EXPECT_NE(outFile("00aa00bbccdd").find("account.3.label=Smith, John\r\n"), std::string::npos);

    if (!haveXlwt()) GTEST_SKIP() << "/usr/bin/python3 has no xlwt";
    // In the xls sheet the account is the float 3.0, which still gives account 3.
    ASSERT_TRUE(writeXlsWithPython(work / "list.xls", R"(
sheet = book.add_sheet('Devices')
for c, v in enumerate(['MAC', 'account', 'label']): sheet.write(0, c, v)
for c, v in enumerate(['00aa00bbccde', 3.0, 'Desk']): sheet.write(1, c, v)
)"));
    ASSERT_EQ(engine.LoadMacFile(work / "list.xls"), 3);
    EXPECT_EQ(generate(kAccountTemplate, true), 0);
    EXPECT_NE(outFile("00aa00bbccde").find("account.3.label=Desk\r\n"), std::string::npos);
}

}    // namespace
}    // namespace ordalis::test

namespace ordalis::test {
namespace {

TEST_F(ConversionImport, StreamedRowsGiveTheFilesKeptRowsGive) {
    // The list holds a line that is no device and a row with an empty account cell, so both modes
    // must skip and default the same way.
    const std::string list = "MAC,account,label\n00aa00bbcc01,3,One\nnot a device\n00aa00bbcc02,,Two\n";
    writeFile(work / "list.csv", list);
    ASSERT_EQ(engine.LoadMacFile(work / "list.csv"), 3);
    ASSERT_EQ(generate(kAccountTemplate, true), 0);
    const std::string first = outFile("00aa00bbcc01"), second = outFile("00aa00bbcc02");
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);

    // In streamed mode no rows are kept (importRows is empty), but ImportCount still counts the
    // two device rows. The run then reads them from the file and reports a progress total of 2.
    const auto streamed = engine.importMacFile(work / "list.csv", ImportRows::Streamed);
    ASSERT_TRUE(streamed && *streamed == MacFileVerdict::Read) << streamed.reason();
    EXPECT_EQ(engine.ImportCount(), 2u);
    EXPECT_TRUE(engine.importRows().empty());
    ASSERT_EQ(generate(kAccountTemplate, true), 0);
    EXPECT_EQ(outNames(), (Names{"00aa00bbcc01.cfg", "00aa00bbcc02.cfg"}));
    EXPECT_EQ(outFile("00aa00bbcc01"), first);
    EXPECT_EQ(outFile("00aa00bbcc02"), second);
    EXPECT_EQ(ui.progressTotal, 2u);
}

TEST_F(ConversionImport, StreamedFileBrokenBeforeTheRunFailsIt) {
    writeFile(work / "list.csv", "MAC,label\n00aa00bbcc01,One\n");
    ASSERT_TRUE(engine.importMacFile(work / "list.csv", ImportRows::Streamed));
    // The file is changed after the streamed import to a header that is refused, so the run's
    // fresh read fails with status 1, writes nothing and shows one "Cannot read " message.
    writeFile(work / "list.csv", "Mac,label\n00aa00bbcc01,One\n");
    EXPECT_EQ(generate(kAccountTemplate, true), 1);
    EXPECT_TRUE(outNames().empty());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_NE(ui.shown[0].text.find("Cannot read "), std::string::npos) << ui.shown[0].text;
}

TEST_F(ConversionImport, SkippedRowsAreReportedWithTheirRowNumbers) {
    using P = RowProblem;
    // Builds an expected RowFailure from its row number, raw MAC text and problem.
    const auto skipped = [](std::size_t row, const char* mac, RowProblem problem) {
        RowFailure failure;
        failure.row = row;
        failure.mac = mac;
        failure.problem = problem;
        return failure;
    };
    // Row numbers count records (a quoted line break stays in its row); blank rows carry nothing.
    EXPECT_EQ(importRun("MAC,account,label\n"
                        "00aa00bbcc01,1,\"two\nlines\"\n"
                        "\n"
                        ",1,no mac\n"
                        "../../abcdef,1,evil\n"
                        "00aa00bbcc02\n"
                        ",,\n"
                        "00aa00bbcc03,1,ok\n",
                        kAccountTemplate),
              0);
    // Worked numbering: the header is row 1, the quoted two-line record is row 2 and the empty
    // line is row 3, so ",1,no mac" is row 4. ",," (row 7) carries no values and is not reported.
    EXPECT_EQ(outNames(), (Names{"00aa00bbcc01.cfg", "00aa00bbcc03.cfg"}));
    EXPECT_EQ(engine.rowReport().failures,
              (std::vector<RowFailure>{skipped(4, "", P::NoMac), skipped(5, "../../abcdef", P::NotAMac),
                                       skipped(6, "00aa00bbcc02", P::MacAlone)}));
    EXPECT_EQ(describeRowReport(engine.rowReport()),
              "Row 4: no MAC address\n"
              "Row 5 (../../abcdef): not a MAC address: 12 characters, each 0~9, a~f or A~F\n"
              "Row 6 (00aa00bbcc02): no field after the MAC");
    // The skipped count equals the three reported rows.
    EXPECT_EQ(engine.summary().skipped, 3u);

    // Workbook rows are numbered as the sheet shows them.
    writeXlsx(work / "list.xlsx", {.sheet = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>MAC</t></is></c>"
                                            "<c r=\"B1\" t=\"inlineStr\"><is><t>label</t></is></c></row>"
                                            "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>not a mac</t></is></c>"
                                            "<c r=\"B2\" t=\"inlineStr\"><is><t>x</t></is></c></row>"
                                            "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>00aa00bbcc09</t></is></c>"
                                            "<c r=\"B3\" t=\"inlineStr\"><is><t>y</t></is></c></row>",
                                   .sharedStrings = {}});
    // The sheet's header is row 1, so the bad MAC is reported as row 2, and only ...09 is
    // imported.
    EXPECT_EQ(engine.LoadMacFile(work / "list.xlsx"), 3);
    EXPECT_EQ(engine.ImportCount(), 1u);
    EXPECT_EQ(engine.rowReport().failures, (std::vector<RowFailure>{skipped(2, "not a mac", P::NotAMac)}));

    // A new list, or none, forgets the report.
    engine.ClearImportRows();
    EXPECT_TRUE(engine.rowReport().empty());
    EXPECT_EQ(describeRowReport(engine.rowReport()), "");
}

TEST_F(ConversionImport, CancelStopsBetweenTwoRows) {
    // Cancel is requested when progressStep reports two files done.
    CancellingUserInterface cancelling(engine, 2);
    engine.setUserInterface(&cancelling);
    EXPECT_EQ(
        importRun("MAC,label\n00aa00bbcc01,a\n00aa00bbcc02,b\n00aa00bbcc03,c\n00aa00bbcc04,d\n", kAccountTemplate), 1);
    // The request is honoured between rows: the first two files stay and the run returns 1.
    EXPECT_EQ(outNames(), (Names{"00aa00bbcc01.cfg", "00aa00bbcc02.cfg"}));
    EXPECT_TRUE(engine.summary().cancelled);
    EXPECT_EQ(engine.summary().written, 2u);
    // The request ends with the run: the next one goes through.
    engine.setUserInterface(&ui);
    // YesToAll answers the overwrite questions for the two files left by the cancelled run, so all
    // four are written and the summary is no longer marked cancelled.
    ui.queueAnswer(Answer::YesToAll);
    EXPECT_EQ(generate(kAccountTemplate, true), 0);
    EXPECT_EQ(outNames().size(), 4u);
    EXPECT_FALSE(engine.summary().cancelled);
}

}    // namespace
}    // namespace ordalis::test
