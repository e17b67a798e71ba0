#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/batch/spreadsheetlimits.h"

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
    // Whether cell i of the row last handed out held a number (a workbook's
    // number cell, handed out as text).
    virtual bool wasNumber(std::size_t i) const {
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

}    // namespace ordalis
