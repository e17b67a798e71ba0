#include "core/batch/xlsxsharedstrings.h"

#include "core/batch/xmlpullscanner.h"
#include "core/batch/ziparchive.h"

namespace ordalis {

namespace {

constexpr std::size_t kEntryOverhead = sizeof(std::string);

}    // namespace

bool readXlsxSharedStrings(ZipArchive& zip, std::string_view partName, const SpreadsheetLimits& limits,
                           std::vector<std::string>& strings, std::string& error) {
    strings.clear();
    ZipArchive::Entry entry(zip, partName, limits.maxPartBytes);
    if (!entry.isOpen()) {
        error = "The file is not an Excel workbook, or it is damaged.";
        return false;
    }
    XmlPullScanner scanner([&entry](char* buffer, std::size_t size) { return entry.read(buffer, size); },
                           limits.maxCellBytes + 4096);
    std::size_t total = 0;
    std::string current;
    bool inItem = false;
    bool inText = false;
    int phonetic = 0;
    const auto tooLarge = [&] {
        strings.clear();
        strings.shrink_to_fit();
        error = "The workbook's shared texts are too large.";
        return false;
    };
    for (;;) {
        switch (scanner.next()) {
        case XmlPullScanner::Event::StartElement: {
            const std::string& name = scanner.name();
            if (name == "si") {
                inItem = true;
                current.clear();
            } else if (name == "rPh") {
                ++phonetic;
            } else if (name == "t") {
                inText = inItem && phonetic == 0;
            }
            break;
        }
        case XmlPullScanner::Event::EndElement: {
            const std::string& name = scanner.name();
            if (name == "si" && inItem) {
                inItem = false;
                decodeSpreadsheetEscapes(current);
                total += current.size() + kEntryOverhead;
                if (total > limits.maxSharedStringBytes) return tooLarge();
                strings.push_back(current);
            } else if (name == "rPh") {
                if (phonetic > 0) --phonetic;
            } else if (name == "t") {
                inText = false;
            }
            break;
        }
        case XmlPullScanner::Event::Text:
            if (inText) {
                current += scanner.text();
                if (current.size() > limits.maxCellBytes) {
                    strings.clear();
                    error = "A cell of the worksheet is too large.";
                    return false;
                }
            }
            break;
        case XmlPullScanner::Event::End: return true;
        case XmlPullScanner::Event::Error:
            if (entry.tooLarge()) return tooLarge();
            strings.clear();
            error = scanner.failure() == XmlPullScanner::Failure::TooLarge
                        ? "A cell of the worksheet is too large."
                        : "The file is not an Excel workbook, or it is damaged.";
            return false;
        }
    }
}

}    // namespace ordalis
