#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "core/batch/rowreport.h"
#include "core/batch/spreadsheetfile.h"

namespace ordalis {

// The device list of the Import File way, read row by row from a text file
// or a workbook (SpreadsheetFile).
//
// Row 1 is the header: its first field, with the outer spaces of the row
// removed, must be exactly "MAC". Every further row is a device row when its
// first field is a MAC (12 hexadecimal digits) and at least one more field
// follows; other rows are skipped: blank ones quietly, the others (an empty
// first field, a first field that is no MAC, a MAC alone) are noted with
// their row numbers in skippedRows(). Fields are handed out as the file holds
// them, quoted commas kept inside their field (a text line that is one quoted
// field is read as the line inside the quotes); an empty last field (a row
// ending in a comma, a blank last cell) is dropped, so its column is missing.
// In a workbook, a MAC column cell holding a whole number of 1 to 11 digits
// (a MAC of decimal digits whose leading zeros the spreadsheet dropped) is
// read as that number with the zeros restored, and noted in restoredMacs().
class MacFileReader final {
public:
    explicit MacFileReader(const std::filesystem::path& path, const SpreadsheetLimits& limits = {});

    // The file was read up to its header and the header names a MAC column.
    bool accepted() const { return accepted_; }
    // The file has no rows at all (not even a header): nothing to import, and
    // not a wrong header either.
    bool empty() const { return empty_; }

    // The header fields, each without spaces and in lower case ("mac", "account").
    const std::vector<std::string>& header() const { return header_; }
    // The header as one text: those fields joined by commas.
    std::string headerLine() const;

    // The next device row. False at the end or on a failure.
    bool next(std::vector<std::string>& fields);

    // The row number (the header being row 1) of the row next() handed out last.
    std::size_t lastRow() const { return lastRow_; }

    // The rows next() passed over so far, in file order: their problem
    // (NoMac, NotAMac, MacAlone) and first field.
    const std::vector<RowFailure>& skippedRows() const { return skipped_; }
    // The rows so far whose MAC was a workbook number with its zeros restored.
    const std::vector<RestoredMac>& restoredMacs() const { return restored_; }

    // The file could not be read, or failed part-way: its rows must not be used.
    bool failed() const { return file_.failed(); }
    const std::string& errorDetail() const { return file_.errorDetail(); }

private:
    void formLine(std::vector<std::string>& fields) const;
    void dropFinalEmptyField(std::vector<std::string>& fields) const;
    void restoreNumberMac(std::size_t row, std::string& mac);

    SpreadsheetFile file_;
    std::vector<std::string> header_;
    std::vector<RowFailure> skipped_;
    std::vector<RestoredMac> restored_;
    std::size_t lastRow_ = 0;
    bool accepted_ = false;
    bool empty_ = false;
};

}    // namespace ordalis
