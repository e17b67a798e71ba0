/*
 * Runs the Generate step over CSV rows. The constructor fixes the header ("Mac" plus the titles),
 * finds the account column and maps the columns once through MacFileGenerator. addRow then checks
 * each row's MAC, sweeps stale working files before the first usable row, and hands the row to the
 * generator. Each row that yields no file goes through fail and is counted as skipped (MAC
 * problems) or failed (all others). The free functions turn the finished summary into the report,
 * heading and message the page shows.
 */
#include "core/batch/csvgeneration.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/base/language.h"
#include "core/base/textfields.h"
#include "core/base/workingfile.h"
#include "core/batch/csvtext.h"
#include "core/batch/macaddress.h"

namespace ordalis {

namespace {

// Cells holding only spaces, tabs, CR or LF count as empty, so a row of such cells is passed over
// without a failure entry.
bool blankCell(const std::string& text) { return trimBlanks(text).empty(); }

// A cell of the row; empty when the row is shorter (or there is no such column).
std::string cell(const CsvRecord& record, int column) {
    // A negative index, as accountColumn_ is -1 when no title is "account", yields empty text.
    if (column < 0 || static_cast<std::size_t>(column) >= record.size()) return {};
    return record[static_cast<std::size_t>(column)];
}

// An InvalidAccount result with an empty account cell is reported as NoAccount. Written and
// NothingToWrite fall through to NothingToWrite, though addRow calls this only for results other
// than Written.
CsvRowProblem problemOf(MacFileResult result, const std::string& account) {
    switch (result) {
    case MacFileResult::NoFileName: return CsvRowProblem::NotAMac;
    case MacFileResult::InvalidAccount:
        return account.empty() ? CsvRowProblem::NoAccount : CsvRowProblem::InvalidAccount;
    case MacFileResult::ExistingUnreadable: return CsvRowProblem::ExistingUnreadable;
    case MacFileResult::LinkOutsideFolder: return CsvRowProblem::LinkOutsideFolder;
    case MacFileResult::WriteFailed: return CsvRowProblem::WriteFailed;
    case MacFileResult::Written:
    case MacFileResult::NothingToWrite: break;
    }
    return CsvRowProblem::NothingToWrite;
}

}    // namespace

bool hasGeneratorMac(const CsvRecord& record) { return !record.empty() && isMac(record[0]); }

CsvTableGeneration::CsvTableGeneration(ConfigDocument& document, const CsvColumnConfig& columns, std::string phoneType,
                                       int accountCount, const std::vector<std::string>& titles,
                                       std::filesystem::path folder)
    : generator_(document, columns, phoneType, accountCount), accountCount_(accountCount), folder_(std::move(folder)) {
    // Only the first unknown title found from index 0 is recorded in the summary.
    if (auto unknown = firstUnknownColumn(columns, phoneType, titles, 0)) summary_.unknownColumns.push_back(*unknown);
    headers_.reserve(titles.size() + 1);
    headers_.emplace_back("Mac");
    headers_.insert(headers_.end(), titles.begin(), titles.end());
    for (std::size_t i = 0; i < headers_.size(); ++i) {
        // The loop does not stop at a match, so with duplicate "account" titles the last index
        // wins. Because headers_[0] is "Mac", the index counts the MAC column.
        if (headers_[i] == "account") accountColumn_ = static_cast<int>(i);
    }
    // The mapping is computed once here and reused for every row, so headers_ must not change
    // afterwards.
    columns_ = generator_.mapColumns(headers_);
}

void CsvTableGeneration::fail(std::size_t row, const CsvRecord& record, CsvRowProblem problem) {
    CsvRowFailure failure;
    failure.row = row;
    failure.mac = record.empty() ? std::string() : record[0];
    failure.problem = problem;
    // The account cell and the account limit are kept only for account problems, so the report can
    // show the value next to the allowed count.
    if (problem == CsvRowProblem::NoAccount || problem == CsvRowProblem::InvalidAccount) {
        failure.account = cell(record, accountColumn_);
        failure.accountLimit = accountCount_;
    }
    const bool macProblem = problem == CsvRowProblem::NoMac || problem == CsvRowProblem::NotAMac;
    // Every entry also lands in failures, so failures.size() equals skipped plus failed.
    ++(macProblem ? summary_.skipped : summary_.failed);
    summary_.failures.push_back(std::move(failure));
}

bool CsvTableGeneration::addRow(std::size_t row, const CsvRecord& record) {
    // all_of over an empty record is true, so an empty row also returns here with no entry.
    if (std::all_of(record.begin(), record.end(), blankCell)) return false;
    if (record.empty() || record[0].empty()) {
        fail(row, record, CsvRowProblem::NoMac);
        return false;
    }
    if (!hasGeneratorMac(record)) {
        fail(row, record, CsvRowProblem::NotAMac);
        return false;
    }
    // The sweep waits for the first row with a valid MAC, so a table with no usable rows leaves
    // the folder untouched. A dry run marks the sweep done without removing anything.
    if (!swept_) {
        // Working files a killed earlier run left in the folder go first.
        swept_ = true;
        if (!dryRun_) removeStaleWorkingFiles(folder_);
    }
    // Cells missing at the end of the row count as empty.
    const MacFileResult result = generator_.generateRow(folder_, accountColumn_, record, columns_, headers_.size());
    // headers_.size() is passed as the row width, so a short record's missing cells count as
    // empty.
    if (result != MacFileResult::Written) {
        fail(row, record, problemOf(result, cell(record, accountColumn_)));
        return false;
    }
    ++summary_.written;
    return true;
}

RowReport csvRowReport(const CsvGenerationSummary& summary) {
    RowReport report;
    report.failures = summary.failures;
    report.unknownColumns = summary.unknownColumns;
    return report;
}

std::string rowsWithoutFileHeading(const CsvGenerationSummary& summary) {
    // The total counts only written and failed-or-skipped rows; all-blank rows are in neither
    // count.
    const std::size_t total = summary.written + summary.failed + summary.skipped;
    return fillFields(translate("{count} of {total} rows got no file:"),
                      {{"count", std::to_string(summary.failures.size())}, {"total", std::to_string(total)}});
}

bool csvGenerationSucceeded(const CsvGenerationSummary& summary) { return summary.written > 0; }

std::string csvGenerationMessage(const CsvGenerationSummary& summary) {
    return translate(csvGenerationSucceeded(summary) ? "Save Success!" : "Save failed!");
}

}    // namespace ordalis
