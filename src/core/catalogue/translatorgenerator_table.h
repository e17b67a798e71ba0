#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/translatorgenerator.h"

namespace ordalis {

// The five fields of one table line, in file order: M7, no_sup_devs, range,
// WidgetType, CmdDisplay.
using TableFields = std::array<std::string, 5>;

// Splits a line at its first four commas; the fifth field ends at a fifth comma
// (the rest is dropped); missing fields are empty; each field is trimmed of
// surrounding white space (line ends included). A field that starts with a
// double quote and has a closing one is read as a quoted CSV field: commas
// inside it belong to it and "" stands for one quote. A field whose quote is
// never closed is read as plain text.
TableFields splitTableLine(std::string_view line);

// True for exactly the columns M7, no_sup_devs, range, WidgetType, CmdDisplay.
bool isTableHeader(const TableFields& fields);

// Reads the table at `file`. On Loaded, `rows` holds the data rows in table
// order (blank lines left out); otherwise `rows` is untouched. A UTF-8
// byte-order mark before the header is skipped; lines may end in CR LF.
TableStatus readParameterTable(const std::filesystem::path& file, std::vector<ResCsvDataInfo>& rows);

}    // namespace ordalis
