#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/batch/csvreader.h"

namespace ordalis {

// The table file of the CSV Configuration page, shared by the page's grid and
// the command line.
//
// A file is a header record, "Mac" and the model column titles, then one
// record per device account: the MAC and the value of each model column.
// Records end with CR LF; a field holding a comma, a double quote or a line
// break is written in double quotes (quotes doubled) and read back whole.
// Unquoted fields are read with blanks trimmed at both ends.

// A record holds at most this many texts: the MAC and 49 column values.
inline constexpr std::size_t kCsvRecordFields = 50;

// One record: the MAC (or "Mac" in the header), then one text per model column.
using CsvRecord = std::vector<std::string>;

// The grid of the page, as far as the table needs it. Row 0 is the header
// row; column kCsvMacColumn holds the MAC and the model columns follow it.
class CsvGridView {
public:
    virtual ~CsvGridView() = default;
    virtual std::size_t rowCount() const = 0;
    virtual std::string cellText(std::size_t row, std::size_t column) const = 0;
};
inline constexpr std::size_t kCsvMacColumn = 2;

// The header record and one record per grid row whose MAC cell is a MAC, in
// grid order (the page's GatherRows). Rows with any other MAC text are left out.
std::vector<CsvRecord> gatherRows(const CsvGridView& grid, const std::vector<std::string>& titles);

// A header read from a file is accepted when it has exactly one field more than
// there are titles, its first field begins with "MAC" in any case, and every
// further field equals its title exactly.
bool acceptCsvHeader(const CsvRecord& header, const std::vector<std::string>& titles);

// One record as a line of the file, CR LF included.
std::string formatCsvTableLine(const CsvRecord& record);

// Writes the records (the header first) to `path`; through a temporary file,
// so a failed save leaves an existing file as it was.
bool writeCsvTable(const std::filesystem::path& path, const std::vector<CsvRecord>& records);

enum class CsvTableStatus { Loaded, CannotOpen, Empty, WrongHeader, Unreadable };

// Reads a table file record by record after checking its header.
class CsvTableReader final {
public:
    CsvTableStatus open(const std::filesystem::path& path, const std::vector<std::string>& titles);
    // The next record: the MAC and one value per title (missing fields empty,
    // fields beyond the titles dropped). False at the end or on a failure.
    bool next(CsvRecord& record);
    bool failed() const { return reader_.failed(); }
    const CsvRecord& header() const { return header_; }
    TextEncoding encoding() const { return reader_.encoding(); }

private:
    bool readRecord(CsvRecord& record);

    CsvReader reader_;
    CsvRecord header_;
    std::size_t width_ = 0;
};

struct CsvTable {
    CsvRecord header;
    std::vector<CsvRecord> rows;
};

// The whole table, or nothing with the reason in `status`.
std::optional<CsvTable> readCsvTable(const std::filesystem::path& path, const std::vector<std::string>& titles,
                                     CsvTableStatus* status = nullptr);

}    // namespace ordalis
