#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/batch/csvtext.h"
#include "core/batch/spreadsheetrows.h"

namespace ordalis {

// Opens a device list file and hands out its rows as lists of cell texts,
// row 1 being the header row (the field names).
//
// - Text files (anything but .xls/.xlsx): comma-separated records read by
//   CsvReader; the cells of a row are its fields, quoted fields unquoted, in
//   UTF-8 whatever the file's encoding (UTF-8 or GB18030).
// - ".xls": the first worksheet, read with FreeXL; every cell as text.
// - ".xlsx": the first worksheet, streamed from the package; every cell as text.
//
// Rows are read on demand, in order, so a large file is never held whole
// (an .xls is held by FreeXL). Asking for an earlier row reads the file again
// from the start. A file that cannot be opened, or fails part-way, sets
// failed(); rows read before a failure must not be trusted as the whole file.
// A row whose texts together exceed limits.maxRowBytes, or a reading of the
// file beyond limits.maxImportBytes, fails it too.
class SpreadsheetFile final {
public:
    enum class Kind { Text, Xls, Xlsx };

    // The kind by the path's extension, without regard to case.
    static Kind kindOf(const std::filesystem::path& path);

    explicit SpreadsheetFile(const std::filesystem::path& path, const SpreadsheetLimits& limits = {});
    ~SpreadsheetFile();
    SpreadsheetFile(const SpreadsheetFile&) = delete;
    SpreadsheetFile& operator=(const SpreadsheetFile&) = delete;

    Kind kind() const { return kind_; }
    const std::filesystem::path& path() const { return path_; }

    // The cells of row 1; empty for an empty file.
    const std::vector<std::string>& fieldNames() const { return header_; }

    // Fills `cells` with row `rowNumber` (1-based; 0 means the current row);
    // the current row becomes the next one. False past the last row or on a
    // failure (then failed() is true).
    bool readRow(std::size_t rowNumber, std::vector<std::string>& cells);
    bool nextRow(std::vector<std::string>& cells) { return readRow(0, cells); }
    std::size_t currentRow() const { return current_; }
    // Whether cell i of the row last read from the file was in double quotes.
    bool wasQuoted(std::size_t i) const { return rows_->wasQuoted(i); }
    // Whether cell i of the row last read from the file was a workbook's number cell.
    bool wasNumber(std::size_t i) const { return rows_ && rows_->wasNumber(i); }

    // Rows (header included) and the largest number of cells in a row. Known
    // at once for .xls; otherwise counted by one pass over the file, once.
    std::size_t rowCount();
    std::size_t columnCount();

    bool failed() const { return failed_; }
    // "Error in opening file\n", "Error reading row\n" or "Desired row is
    // greater than total number of rows in spreadsheet\n".
    const std::string& lastError() const { return lastError_; }
    // Why, in English ("The workbook is protected by a password."); empty for
    // a row number past the end.
    const std::string& errorDetail() const { return detail_; }

    // The encoding a text file is read in.
    std::optional<TextEncoding> textEncoding() const { return encoding_; }

private:
    bool readNext(std::vector<std::string>& cells);
    bool restart();
    void countRows();

    std::filesystem::path path_;
    Kind kind_;
    SpreadsheetLimits limits_;
    std::unique_ptr<SpreadsheetRows> rows_;
    std::vector<std::string> header_;
    std::vector<std::string> scratch_;
    std::size_t consumed_ = 0;     // rows taken from the reader so far
    std::size_t passBytes_ = 0;    // their text, for the limit of one reading
    std::size_t current_ = 1;
    bool reachedEnd_ = false;
    std::optional<std::size_t> rowCount_;
    std::optional<std::size_t> columnCount_;
    std::optional<TextEncoding> encoding_;
    bool failed_ = false;
    std::string lastError_;
    std::string detail_;
};

}    // namespace ordalis
