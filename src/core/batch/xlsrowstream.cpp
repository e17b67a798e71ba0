/*
 * Encodes and decodes the frame stream that carries an .xls worksheet from the reader helper to
 * the caller. The helper builds a buffer with the append functions: a size frame, then for each
 * row an optional numbers frame and a row frame, then an end frame, or else a single failure
 * frame. XlsRowStreamReader pulls bytes through its Source: start() runs once, then next() is
 * called row by row. Every frame is checked against the size frame and the limits before its
 * payload is read, and the first failure is kept as the error text.
 */
#include "core/batch/xlsrowstream.h"

#include <cstring>

namespace ordalis {

namespace {

// One type byte followed by a 4-byte length.
constexpr std::size_t kFrameHeader = 5;

// Writes the value little-endian, low byte first: 300 (0x12C) becomes 2C 01 00 00.
void appendNumber(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// The inverse of appendNumber: it reads the four bytes from the highest down, so 2C 01 00 00 gives
// 300. The unsigned char cast stops bytes above 0x7F from sign-extending.
std::uint32_t numberAt(const char* bytes) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

void appendFrame(std::string& out, char type, std::uint32_t length) {
    out += type;
    appendNumber(out, length);
}

}    // namespace

// Damaged, and any value outside the enumeration, leave the switch and get the damaged text.
const char* xlsFailureText(XlsFailure failure) {
    switch (failure) {
    case XlsFailure::CannotOpen: return "The file cannot be opened.";
    case XlsFailure::Password: return "The workbook is protected by a password.";
    case XlsFailure::NoWorksheet: return "The workbook has no worksheet.";
    case XlsFailure::TooLarge: return "The worksheet is too large.";
    case XlsFailure::CellTooLarge: return "A cell of the worksheet is too large.";
    case XlsFailure::RowTooLarge: return "A row of the worksheet is too large.";
    case XlsFailure::Damaged: break;
    }
    return "The file is not an Excel workbook, or it is damaged.";
}

// The payload is always 8 bytes: rows, then columns.
void appendXlsSize(std::string& out, std::uint32_t rows, std::uint32_t columns) {
    appendFrame(out, 'S', 8);
    appendNumber(out, rows);
    appendNumber(out, columns);
}

// The frame length counts a 4-byte length per cell plus the cell's bytes: cells "ab" and "" give
// 4+2+4+0 = 10.
void appendXlsRow(std::string& out, const std::vector<std::string>& cells) {
    std::size_t length = 0;
    for (const auto& cell : cells) length += 4 + cell.size();
    appendFrame(out, 'R', static_cast<std::uint32_t>(length));
    for (const auto& cell : cells) {
        appendNumber(out, static_cast<std::uint32_t>(cell.size()));
        out += cell;
    }
}

// A row without number cells gets no frame at all, because the reader rejects an empty numbers
// frame.
void appendXlsNumbers(std::string& out, const std::vector<std::uint32_t>& columns) {
    if (columns.empty()) return;
    appendFrame(out, 'N', static_cast<std::uint32_t>(4 * columns.size()));
    for (const std::uint32_t column : columns) appendNumber(out, column);
}

void appendXlsFailure(std::string& out, XlsFailure failure) {
    appendFrame(out, 'F', 1);
    out += static_cast<char>(failure);
}

void appendXlsEnd(std::string& out) { appendFrame(out, 'E', 0); }

XlsRowStreamReader::XlsRowStreamReader(Source source, const SpreadsheetLimits& limits)
    : source_(std::move(source)), limits_(limits) {}

// A row that is too large gets a text built from the limits; every other code gets its fixed text.
bool XlsRowStreamReader::fail(XlsFailure failure) {
    return fail(failure == XlsFailure::RowTooLarge ? rowTooLargeText(limits_) : xlsFailureText(failure));
}

// Only the first error is kept, so a caller's later fail(Damaged) after a nested failure does not
// replace the more precise text. The row buffer is released at once.
bool XlsRowStreamReader::fail(std::string text) {
    if (error_.empty()) error_ = std::move(text);
    payload_.clear();
    payload_.shrink_to_fit();
    return false;
}

// Loops until exactly size bytes have arrived. End of stream (0), a source failure (negative) or a
// count above what was asked all return false, and callers turn that into the damaged error.
bool XlsRowStreamReader::fill(char* buffer, std::size_t size) {
    while (size > 0) {
        const std::ptrdiff_t got = source_(buffer, size);
        if (got <= 0 || static_cast<std::size_t>(got) > size) return false;
        buffer += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool XlsRowStreamReader::readFrame(char& type, std::uint32_t& length) {
    char header[kFrameHeader];
    if (!fill(header, sizeof header)) return false;
    type = header[0];
    length = numberAt(header + 1);
    return true;
}

// A failure frame carries exactly one byte. Codes 1 to 7 are passed on; 0 or anything above 7
// becomes Damaged. The result is always false.
bool XlsRowStreamReader::readFailure(std::uint32_t length) {
    char code = 0;
    if (length != 1 || !fill(&code, 1)) return fail(XlsFailure::Damaged);
    const auto failure = static_cast<XlsFailure>(static_cast<unsigned char>(code));
    const bool known = failure >= XlsFailure::CannotOpen && failure <= XlsFailure::RowTooLarge;
    return fail(known ? failure : XlsFailure::Damaged);
}

// Marks columns in numbers_, which next() has already sized to columns_ and zeroed. With 3
// columns, indexes 0 and 2 (length 8) are accepted; the order 2 then 0, a repeated index or an
// index of 3 fails as damaged.
bool XlsRowStreamReader::readNumbers(std::uint32_t length) {
    // At most one index per column, each in the row and above the one before.
    if (length == 0 || length % 4 != 0 || length / 4 > columns_) return fail(XlsFailure::Damaged);
    char index[4];
    std::size_t previous = 0;
    for (std::uint32_t i = 0; i < length / 4; ++i) {
        if (!fill(index, sizeof index)) return fail(XlsFailure::Damaged);
        const std::size_t column = numberAt(index);
        if (column >= columns_ || (i > 0 && column <= previous)) return fail(XlsFailure::Damaged);
        numbers_[column] = 1;
        previous = column;
    }
    return true;
}

// Must run once before next(): it sets rows_ and columns_, which bound every later frame. A stream
// that opens with a failure frame fails here with that failure's text.
bool XlsRowStreamReader::start() {
    char magic[kXlsStreamMagic.size()];
    if (!fill(magic, sizeof magic) || std::string_view(magic, sizeof magic) != kXlsStreamMagic) {
        return fail(XlsFailure::Damaged);
    }
    char type = 0;
    std::uint32_t length = 0;
    if (!readFrame(type, length)) return fail(XlsFailure::Damaged);
    if (type == 'F') return readFailure(length);
    char size[8];
    if (type != 'S' || length != sizeof size || !fill(size, sizeof size)) return fail(XlsFailure::Damaged);
    rows_ = numberAt(size);
    columns_ = numberAt(size + 4);
    // Sizes above the limits are refused before anything is allocated for rows.
    if (rows_ > limits_.maxRows || columns_ > limits_.maxColumns) return fail(XlsFailure::Damaged);
    return true;
}

// Each call consumes one row frame, with or without a numbers frame before it. After the end frame
// or a failure it keeps returning false without reading.
bool XlsRowStreamReader::next(std::vector<std::string>& cells) {
    if (failed() || ended_) return false;
    char type = 0;
    std::uint32_t length = 0;
    if (!readFrame(type, length)) return fail(XlsFailure::Damaged);
    // Reset on every call, so wasNumber only describes the row being read.
    numbers_.assign(columns_, 0);
    if (type == 'N') {
        // The number cells of the row frame that must follow.
        if (!readNumbers(length) || !readFrame(type, length)) return fail(XlsFailure::Damaged);
        if (type != 'R') return fail(XlsFailure::Damaged);
    }
    if (type == 'E') {
        // The last frame: the stream must end right here, after every row.
        char extra = 0;
        // The end is accepted only when exactly the announced number of rows came before it and
        // one more read from the source yields 0. Trailing bytes or a source error fail the
        // stream.
        if (length != 0 || rowsRead_ != rows_ || source_(&extra, 1) != 0) return fail(XlsFailure::Damaged);
        ended_ = true;
        return false;
    }
    if (type == 'F') return readFailure(length);
    // A row frame beyond the announced row count is damaged.
    if (type != 'R' || rowsRead_ >= rows_) return fail(XlsFailure::Damaged);
    // The payload must hold a 4-byte length for each column; the rest is cell bytes. For 2 columns
    // and a 10-byte payload, 8 bytes are lengths and 2 are text.
    const std::size_t lengths = 4 * columns_;
    if (length < lengths) return fail(XlsFailure::Damaged);
    // The helper refuses a row beyond the limit itself: a longer frame is no row of it.
    if (length - lengths > limits_.maxRowBytes) return fail(XlsFailure::Damaged);
    payload_.resize(length);
    if (!fill(payload_.data(), length)) return fail(XlsFailure::Damaged);

    cells.resize(columns_);
    std::size_t at = 0;
    for (std::size_t column = 0; column < columns_; ++column) {
        // Each length is checked against the bytes left before it is used, so a length that
        // overstates cannot read past the payload.
        if (length - at < 4) return fail(XlsFailure::Damaged);
        const std::size_t size = numberAt(payload_.data() + at);
        at += 4;
        if (size > length - at) return fail(XlsFailure::Damaged);
        if (size > limits_.maxCellBytes) return fail(XlsFailure::CellTooLarge);
        cells[column].assign(payload_.data() + at, size);
        at += size;
    }
    // Leftover bytes mean the row did not hold exactly columns_ cells.
    if (at != length) return fail(XlsFailure::Damaged);
    ++rowsRead_;
    return true;
}

}    // namespace ordalis
