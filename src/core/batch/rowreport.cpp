/*
 * Turns a RowReport into translated one-line texts for people to read. Each describe function
 * picks a translated template and fills its {fields} with fillFields; reasonText gives the tail of
 * a failure line and rowList shortens long row lists. rowReportLines orders the lines as unknown
 * columns, unmatched columns, repeated MACs, then failures and restored-MAC notes merged by row.
 * describeRowReport joins those lines. noteUnmatched is the one piece that builds a report rather
 * than describing it.
 */
#include "core/batch/rowreport.h"

#include <algorithm>

#include "core/base/language.h"
#include "core/base/textfields.h"

namespace ordalis {

namespace {

// The reason part of a failure line, chosen by failure.problem; for InvalidAccount,
// failure.accountLimit picks one of three texts.
std::string reasonText(const RowFailure& failure) {
    switch (failure.problem) {
    case RowProblem::NoMac: return translate("no MAC address");
    case RowProblem::NotAMac: return translate("not a MAC address: 12 characters, each 0~9, a~f or A~F");
    case RowProblem::MacAlone: return translate("no field after the MAC");
    case RowProblem::NoAccount: return translate("no account number");
    case RowProblem::InvalidAccount:
        // A negative limit means no model bounds the number (a device list), so only "from 1" can
        // be said; 0 means the model has no accounts at all; any other limit, say 6, gives "from 1
        // to 6".
        if (failure.accountLimit < 0) {
            return fillFields(translate("the account number must be a whole number from 1, not \"{value}\""),
                              {{"value", failure.account}});
        }
        if (failure.accountLimit == 0) return translate("this model has no accounts");
        return fillFields(translate("the account number must be from 1 to {max}, not \"{value}\""),
                          {{"max", std::to_string(failure.accountLimit)}, {"value", failure.account}});
    case RowProblem::ExistingUnreadable: return translate("the existing file cannot be read");
    case RowProblem::LinkOutsideFolder:
        return translate("the existing file is a link to a place outside the output folder: not read, not written");
    case RowProblem::NothingToWrite: return translate("nothing to write");
    case RowProblem::WriteFailed: return translate("the file cannot be written");
    }
    // Reached only for a problem value outside the listed enumerators, which then gets an empty
    // reason.
    return {};
}

// "2, 3, 5" or, past the first few, "2, 3, 5, 7, 9 and 4 more".
std::string rowList(const std::vector<std::size_t>& rows, std::size_t total) {
    std::string text;
    // At most kReportedRowsPerColumn (5) numbers are shown. `total` may exceed rows.size() because
    // an UnmatchedColumn keeps only its first five rows but counts them all: rows {2, 3, 5, 7, 9}
    // with total 9 give "2, 3, 5, 7, 9 and 4 more".
    const std::size_t shown = std::min(rows.size(), kReportedRowsPerColumn);
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) text += translate(", ");
        text += std::to_string(rows[i]);
    }
    if (total > shown) text += fillFields(translate(" and {count} more"), {{"count", std::to_string(total - shown)}});
    return text;
}

}    // namespace

// One entry per column name, made on its first mention. Keys are gathered without duplicates, row
// numbers only up to five, and rowCount grows on every call whether or not the row was kept.
void RowReport::noteUnmatched(const std::string& column, const std::string& key, std::size_t row) {
    auto found = std::find_if(unmatched.begin(), unmatched.end(),
                              [&](const UnmatchedColumn& entry) { return entry.column == column; });
    if (found == unmatched.end()) {
        unmatched.push_back({column, {}, {}, 0});
        // The new entry is found again from the end, because push_back may have moved the elements
        // that find_if's iterator pointed into.
        found = std::prev(unmatched.end());
    }
    if (std::find(found->keys.begin(), found->keys.end(), key) == found->keys.end()) found->keys.push_back(key);
    if (found->rows.size() < kReportedRowsPerColumn) found->rows.push_back(row);
    ++found->rowCount;
}

std::string describeRowFailure(const RowFailure& failure) {
    // Row 0 marks a device of a MAC range or list, so the MAC alone leads the line. An empty MAC
    // cell drops the parenthesis: "Row 7: no MAC address".
    const std::string line = failure.row == 0      ? translate("{mac}: {reason}")
                             : failure.mac.empty() ? translate("Row {row}: {reason}")
                                                   : translate("Row {row} ({mac}): {reason}");
    return fillFields(line,
                      {{"row", std::to_string(failure.row)}, {"mac", failure.mac}, {"reason", reasonText(failure)}});
}

std::string describeRestoredMac(const RestoredMac& note) {
    return fillFields(translate("Row {row} ({mac}): the number {number} in the MAC column was read as this MAC, its "
                                "leading zeros restored"),
                      {{"row", std::to_string(note.row)}, {"mac", note.mac}, {"number", note.number}});
}

std::string describeUnmatchedColumn(const UnmatchedColumn& column) {
    std::string keys;
    for (const std::string& key : column.keys) keys += (keys.empty() ? "" : translate(", ")) + key;
    // Singular or plural is decided by rowCount, the full count, not by how many rows the
    // shortened list shows.
    const char* text = column.rowCount == 1
                           ? "Column \"{column}\" changed nothing in row {rows}: the template has no line {keys}"
                           : "Column \"{column}\" changed nothing in rows {rows}: the template has no line {keys}";
    return fillFields(translate(text),
                      {{"column", column.column}, {"rows", rowList(column.rows, column.rowCount)}, {"keys", keys}});
}

std::string describeUnknownColumn(const std::string& column) {
    return fillFields(translate("Column \"{column}\" is not in the CSV model for this phone type: its values and those "
                                "of the columns after it are not written"),
                      {{"column", column}});
}

std::string describeRepeatedMac(const RepeatedMac& repeated) {
    return fillFields(translate("Rows {rows} all name the MAC {mac}: they write the same file {mac}.cfg, so a later "
                                "row's file replaces an earlier one when replacing is allowed"),
                      {{"rows", rowList(repeated.rows, repeated.rows.size())}, {"mac", repeated.mac}});
}

std::vector<std::string> rowReportLines(const RowReport& report) {
    std::vector<std::string> lines;
    for (const std::string& column : report.unknownColumns) lines.push_back(describeUnknownColumn(column));
    for (const UnmatchedColumn& column : report.unmatched) lines.push_back(describeUnmatchedColumn(column));
    for (const RepeatedMac& repeated : report.repeated) lines.push_back(describeRepeatedMac(repeated));
    // Failures and notes merged in row order (each list is in row order already).
    auto failure = report.failures.begin();
    auto note = report.restored.begin();
    while (failure != report.failures.end() || note != report.restored.end()) {
        // Ties go to the failure, so a row's failure line comes before a restored-MAC note for the
        // same row.
        if (note == report.restored.end() || (failure != report.failures.end() && failure->row <= note->row)) {
            lines.push_back(describeRowFailure(*failure++));
        } else {
            lines.push_back(describeRestoredMac(*note++));
        }
    }
    return lines;
}

std::string describeRowReport(const RowReport& report) {
    std::string text;
    for (const std::string& line : rowReportLines(report)) {
        // A break only between lines, so there is no trailing newline and an empty report gives an
        // empty string.
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

}    // namespace ordalis
