/*
 * Tests CsvTableGeneration. It merges each row given to addRow into one .cfg file per MAC, using
 * the column model loaded from CSVcfg.xml, the ConfigDocument for values the rows leave out, an
 * account limit and a destination folder. The summary counts written and skipped rows and lists a
 * failure, with its reason, for each row that got no file. Given a DeviceFileOutput over a
 * DeviceFilePlan, the same generation records its planned files instead of writing. The report
 * text follows the current language, which TearDown sets back to English.
 */
#include "core/batch/csvgeneration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/language.h"
#include "core/catalogue/csvcolumnconfig.h"
#include "core/document/cfgfile.h"
#include "core/document/configdocument.h"
#include "core/document/devicefileoutput.h"
#include "support/foldersnapshot.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// Accounts 1 to 6 each carry two items, and the network object adds vlan.id. These make up the
// columns collected for the phone type.
constexpr char kModel[] = R"(<?xml version="1.0"?>
<CSVconfig>
	<object name="account" range="1-6">
		<item name="label"/>
		<item name="sip_server.1.address"/>
	</object>
	<object name="network"><item name="vlan.id"/></object>
</CSVconfig>
)";

// The columns of the model: account, label, sip_server.1.address, vlan.id.
class CsvGenerationTest : public ::testing::Test {
protected:
    // The document's two lines fill in values that no row sets.
    void SetUp() override {
        writeFile(folder / "CSVcfg.xml", kModel);
        ASSERT_TRUE(model.LoadCsvConfig(folder / "CSVcfg.xml"));
        ASSERT_TRUE(model.CollectColumns("NV-T9", titles));
        fs::create_directories(out);
        document.load({"features.dnd = 1", "account.1.label = doc"});
    }
    void TearDown() override { setCurrentLanguage(Language::English); }

    // Rows are numbered from 1 in the order given, and each test gets 2 accounts unless it asks
    // for another number.
    CsvGenerationSummary run(const std::vector<CsvRecord>& rows, const fs::path& into, int accounts = 2) {
        CsvTableGeneration generation(document, model, "NV-T9", accounts, titles, into);
        for (std::size_t i = 0; i < rows.size(); ++i) generation.addRow(i + 1, rows[i]);
        return generation.summary();
    }

    test::TempFolder folder;
    fs::path out = folder / "out";
    CsvColumnConfig model;
    ConfigDocument document;
    std::vector<std::string> titles;
};

// 3 rows are written: 1, 2 and 11. The blank rows 3 and 4 are skipped. Rows 5 to 10 each fail with
// their own reason.
TEST_F(CsvGenerationTest, EveryRowIsWrittenOrReportedWithItsReason) {
    fs::create_directories(out / "00aa00bbcc05.cfg");    // a folder where the file would go: unreadable
    const std::vector<CsvRecord> rows = {
        {"00aa00bbcc01", "1", "Desk", "pbx", "7"},
        {"00aa00bbcc01", "2", "Second", "", ""},    // a further account of the same device
        {"", "", "", "", ""},                       // an empty row holds nothing and is passed over
        {" ", "", "\t", "", ""},                    // blanks only: the same
        {"", "1", "orphan", "", ""},
        {"00aa00bbcc0", "1", "short", "", ""},
        {"00aa00bbcc02", "0", "zero", "", ""},
        {"00aa00bbcc03", "3", "beyond", "", ""},
        {"00aa00bbcc04", "", "none", "", ""},
        {"00aa00bbcc05", "1", "unreadable", "", ""},
        {"00AA00BBCC06", "1"},    // missing cells are empty
    };
    const CsvGenerationSummary summary = run(rows, out);

    EXPECT_EQ(summary.written, 3u);
    EXPECT_EQ(summary.failed, 4u);
    EXPECT_EQ(summary.skipped, 2u);
    struct Expected {
        std::size_t row;
        std::string mac;
        CsvRowProblem problem;
        std::string line;
    };
    const Expected expected[] = {
        {5, "", CsvRowProblem::NoMac, "Row 5: no MAC address"},
        {6, "00aa00bbcc0", CsvRowProblem::NotAMac,
         "Row 6 (00aa00bbcc0): not a MAC address: 12 characters, each 0~9, a~f or A~F"},
        {7, "00aa00bbcc02", CsvRowProblem::InvalidAccount,
         "Row 7 (00aa00bbcc02): the account number must be from 1 to 2, not \"0\""},
        {8, "00aa00bbcc03", CsvRowProblem::InvalidAccount,
         "Row 8 (00aa00bbcc03): the account number must be from 1 to 2, not \"3\""},
        {9, "00aa00bbcc04", CsvRowProblem::NoAccount, "Row 9 (00aa00bbcc04): no account number"},
        {10, "00aa00bbcc05", CsvRowProblem::ExistingUnreadable,
         "Row 10 (00aa00bbcc05): the existing file cannot be read"},
    };
    ASSERT_EQ(summary.failures.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(summary.failures[i].row, expected[i].row);
        EXPECT_EQ(summary.failures[i].mac, expected[i].mac);
        EXPECT_EQ(summary.failures[i].problem, expected[i].problem);
        EXPECT_EQ(describeRowFailure(summary.failures[i]), expected[i].line);
    }
    // 11 rows minus the 2 skipped leaves 9, and 6 of those are in the failures.
    EXPECT_EQ(rowsWithoutFileHeading(summary), "6 of 9 rows got no file:");
    // The run counts as a success because at least one row was written.
    EXPECT_EQ(csvGenerationMessage(summary), "Save Success!");

    // Rows of one MAC share its file; the document fills in what the rows leave out.
    EXPECT_EQ(readFile(out / "00aa00bbcc01.cfg"), std::string(kCfgHeader) +
                                                      "account.1.label = Desk\n"
                                                      "account.1.sip_server.1.address = pbx\n"
                                                      "account.2.label = Second\n"
                                                      "account.2.sip_server.1.address = \n"
                                                      "\n"
                                                      "features.dnd = 1\n"
                                                      "\n"
                                                      "network.vlan.id = 7\n");
    // A file name keeps the MAC exactly as it was typed.
    EXPECT_TRUE(fs::exists(out / "00AA00BBCC06.cfg"));
    // Neither a failing row nor the row with no MAC leaves a file; the empty MAC would give
    // ".cfg".
    for (const char* name : {"00aa00bbcc02.cfg", "00aa00bbcc03.cfg", "00aa00bbcc04.cfg", ".cfg"}) {
        EXPECT_FALSE(fs::exists(out / name)) << name;
    }
    EXPECT_TRUE(fs::is_directory(out / "00aa00bbcc05.cfg"));
    // The real run marks the document as saved.
    EXPECT_TRUE(document.saved());
}

