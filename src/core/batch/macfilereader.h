#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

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
// A row of a device list that names no device, and why.
struct SkippedRow {
    enum class Reason { EmptyMac, NotAMac, MacAlone };
    std::size_t row = 0;    // in the file, the header being row 1
    Reason reason = Reason::EmptyMac;
    std::string firstField;    // as the row holds it
    bool operator==(const SkippedRow&) const = default;
};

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

    // The rows next() passed over so far, in file order.
    const std::vector<SkippedRow>& skippedRows() const { return skipped_; }

    // The file could not be read, or failed part-way: its rows must not be used.
    bool failed() const { return file_.failed(); }
    const std::string& errorDetail() const { return file_.errorDetail(); }

private:
    void formLine(std::vector<std::string>& fields) const;
    void dropFinalEmptyField(std::vector<std::string>& fields) const;

    SpreadsheetFile file_;
    std::vector<std::string> header_;
    std::vector<SkippedRow> skipped_;
    bool accepted_ = false;
    bool empty_ = false;
};

}    // namespace ordalis
