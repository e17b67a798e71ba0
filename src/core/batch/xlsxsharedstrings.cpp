/*
 * Holds a workbook's shared texts as one concatenated string with an end offset for each entry,
 * and fills it by pulling through the shared-strings part. Each <si> collects the text of its <t>
 * elements, leaving out phonetic runs. The text is then unescaped and appended in order, so its
 * position is the index cells use. Any failure clears what was read and sets error.
 */
#include "core/batch/xlsxsharedstrings.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/batch/xmlpullscanner.h"
#include "core/batch/ziparchive.h"

namespace ordalis {

void XlsxSharedStrings::clear() {
    text_.clear();
    text_.shrink_to_fit();
    ends_.clear();
    ends_.shrink_to_fit();
}

// Entry i spans from the end of entry i-1 (or from 0) to ends_[i].
void XlsxSharedStrings::add(std::string_view text) {
    text_ += text;
    ends_.push_back(static_cast<Offset>(text_.size()));
}

// Called once reading ends, to give back the spare capacity left over from growing.
void XlsxSharedStrings::shrink() {
    text_.shrink_to_fit();
    ends_.shrink_to_fit();
}

bool readXlsxSharedStrings(ZipArchive& zip, std::string_view partName, const SpreadsheetLimits& limits,
                           XlsxSharedStrings& strings, std::string& error) {
    // Offsets are 32 bits wide: the cap never lets the texts grow past them.
    const std::size_t cap =
        std::min<std::size_t>(limits.maxSharedStringBytes, std::numeric_limits<std::uint32_t>::max());
    strings.clear();
    ZipArchive::Entry entry(zip, partName, limits.maxPartBytes);
    if (!entry.isOpen()) {
        error = "The file is not an Excel workbook, or it is damaged.";
        return false;
    }
    XmlPullScanner scanner([&entry](char* buffer, std::size_t size) { return entry.read(buffer, size); },
                           limits.maxCellBytes + 4096);
    std::string current;
    bool inItem = false;
    bool inText = false;
    int phonetic = 0;
    // Clears the partial list, so a failure leaves no half-read texts behind.
    const auto tooLarge = [&] {
        strings.clear();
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
                // Text counts only inside <t> within an item and outside phonetic runs; text
                // anywhere else is ignored.
                inText = inItem && phonetic == 0;
            }
            break;
        }
        case XmlPullScanner::Event::EndElement: {
            const std::string& name = scanner.name();
            if (name == "si" && inItem) {
                inItem = false;
                decodeSpreadsheetEscapes(current);
                // Each entry is charged its bytes plus one 4-byte offset against the cap.
                if (strings.bytes() + current.size() + sizeof(std::uint32_t) > cap) return tooLarge();
                strings.add(current);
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
        case XmlPullScanner::Event::End: strings.shrink(); return true;
        case XmlPullScanner::Event::Error:
            // A part over its byte limit reports as shared texts that are too large. The scanner's
            // own size failure reports as a cell that is too large, and anything else as damaged.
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
