#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ordalis {

// One kind of spreadsheet file seen as a stream of rows of cell texts. The
// first row is the header row. Readers hold as little of the file as their
// format allows.
class SpreadsheetRows {
public:
    virtual ~SpreadsheetRows() = default;

    // The next row's cells. False at the end or on a failure (failed()).
    virtual bool next(std::vector<std::string>& cells) = 0;

    // Back to the first row.
    virtual bool rewind() = 0;

    // Whether cell i of the row last handed out was written in double quotes.
    virtual bool wasQuoted(std::size_t i) const {
        (void)i;
        return false;
    }

    virtual bool failed() const = 0;
    // What went wrong, in English, for logs and the command line.
    virtual const std::string& error() const = 0;

    // Rows and columns when the format tells them without reading every row.
    virtual std::optional<std::size_t> knownRowCount() const { return std::nullopt; }
    virtual std::optional<std::size_t> knownColumnCount() const { return std::nullopt; }
};

// Limits against absurd or hostile workbooks; beyond them a file is refused.
struct SpreadsheetLimits {
    std::size_t maxRows = 1048576;    // the largest sheet a spreadsheet program makes
    std::size_t maxColumns = 16384;
    std::size_t maxCellBytes = std::size_t{1} << 20;             // one cell's text
    std::size_t maxSharedStringBytes = std::size_t{64} << 20;    // all shared texts together
    std::size_t maxPartBytes = std::size_t{256} << 20;           // one unpacked workbook part except the sheet
    std::size_t maxSheetBytes = std::size_t{2} << 30;            // the unpacked sheet, read piece by piece
};

}    // namespace ordalis
