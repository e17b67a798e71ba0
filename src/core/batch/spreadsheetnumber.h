#pragma once

#include <string>
#include <string_view>

namespace ordalis {

// A spreadsheet number as the text a user expects in a cell: a whole number
// without ".0" (2.0 gives "2"), anything else in its shortest exact form.
std::string formatSpreadsheetNumber(double value);

// A number stored as text in a workbook ("2", "2.0", "1.5E3") in the same form;
// a text that is no number comes back unchanged.
std::string normaliseSpreadsheetNumber(std::string_view stored);

}    // namespace ordalis
