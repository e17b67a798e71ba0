#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ordalis {

class ZipArchive;

// Where the parts an .xlsx reader needs lie inside the package.
struct XlsxParts {
    std::string sheet;            // the first worksheet, e.g. "xl/worksheets/sheet1.xml"
    std::string sharedStrings;    // empty when the workbook has no shared texts
};

// Follows the package relationships to the workbook and from it to its first
// worksheet (in the workbook's sheet order; chart sheets are passed over) and
// to its shared texts. False with `error` set when the package holds no
// workbook or no worksheet.
bool locateXlsxParts(ZipArchive& zip, std::size_t maxPartBytes, XlsxParts& parts, std::string& error);

// A relationship target resolved against the folder of its source part;
// "/..." targets are taken from the package root.
std::string resolvePartName(std::string_view sourceFolder, std::string_view target);

}    // namespace ordalis
