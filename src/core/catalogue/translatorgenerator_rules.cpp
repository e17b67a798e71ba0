/*
 * Text rules for turning table fields into document values: choices from a CmdDisplay text, an
 * item's no_sup_devs list from the support field, and range parts taken one at a time. The helpers
 * work on string_views into the caller's text, and strings are built only for the results.
 */
#include "core/catalogue/translatorgenerator_rules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace ordalis {

namespace {

// A plain decimal number that fits a signed 32-bit value: digits only, no
// leading zero unless it is "0".
bool isChoiceValue(std::string_view text) {
    // Any text of at most ten digits fits in int64, so the loop below cannot overflow:
    // "2147483647" passes and "2147483648" fails.
    if (text.empty() || text.size() > 10) return false;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    if (text.size() > 1 && text.front() == '0') return false;
    std::int64_t value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return value <= std::numeric_limits<std::int32_t>::max();
}

std::string_view trimmedView(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> splitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // Every text yields at least one part, and empty parts are kept: "" gives one empty part,
        // and "a//b" gives "a", "", "b".
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// The text after the two-character prefix "Y(" / "N(", up to the last ")".
std::string_view insideParentheses(std::string_view text) {
    // The caller has already checked the "Y(" or "N(" prefix. Without a ")", everything after the
    // prefix is kept.
    text.remove_prefix(2);
    const std::size_t close = text.rfind(')');
    return close == std::string_view::npos ? text : text.substr(0, close);
}

std::string slashesToCommas(std::string_view text) {
    std::string result(text);
    std::replace(result.begin(), result.end(), '/', ',');
    return result;
}

}    // namespace

std::vector<GeneratedChoice> parseChoices(std::string_view cmdDisplay) {
    std::vector<GeneratedChoice> choices;
    std::string_view rest = cmdDisplay;
    int position = 0;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        const std::string_view part = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);

        const std::size_t colon = part.find(':');
        if (colon != std::string_view::npos && isChoiceValue(part.substr(0, colon))) {
            choices.push_back({std::string(part.substr(0, colon)), std::string(part.substr(colon + 1))});
        } else {
            // The position counts every part, explicit or not: "Off;5:Fast;Auto" gives 0 Off, 5
            // Fast and 2 Auto. An empty middle part is kept as an empty choice.
            choices.push_back({std::to_string(position), std::string(part)});
        }
        ++position;
    }
    return choices;
}

std::string supportList(std::string_view noSupDevs, std::string_view phoneTypes) {
    // The N list is used as written, spaces included; only "/" becomes ",".
    if (noSupDevs.starts_with("N(")) return slashesToCommas(insideParentheses(noSupDevs));
    if (!noSupDevs.starts_with("Y(")) return {};

    std::vector<std::string_view> supporting;
    for (std::string_view name : splitAt(insideParentheses(noSupDevs), '/')) {
        name = trimmedView(name);
        if (!name.empty()) supporting.push_back(name);
    }
    std::string result;
    bool first = true;
    if (phoneTypes.empty()) return result;
    for (std::string_view type : splitAt(phoneTypes, '/')) {
        const std::string_view name = trimmedView(type);
        // Phone types are compared trimmed but written untrimmed. With phone types "T1/T2/T3",
        // "Y(T2)" gives "T1,T3".
        if (!name.empty() && std::find(supporting.begin(), supporting.end(), name) != supporting.end()) continue;
        if (!first) result += ',';
        result += type;
        first = false;
    }
    return result;
}

std::string takeRangePart(std::string& range) {
    const std::size_t semicolon = range.find(';');
    std::string part;
    if (semicolon == std::string::npos) {
        part = std::move(range);
        // The moved-from string is cleared, so later calls see an empty text and return "".
        range.clear();
    } else {
        part = range.substr(0, semicolon);
        range.erase(0, semicolon + 1);
    }
    return part;
}

}    // namespace ordalis
