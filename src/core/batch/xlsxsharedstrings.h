#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/batch/spreadsheetrows.h"

namespace ordalis {

class ZipArchive;

// Reads the shared texts of an .xlsx workbook, in order. Rich-text runs are
// joined; phonetic guides are left out. The texts together (counting a fixed
// overhead per entry) must stay within limits.maxSharedStringBytes and the
// unpacked part within limits.maxPartBytes; beyond that the workbook is
// refused. False with `error` set on any failure.
bool readXlsxSharedStrings(ZipArchive& zip, std::string_view partName, const SpreadsheetLimits& limits,
                           std::vector<std::string>& strings, std::string& error);

}    // namespace ordalis
