#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace ordalis {

// Limits against absurd or hostile workbooks; beyond them a file is refused.
struct SpreadsheetLimits {
    std::size_t maxRows = 1048576;    // the largest sheet a spreadsheet program makes
    std::size_t maxColumns = 16384;
    std::size_t maxCellBytes = std::size_t{1} << 20;             // one cell's text
    std::size_t maxRowBytes = std::size_t{4} << 20;              // the texts of one row together
    std::size_t maxImportBytes = std::size_t{256} << 20;         // the texts of every row of one reading
    std::size_t maxSharedStringBytes = std::size_t{64} << 20;    // all shared texts together
    std::size_t maxPartBytes = std::size_t{256} << 20;           // one unpacked workbook part except the sheet
    std::size_t maxSheetBytes = std::size_t{2} << 30;            // the unpacked sheet, read piece by piece
    // How long the .xls reader helper may stay silent while a row is awaited.
    std::chrono::milliseconds xlsReaderTimeout{60000};
};

// The messages of a refused row or file, naming the limit ("... more than 4 MB of text.").
std::string rowTooLargeText(const SpreadsheetLimits& limits);
std::string importTooLargeText(const SpreadsheetLimits& limits);

}    // namespace ordalis
