#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/batch/spreadsheetrows.h"

namespace ordalis {

// The first worksheet of an Excel 97-2003 workbook (.xls), read with FreeXL.
// Every row has the worksheet's column count; numbers come out as text
// (formatSpreadsheetNumber), dates as FreeXL writes them ("2024-05-01").
class XlsRows final : public SpreadsheetRows {
public:
    XlsRows(const std::filesystem::path& path, const SpreadsheetLimits& limits);
    ~XlsRows() override;
    XlsRows(const XlsRows&) = delete;
    XlsRows& operator=(const XlsRows&) = delete;

    bool next(std::vector<std::string>& cells) override;
    bool rewind() override;
    bool failed() const override { return !error_.empty(); }
    const std::string& error() const override { return error_; }
    std::optional<std::size_t> knownRowCount() const override { return rows_; }
    std::optional<std::size_t> knownColumnCount() const override { return columns_; }

private:
    const void* handle_ = nullptr;
    std::size_t rows_ = 0;
    std::size_t columns_ = 0;
    std::size_t row_ = 0;
    std::size_t maxCellBytes_ = 0;
    std::string error_;
};

}    // namespace ordalis
