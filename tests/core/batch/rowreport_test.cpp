/*
 * Tests the report of a conversion run. describeRowFailure writes one RowFailure as "Row N (MAC):
 * reason" in the current language. RowReport gathers failures, restored MACs, unmatched columns,
 * repeated MACs and unknown columns. rowReportLines puts column problems and repeated MACs first,
 * then the row lines in row order, and describeRowReport joins those lines with newlines.
 */
#include "core/batch/rowreport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/language.h"

namespace ordalis {
namespace {

// Builds one failure; the account text and limit matter only to InvalidAccount.
RowFailure failure(std::size_t row, std::string mac, RowProblem problem, std::string account = {}, int limit = 0) {
    RowFailure entry;
    entry.row = row;
    entry.mac = std::move(mac);
    entry.problem = problem;
    entry.account = std::move(account);
    entry.accountLimit = limit;
    return entry;
}

class RowReportTest : public ::testing::Test {
protected:
    // Tests change the global language; TearDown sets English back even after a failed test.
    void TearDown() override { setCurrentLanguage(Language::English); }
};

TEST_F(RowReportTest, EveryReasonHasItsLineWithRowNumberAndMacText) {
    struct Case {
        RowFailure failure;
        std::string line;
    };
    // The MAC appears in parentheses only when it is not empty, as row 5 shows. For InvalidAccount
    // the limit picks the wording: a positive limit gives the range "1 to N", -1 gives "a whole
    // number from 1" and 0 says the model has no accounts.
    const Case cases[] = {
        {failure(5, "", RowProblem::NoMac), "Row 5: no MAC address"},
        {failure(2, "1565f00002", RowProblem::NotAMac),
         "Row 2 (1565f00002): not a MAC address: 12 characters, each 0~9, a~f or A~F"},
        {failure(3, "00:15:65:f0:00:03", RowProblem::NotAMac),
         "Row 3 (00:15:65:f0:00:03): not a MAC address: 12 characters, each 0~9, a~f or A~F"},
        {failure(6, "001565000006", RowProblem::MacAlone), "Row 6 (001565000006): no field after the MAC"},
        {failure(7, "001565000007", RowProblem::NoAccount), "Row 7 (001565000007): no account number"},
        {failure(8, "001565000008", RowProblem::InvalidAccount, "17", 16),
         "Row 8 (001565000008): the account number must be from 1 to 16, not \"17\""},
        {failure(9, "001565000009", RowProblem::InvalidAccount, "abc", -1),
         "Row 9 (001565000009): the account number must be a whole number from 1, not \"abc\""},
        {failure(10, "00156500000a", RowProblem::InvalidAccount, "1", 0),
         "Row 10 (00156500000a): this model has no accounts"},
        {failure(11, "00156500000b", RowProblem::ExistingUnreadable),
         "Row 11 (00156500000b): the existing file cannot be read"},
        {failure(12, "00156500000c", RowProblem::NothingToWrite), "Row 12 (00156500000c): nothing to write"},
        {failure(13, "00156500000d", RowProblem::WriteFailed), "Row 13 (00156500000d): the file cannot be written"},
    };
    for (const auto& c : cases) EXPECT_EQ(describeRowFailure(c.failure), c.line);
}

TEST_F(RowReportTest, ColumnsAndRepeatedMacsComeFirstThenRowsInOrder) {
    RowReport report;
    EXPECT_TRUE(report.empty());
    // A report with nothing in it gives an empty text.
    EXPECT_EQ(describeRowReport(report), "");

    // A note alone is no problem.
    report.restored.push_back({4, "1565000001", "001565000001"});
    EXPECT_FALSE(report.empty());
    EXPECT_FALSE(report.hasProblems());

    report.failures = {failure(2, "1565f00002", RowProblem::NotAMac), failure(6, "", RowProblem::NoMac)};
    EXPECT_TRUE(report.hasProblems());
    // noteUnmatched groups entries by column name. "labl" gathers keys from two accounts and eight
    // rows but keeps only the first kReportedRowsPerColumn rows, while rowCount still counts all
    // eight. That gives "3, 5, 7, 8, 9 and 3 more".
    for (std::size_t row : {3, 5, 7, 8, 9, 10, 11}) report.noteUnmatched("labl", "account.1.labl", row);
    report.noteUnmatched("labl", "account.2.labl", 12);
    report.noteUnmatched("label", "account.3.label", 5);
    report.repeated.push_back({"001565f00004", {5, 6}});
    report.unknownColumns.push_back("vlan.idd");

    EXPECT_EQ(report.unmatched[0].keys, (std::vector<std::string>{"account.1.labl", "account.2.labl"}));
    EXPECT_EQ(report.unmatched[0].rows.size(), kReportedRowsPerColumn);
    EXPECT_EQ(report.unmatched[0].rowCount, 8u);
    // Unknown columns come first, then unmatched columns, then repeated MACs, then failures and
    // restored notes merged by row number: 2, 4, 6.
    EXPECT_EQ(rowReportLines(report),
              (std::vector<std::string>{
                  "Column \"vlan.idd\" is not in the CSV model for this phone type: its values and those of the "
                  "columns after it are not written",
                  "Column \"labl\" changed nothing in rows 3, 5, 7, 8, 9 and 3 more: the template has no line "
                  "account.1.labl, account.2.labl",
                  "Column \"label\" changed nothing in row 5: the template has no line account.3.label",
                  "Rows 5, 6 all name the MAC 001565f00004: they write the same file 001565f00004.cfg, so a later "
                  "row's file replaces an earlier one when replacing is allowed",
                  "Row 2 (1565f00002): not a MAC address: 12 characters, each 0~9, a~f or A~F",
                  "Row 4 (001565000001): the number 1565000001 in the MAC column was read as this MAC, its leading "
                  "zeros restored",
                  "Row 6: no MAC address",
              }));
}

TEST_F(RowReportTest, ReportIsTranslated) {
    setCurrentLanguage(Language::Chinese);
    RowReport report;
    // Account text that looks like a placeholder, "{mac}", must appear as typed in the message,
    // not be filled in.
    report.failures = {failure(9, "001565000009", RowProblem::InvalidAccount, "{mac}", -1),
                       failure(10, "00156500000a", RowProblem::MacAlone)};
    report.restored.push_back({4, "1565000001", "001565000001"});
    report.noteUnmatched("labl", "account.1.labl", 3);
    report.noteUnmatched("labl", "account.1.labl", 4);
    report.repeated.push_back({"001565f00004", {5, 6}});
    report.unknownColumns.push_back("x");
    EXPECT_EQ(
        describeRowReport(report),
        "列“x”不在此话机型号的CSV模型中：该列及其后各列的值都不会写入\n"
        "列“labl”在第3、4行未改变任何内容：模板中没有account.1.labl这一行\n"
        "第5、6行都指定了MAC 001565f00004：它们写入同一个文件001565f00004.cfg，允许覆盖时后面行的文件会替换前面行的文件\n"
        "第4行（001565000001）：MAC列中的数字1565000001已读作此MAC，并补回了前导零\n"
        "第9行（001565000009）：账号编号必须是从1开始的整数，而不是“{mac}”\n"
        "第10行（00156500000a）：MAC后面没有其他字段");
}

}    // namespace
}    // namespace ordalis
