// The .xlsx reader, through SpreadsheetFile (counts, a second pass, a row by number).
#include "core/batch/spreadsheetfile.h"
#include "fuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ordalis::SpreadsheetLimits limits;
    limits.maxImportBytes = std::size_t{16} << 20;
    ordalis::SpreadsheetFile file(ordalis::fuzz::fuzzFile("in.xlsx", data, size), limits);
    std::vector<std::string> cells;
    while (file.nextRow(cells)) {}
    file.rowCount();
    file.columnCount();
    file.readRow(2, cells);
    return 0;
}
