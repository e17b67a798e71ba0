/*
 * Builds the English messages for a row or file refused by SpreadsheetLimits, naming the limit in
 * the largest unit that divides it exactly.
 */
#include "core/batch/spreadsheetlimits.h"

namespace ordalis {

namespace {

// A byte count as a person reads it: "4 MB", "512 KB", "100 bytes".
std::string sizeText(std::size_t bytes) {
    constexpr std::size_t kKilo = 1024;
    // Only an exact multiple takes the larger unit: 4194304 gives "4 MB", while 1536 gives "1536
    // bytes".
    if (bytes >= kKilo * kKilo && bytes % (kKilo * kKilo) == 0) return std::to_string(bytes / (kKilo * kKilo)) + " MB";
    if (bytes >= kKilo && bytes % kKilo == 0) return std::to_string(bytes / kKilo) + " KB";
    return std::to_string(bytes) + " bytes";
}

}    // namespace

std::string rowTooLargeText(const SpreadsheetLimits& limits) {
    return "A row of the file holds more than " + sizeText(limits.maxRowBytes) + " of text.";
}

std::string importTooLargeText(const SpreadsheetLimits& limits) {
    return "The file holds more than " + sizeText(limits.maxImportBytes) + " of text.";
}

}    // namespace ordalis
