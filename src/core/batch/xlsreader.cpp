#include "core/batch/xlsreader.h"

#include <freexl.h>

#include "core/batch/spreadsheetnumber.h"

namespace ordalis {

XlsRows::XlsRows(const std::filesystem::path& path, const SpreadsheetLimits& limits)
    : maxCellBytes_(limits.maxCellBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error_ = "The file cannot be opened.";
        return;
    }
    const int opened = freexl_open(path.string().c_str(), &handle_);
    if (opened != FREEXL_OK) {
        error_ = opened == FREEXL_FILE_NOT_FOUND ? "The file cannot be opened."
                                                 : "The file is not an Excel workbook, or it is damaged.";
        return;
    }
    unsigned int password = 0;
    if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK && password == FREEXL_BIFF_OBFUSCATED) {
        error_ = "The workbook is protected by a password.";
        return;
    }
    unsigned int sheets = 0;
    if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0 ||
        freexl_select_active_worksheet(handle_, 0) != FREEXL_OK) {
        error_ = "The workbook has no worksheet.";
        return;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK) {
        error_ = "The file is not an Excel workbook, or it is damaged.";
        return;
    }
    if (rows > limits.maxRows || columns > limits.maxColumns) {
        error_ = "The worksheet is too large.";
        return;
    }
    rows_ = rows;
    columns_ = columns;
}

XlsRows::~XlsRows() {
    if (handle_) freexl_close(handle_);
}

bool XlsRows::rewind() {
    if (!handle_ || failed()) return false;
    row_ = 0;
    return true;
}

bool XlsRows::next(std::vector<std::string>& cells) {
    if (!handle_ || failed() || row_ >= rows_) return false;
    cells.resize(columns_);
    for (std::size_t column = 0; column < columns_; ++column) {
        FreeXL_CellValue value;
        if (freexl_get_cell_value(handle_, static_cast<unsigned int>(row_), static_cast<unsigned short>(column),
                                  &value) != FREEXL_OK) {
            error_ = "The workbook is damaged.";
            return false;
        }
        std::string& cell = cells[column];
        switch (value.type) {
        case FREEXL_CELL_INT: cell = std::to_string(value.value.int_value); break;
        case FREEXL_CELL_DOUBLE: cell = formatSpreadsheetNumber(value.value.double_value); break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME: cell = value.value.text_value ? value.value.text_value : ""; break;
        default: cell.clear(); break;
        }
        if (cell.size() > maxCellBytes_) {
            error_ = "A cell of the worksheet is too large.";
            return false;
        }
    }
    ++row_;
    return true;
}

}    // namespace ordalis