TEST_F(CsvGenerationTest, DryRunPlansTheFilesOfTheRealRunWithTheSameRowReport) {
    writeFile(out / "00aa00bbcc07.cfg", "account.1.label = old\naccount.1.sip_server.1.address = kept\n");
    const std::vector<CsvRecord> rows = {
        {"00aa00bbcc01", "1", "Desk", "pbx", "7"},
        {"00aa00bbcc07", "1", "new", "", ""},
        {"00aa00bbcc02", "3", "beyond", "", ""},
        {"00aa00bbcc01", "2", "Second", "", ""},    // meets the file the first row would have made
    };
    const std::string before = test::folderSnapshot(out);
    // The saved flag is cleared first, so the check below shows the dry run left it untouched.
    document.setSaved(false);
    DeviceFilePlan plan;
    CsvTableGeneration dry(document, model, "NV-T9", 2, titles, out);
    dry.setOutput(DeviceFileOutput(&plan));
    for (std::size_t i = 0; i < rows.size(); ++i) dry.addRow(i + 1, rows[i]);
    EXPECT_EQ(test::folderSnapshot(out), before);
    EXPECT_FALSE(document.saved());

    const CsvGenerationSummary real = run(rows, out);
    EXPECT_EQ(dry.summary().written, real.written);
    EXPECT_EQ(dry.summary().failed, real.failed);
    ASSERT_EQ(dry.summary().failures.size(), real.failures.size());
    for (std::size_t i = 0; i < real.failures.size(); ++i) {
        EXPECT_EQ(describeRowFailure(dry.summary().failures[i]), describeRowFailure(real.failures[i]));
    }
    // Row 4 goes into the file row 1 would create, so the plan holds only 01 (Create) and the
    // existing 07 (Replace). Each planned text equals what the real run then wrote.
    ASSERT_EQ(plan.files().size(), 2u);
    EXPECT_EQ(plan.files()[0].path, out / "00aa00bbcc01.cfg");
    EXPECT_EQ(plan.files()[0].action, PlannedWrite::Create);
    EXPECT_EQ(plan.files()[1].path, out / "00aa00bbcc07.cfg");
    EXPECT_EQ(plan.files()[1].action, PlannedWrite::Replace);
    for (const PlannedFile& file : plan.files()) EXPECT_EQ(file.text, readFile(file.path)) << file.path;
}

