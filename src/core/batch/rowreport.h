#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ordalis {

// What a bulk run (generate from a device list, Generate of the CSV table)
// tells about its rows: every row that got no file and why, the rows whose
// MAC was read from a spreadsheet number, the columns that changed nothing,
// and the MACs that more than one row names. One report and one set of texts
// for the command line and both pages.

// Why a row got no file.
enum class RowProblem {
    NoMac,                 // the MAC cell is empty while other cells hold values
    NotAMac,               // the MAC cell is not 12 characters 0-9, a-f, A-F
    MacAlone,              // a device list row holding a MAC and nothing else
    NoAccount,             // the account cell is empty
    InvalidAccount,        // the account cell is no account number (of the model, when it is known)
    ExistingUnreadable,    // <MAC>.cfg exists and cannot be read; it is left as it was
    LinkOutsideFolder,     // <MAC>.cfg is a link to a place outside the output folder: neither read nor written
    NothingToWrite,        // neither the row nor the file nor the document gives a line
    WriteFailed,           // <MAC>.cfg could not be written; an existing one is as it was
};

struct RowFailure {
    std::size_t row = 0;    // the row's number as its source shows it (grid row, row of the file); 0: no row
    std::string mac;        // the MAC cell as given
    RowProblem problem = RowProblem::NoMac;
    std::string account;     // the account cell, for the account problems
    int accountLimit = 0;    // the model's number of accounts; -1 when no model limits it (a device list)
    bool operator==(const RowFailure&) const = default;
};

// A whole number in a workbook's MAC column, read as the MAC it stands for
// (the spreadsheet dropped its leading zeros). A note, not a failure.
struct RestoredMac {
    std::size_t row = 0;
    std::string number;    // the cell as the workbook holds it: "1565000001"
    std::string mac;       // the MAC it was read as: "001565000001"
    bool operator==(const RestoredMac&) const = default;
};

// A device list column whose key names no line of the template for the
// accounts of some rows: those rows' values in it changed nothing.
struct UnmatchedColumn {
    std::string column;               // the header field as read (lower case, no spaces)
    std::vector<std::string> keys;    // the template keys looked for: "account.2.labl"
    std::vector<std::size_t> rows;    // the first few rows it concerns
    std::size_t rowCount = 0;         // all rows it concerns
    bool operator==(const UnmatchedColumn&) const = default;
};

// A MAC that several rows of one device list name: they all write <MAC>.cfg.
struct RepeatedMac {
    std::string mac;                  // as the first of its rows gives it
    std::vector<std::size_t> rows;    // every row naming it, in order
    bool operator==(const RepeatedMac&) const = default;
};

// An UnmatchedColumn keeps at most this many row numbers.
inline constexpr std::size_t kReportedRowsPerColumn = 5;

struct RowReport {
    std::vector<RowFailure> failures;           // in row order
    std::vector<RestoredMac> restored;          // in row order
    std::vector<UnmatchedColumn> unmatched;     // in the order first met
    std::vector<std::string> unknownColumns;    // table columns the CSV model does not know
    std::vector<RepeatedMac> repeated;          // in the order of their first rows

    bool empty() const {
        return failures.empty() && restored.empty() && unmatched.empty() && unknownColumns.empty() && repeated.empty();
    }
    // Something was skipped, failed, left unmatched or written twice: what
    // --strict refuses. Restored MACs are no problem.
    bool hasProblems() const {
        return !failures.empty() || !unmatched.empty() || !unknownColumns.empty() || !repeated.empty();
    }

    // Notes that `column` found no line `key` in row `row`.
    void noteUnmatched(const std::string& column, const std::string& key, std::size_t row);
};

// One line each, translated.
// "Row 4 (1565f00002): not a MAC address: 12 characters, each 0~9, a~f or A~F";
// without a row (a device of a MAC range or list): "001565000001: the file cannot be written"
std::string describeRowFailure(const RowFailure& failure);
// "Row 2 (001565000001): the number 1565000001 in the MAC column was read with its leading zeros restored"
std::string describeRestoredMac(const RestoredMac& note);
// "Column "labl" changed nothing in rows 2, 3: the template has no line account.1.labl"
std::string describeUnmatchedColumn(const UnmatchedColumn& column);
// "Column "labl" is not a column of the CSV model for this phone type: ..."
std::string describeUnknownColumn(const std::string& column);
// "Rows 5, 6 all name 001565f00004: ..."
std::string describeRepeatedMac(const RepeatedMac& repeated);

// Every line of the report: the column warnings, the repeated MACs, then the
// rows (failures and notes) in row order. Empty for an empty report.
std::vector<std::string> rowReportLines(const RowReport& report);
// Those lines joined by line breaks.
std::string describeRowReport(const RowReport& report);

}    // namespace ordalis
