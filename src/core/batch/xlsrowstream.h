#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/batch/spreadsheetrows.h"

namespace ordalis {

// The rows of an .xls worksheet as the reader helper (ordalis-xls-reader)
// sends them over its pipe: the four bytes "OXR1", then frames of a type
// byte, a 4-byte little-endian payload length and the payload:
//   'S' size:    rows and columns, 4 bytes each (little-endian)
//   'N' numbers: before a row frame: the 4-byte column indexes of the row's
//                cells that held numbers (in rising order)
//   'R' row:     one entry per column: a 4-byte length and the cell's bytes
//   'F' failure: one byte, an XlsFailure
//   'E' end:     no payload, after the last row
// A stream is a size frame followed by its rows and an end frame, or a
// failure frame alone.
enum class XlsFailure : std::uint8_t {
    CannotOpen = 1,
    Damaged = 2,
    Password = 3,
    NoWorksheet = 4,
    TooLarge = 5,
    CellTooLarge = 6,
    RowTooLarge = 7,
};

inline constexpr std::string_view kXlsStreamMagic = "OXR1";

// The English text of a failure; the "damaged" text for a code it does not know.
const char* xlsFailureText(XlsFailure failure);

// Frames appended to a byte buffer (the helper's side).
void appendXlsSize(std::string& out, std::uint32_t rows, std::uint32_t columns);
void appendXlsRow(std::string& out, const std::vector<std::string>& cells);
// The number cells of the row that follows; nothing when there are none.
void appendXlsNumbers(std::string& out, const std::vector<std::uint32_t>& columns);
void appendXlsFailure(std::string& out, XlsFailure failure);
void appendXlsEnd(std::string& out);

// Reads a row stream (the caller's side). Nothing the stream says is
// trusted: sizes beyond the limits, a row of the wrong width, an unknown
// frame, a stream cut short or bytes after the end make it fail with the
// "damaged" text, before anything is allocated for them.
class XlsRowStreamReader final {
public:
    // Fills up to `size` bytes; the number read, 0 at the end of the stream,
    // -1 when the source failed (closed, timed out).
    using Source = std::function<std::ptrdiff_t(char* buffer, std::size_t size)>;

    XlsRowStreamReader(Source source, const SpreadsheetLimits& limits);

    // Reads the magic and the size (or failure) frame. False on a failure.
    bool start();
    std::size_t rows() const { return rows_; }
    std::size_t columns() const { return columns_; }

    // The next row; false after the last one or on a failure.
    bool next(std::vector<std::string>& cells);
    // Whether cell i of the row last read held a number.
    bool wasNumber(std::size_t i) const { return i < numbers_.size() && numbers_[i] != 0; }

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

private:
    bool fill(char* buffer, std::size_t size);
    bool readFrame(char& type, std::uint32_t& length);
    bool readFailure(std::uint32_t length);
    bool readNumbers(std::uint32_t length);
    bool fail(XlsFailure failure);
    bool fail(std::string text);

    Source source_;
    SpreadsheetLimits limits_;
    std::string payload_;
    std::vector<char> numbers_;    // 1 at the number cells of the row last read
    std::size_t rows_ = 0;
    std::size_t columns_ = 0;
    std::size_t rowsRead_ = 0;
    bool ended_ = false;
    std::string error_;
};

}    // namespace ordalis