TEST_F(CsvGenerationTest, NoFileWrittenIsAFailedRun) {
    struct Case {
        const char* what;
        std::vector<CsvRecord> rows;
        fs::path folder;
        int accounts;
        CsvRowProblem problem;
        std::string line;
    };
    // With a missing folder, or a model with no accounts, no row gets written, so the message
    // reports failure.
    const Case cases[] = {
        {"folder missing",
         {{"00aa00bbcc01", "1"}},
         out / "missing",
         2,
         CsvRowProblem::WriteFailed,
         "Row 1 (00aa00bbcc01): the file cannot be written"},
        {"model without accounts",
         {{"00aa00bbcc01", "1"}},
         out,
         0,
         CsvRowProblem::InvalidAccount,
         "Row 1 (00aa00bbcc01): this model has no accounts"},
    };
    for (const Case& c : cases) {
        const CsvGenerationSummary summary = run(c.rows, c.folder, c.accounts);
        EXPECT_EQ(summary.written, 0u) << c.what;
        EXPECT_EQ(summary.failed, 1u) << c.what;
        ASSERT_EQ(summary.failures.size(), 1u) << c.what;
        EXPECT_EQ(summary.failures[0].problem, c.problem) << c.what;
        EXPECT_EQ(describeRowFailure(summary.failures[0]), c.line) << c.what;
        EXPECT_EQ(csvGenerationMessage(summary), "Save failed!") << c.what;
    }
    // A missing destination folder is not created.
    EXPECT_FALSE(fs::exists(out / "missing"));
}

TEST_F(CsvGenerationTest, ARowThatGivesNoLineWritesNoFile) {
    // A column the model does not know ends the row; with an empty document nothing is left.
    document.load({});
    CsvTableGeneration generation(document, model, "NV-T9", 2, {"unknown"}, out);
    EXPECT_FALSE(generation.addRow(1, {"00aa00bbcc01", "x"}));
    ASSERT_EQ(generation.summary().failures.size(), 1u);
    EXPECT_EQ(generation.summary().failures[0].problem, CsvRowProblem::NothingToWrite);
    // With no account title the account column is -1.
    EXPECT_EQ(generation.accountColumn(), -1);
    EXPECT_FALSE(fs::exists(out / "00aa00bbcc01.cfg"));
}

// The two rows below both reach "labl", yet the run names it only once in unknownColumns.
TEST_F(CsvGenerationTest, ColumnUnknownToTheModelIsNamedOnceForTheRun) {
    // The model's own columns are all known.
    EXPECT_TRUE(run({{"00aa00bbcc01", "1", "Desk", "pbx", "7"}}, out).unknownColumns.empty());

    // "labl" stops every row there: neither it nor sip_server.1.address reaches the files.
    CsvTableGeneration generation(document, model, "NV-T9", 2, {"account", "labl", "sip_server.1.address"}, out);
    EXPECT_TRUE(generation.addRow(1, {"00aa00bbcc02", "1", "Desk", "pbx"}));
    EXPECT_TRUE(generation.addRow(2, {"00aa00bbcc03", "1", "Hall", "pbx"}));
    const CsvGenerationSummary& summary = generation.summary();
    EXPECT_EQ(summary.unknownColumns, (std::vector<std::string>{"labl"}));
    const RowReport report = csvRowReport(summary);
    EXPECT_TRUE(report.hasProblems());
    EXPECT_EQ(describeRowReport(report),
              "Column \"labl\" is not in the CSV model for this phone type: its values and those of the columns "
              "after it are not written");
    EXPECT_EQ(readFile(out / "00aa00bbcc02.cfg").find("pbx"), std::string::npos);
}

TEST_F(CsvGenerationTest, TheLastAccountColumnCountsAndTheReportIsTranslated) {
    // The headers have "Mac" put in front, so the last "account" title sits at index 3.
    CsvTableGeneration generation(document, model, "NV-T9", 2, {"account", "label", "account"}, out);
    EXPECT_EQ(generation.accountColumn(), 3);
    EXPECT_EQ(generation.headers(), (std::vector<std::string>{"Mac", "account", "label", "account"}));

    setCurrentLanguage(Language::Chinese);
    CsvRowFailure failure;
    failure.row = 4;
    failure.mac = "00aa00bbcc02";
    failure.problem = CsvRowProblem::InvalidAccount;
    failure.account = "{row}";    // a value is never taken for a mark
    failure.accountLimit = 2;
    // The text is Chinese, with the marks filled in from the failure's fields.
    EXPECT_EQ(describeRowFailure(failure), "第4行（00aa00bbcc02）：账号编号必须在1到2之间，而不是“{row}”");
    failure.mac.clear();
    failure.problem = CsvRowProblem::NoMac;
    EXPECT_EQ(describeRowFailure(failure), "第4行：没有MAC地址");
    CsvGenerationSummary summary;
    summary.skipped = 1;
    summary.written = 2;
    summary.failures.push_back(failure);
    // The total is written rows plus failures, 2 + 1 = 3; the skipped row is not counted. Since at
    // least one row was written, the message reports success.
    EXPECT_EQ(rowsWithoutFileHeading(summary), "3行中有1行未生成文件：");
    EXPECT_EQ(csvGenerationMessage(summary), "保存成功!");
}

}    // namespace
}    // namespace ordalis
