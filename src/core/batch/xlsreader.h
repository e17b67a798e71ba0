#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/batch/spreadsheetrows.h"

namespace ordalis {

class HelperProcess;
class XlsRowStreamReader;

// The helper program that reads .xls workbooks: the one set with
// setXlsReaderProgram(), else "ordalis-xls-reader" beside the running
// executable, else in ../libexec/ordalis/ from it (an installed program).
std::filesystem::path xlsReaderProgram();
// Sets the helper program for this process (tests); an empty path drops it.
void setXlsReaderProgram(const std::filesystem::path& program);

// The first worksheet of an Excel 97-2003 workbook (.xls). The workbook is
// read by the helper program (FreeXL in a process of its own, under resource
// limits) and its rows streamed to us; a helper that crashes, is stopped by
// a limit, stays silent past the time-out or sends anything malformed fails
// the file as damaged, and the program carries on.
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
    bool wasNumber(std::size_t i) const override;

private:
    bool open();

    std::filesystem::path path_;
    SpreadsheetLimits limits_;
    std::unique_ptr<HelperProcess> process_;
    std::unique_ptr<XlsRowStreamReader> stream_;
    std::size_t rows_ = 0;
    std::size_t columns_ = 0;
    std::string error_;
};

}    // namespace ordalis
