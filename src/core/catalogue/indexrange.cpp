/*
 * Parses the index range texts of the catalogue: SplitRange cuts a text at its first dash, trims
 * spaces off both halves and reads each half with the shared decimal reader.
 */
#include "core/catalogue/indexrange.h"

#include <string>

#include "core/catalogue/translatorattributes.h"

namespace ordalis {

namespace {

std::string_view trimSpaces(std::string_view text) {
    // Only the space character is trimmed; tabs stay part of the number text.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

int readInteger(std::string_view text) {
    const std::string copy(text);    // strtol needs a terminated string
    return translatorxml::decimalInteger(copy.c_str());
}

}    // namespace

std::optional<IndexRange> SplitRange(std::string_view range) {
    if (range == "-1") return std::nullopt;
    const auto dash = range.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    // Spaces around either number are allowed: " 1 - 16 " gives first 1 and last 16.
    return IndexRange{readInteger(trimSpaces(range.substr(0, dash))), readInteger(trimSpaces(range.substr(dash + 1)))};
}

}    // namespace ordalis
