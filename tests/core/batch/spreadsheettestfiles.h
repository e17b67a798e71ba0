#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace ordalis::test {

// Writes a zip archive with the given entries (name, bytes), deflated.
void writeZip(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& entries);

// The parts of a minimal .xlsx package around one worksheet (and a second one
// after it, to see that the first is taken), written with writeZip.
struct XlsxParts {
    std::string sheet;            // the <sheetData> content
    std::string sharedStrings;    // the <sst> content; no part when empty
    std::string secondSheet = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>second</t></is></c></row>";
};
void writeXlsx(const std::filesystem::path& path, const XlsxParts& parts);

// A worksheet part around the given <sheetData> content.
std::string worksheetXml(const std::string& sheetData);

// True when /usr/bin/python3 can make .xls files (xlwt installed).
bool haveXlwt();

// Runs a Python script with /usr/bin/python3; `path` is passed as its first argument.
// The script gets `import xlwt` and `book = xlwt.Workbook()` ready; it ends with book.save(path).
bool writeXlsWithPython(const std::filesystem::path& path, const std::string& body);

}    // namespace ordalis::test
