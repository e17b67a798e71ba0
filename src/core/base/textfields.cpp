/*
 * Fills the "{name}" marks of a text with values looked up by name and copies everything else
 * unchanged. An unclosed "{" is copied as it stands, as is the rest of the text after it. Inserted
 * values are not scanned again.
 */
#include "core/base/textfields.h"

#include <algorithm>

namespace ordalis {

std::string fillFields(std::string_view text, TextFields fields) {
    std::string result;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        // For example, "a {x" has no "}", so the loop stops and "{x" is copied as it stands. With
        // duplicate names the first pair wins, and "{a{b}" looks up the name "a{b".
        if (close == std::string_view::npos) break;
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto field = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == name; });
        result += text.substr(at, open - at);
        result += field != fields.end() ? field->second : text.substr(open, close - open + 1);
        at = close + 1;
    }
    if (at < text.size()) result += text.substr(at);
    return result;
}

}    // namespace ordalis
