// ordalis-xls-reader <workbook> <max rows> <max columns> <max cell bytes> <max row bytes>
//
// Reads the first worksheet of an Excel 97-2003 workbook with FreeXL and
// writes it to standard output as a row stream (core/batch/xlsrowstream.h).
// The program runs it in a process of its own under resource limits, because
// FreeXL is not safe with damaged or hostile workbooks: whatever happens in
// here, the program only sees a stream that ends early.

#include <freexl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/batch/spreadsheetnumber.h"
#include "core/batch/xlsrowstream.h"

namespace {

using ordalis::XlsFailure;

// Everything buffered so far to standard output; ends the program when the
// caller has gone.
void flush(std::string& out) {
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t written = ::write(STDOUT_FILENO, out.data() + done, out.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) ::_exit(1);
        done += static_cast<std::size_t>(written);
    }
    out.clear();
}

bool parseSize(std::string_view text, std::size_t& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

class Workbook {
public:
    ~Workbook() {
        if (handle_) freexl_close(handle_);
    }
    const void* handle_ = nullptr;
};

// The cell's text as the caller expects it, numbers as a user reads them.
std::string cellText(const FreeXL_CellValue& value) {
    switch (value.type) {
    case FREEXL_CELL_INT: return std::to_string(value.value.int_value);
    case FREEXL_CELL_DOUBLE: return ordalis::formatSpreadsheetNumber(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: return value.value.text_value ? value.value.text_value : "";
    default: return {};
    }
}

int fail(std::string& out, XlsFailure failure) {
    ordalis::appendXlsFailure(out, failure);
    flush(out);
    return 0;
}

}    // namespace

int main(int argc, char** argv) {
    std::size_t maxRows = 0, maxColumns = 0, maxCellBytes = 0, maxRowBytes = 0;
    if (argc != 6 || !parseSize(argv[2], maxRows) || !parseSize(argv[3], maxColumns) ||
        !parseSize(argv[4], maxCellBytes) || !parseSize(argv[5], maxRowBytes)) {
        std::fputs("usage: ordalis-xls-reader <workbook> <max rows> <max columns> <max cell bytes> <max row bytes>\n",
                   stderr);
        return 2;
    }
    std::string out(ordalis::kXlsStreamMagic);

    Workbook book;
    const int opened = freexl_open(argv[1], &book.handle_);
    if (opened != FREEXL_OK) {
        return fail(out, opened == FREEXL_FILE_NOT_FOUND ? XlsFailure::CannotOpen : XlsFailure::Damaged);
    }
    unsigned int password = 0;
    if (freexl_get_info(book.handle_, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
        password == FREEXL_BIFF_OBFUSCATED) {
        return fail(out, XlsFailure::Password);
    }
    unsigned int sheets = 0;
    if (freexl_get_info(book.handle_, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0 ||
        freexl_select_active_worksheet(book.handle_, 0) != FREEXL_OK) {
        return fail(out, XlsFailure::NoWorksheet);
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(book.handle_, &rows, &columns) != FREEXL_OK) {
        return fail(out, XlsFailure::Damaged);
    }
    if (rows > maxRows || columns > maxColumns) return fail(out, XlsFailure::TooLarge);
    ordalis::appendXlsSize(out, rows, columns);

    std::vector<std::string> cells(columns);
    std::vector<std::uint32_t> numbers;
    for (unsigned int row = 0; row < rows; ++row) {
        std::size_t rowBytes = 0;
        numbers.clear();
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(book.handle_, row, column, &value) != FREEXL_OK) {
                return fail(out, XlsFailure::Damaged);
            }
            cells[column] = cellText(value);
            if (value.type == FREEXL_CELL_INT || value.type == FREEXL_CELL_DOUBLE) numbers.push_back(column);
            if (cells[column].size() > maxCellBytes) return fail(out, XlsFailure::CellTooLarge);
            rowBytes += cells[column].size();
            if (rowBytes > maxRowBytes) return fail(out, XlsFailure::RowTooLarge);
        }
        ordalis::appendXlsNumbers(out, numbers);
        ordalis::appendXlsRow(out, cells);
        if (out.size() >= 64 * 1024) flush(out);
    }
    ordalis::appendXlsEnd(out);
    flush(out);
    return 0;
}
