#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/batch/spreadsheetrows.h"
#include "core/batch/xlsxsharedstrings.h"
#include "core/batch/ziparchive.h"

namespace ordalis {

class XmlPullScanner;

// The first worksheet of an Office Open XML workbook (.xlsx), streamed row by
// row from the package: only the shared texts are held in memory.
//
// Cells keep their position by their reference: a row that skips cells gets
// empty texts in between, a skipped row comes out as an empty row. Every row
// is at least as wide as the first (header) row. Shared and inline strings
// come out as written; numbers as formatSpreadsheetNumber prints them
// ("2.0" gives "2"); booleans as TRUE/FALSE.
class XlsxRows final : public SpreadsheetRows {
public:
    XlsxRows(const std::filesystem::path& path, const SpreadsheetLimits& limits);
    ~XlsxRows() override;
    XlsxRows(const XlsxRows&) = delete;
    XlsxRows& operator=(const XlsxRows&) = delete;

    bool next(std::vector<std::string>& cells) override;
    bool rewind() override;
    bool failed() const override { return !error_.empty(); }
    const std::string& error() const override { return error_; }
    bool wasNumber(std::size_t i) const override { return i < numbers_.size() && numbers_[i] != 0; }

private:
    bool startSheet();
    bool parseRow();
    bool finishCell(std::size_t column, std::string_view type, bool inlineText);
    bool scannerFailed();

    SpreadsheetLimits limits_;
    ZipArchive zip_;
    std::string sheetPart_;
    XlsxSharedStrings shared_;
    std::unique_ptr<ZipArchive::Entry> entry_;
    std::unique_ptr<XmlPullScanner> scanner_;
    std::vector<std::string> row_;    // the parsed row waiting for its turn
    std::vector<char> rowNumbers_;    // its number cells (1 at their positions)
    std::vector<char> numbers_;       // the number cells of the row last handed out
    std::string value_;
    std::size_t rowNumber_ = 0;    // 1-based number of the parsed row
    std::size_t emitted_ = 0;      // rows handed out
    std::size_t width_ = 0;        // width of the header row
    std::size_t rowBytes_ = 0;     // the texts of the parsed row so far
    bool haveRow_ = false;
    bool sheetDone_ = false;
    bool opened_ = false;
    std::string error_;
};

}    // namespace ordalis
