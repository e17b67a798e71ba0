/*
 * Splits configuration lines into trimmed key and value views and matches them against a looked-up
 * text by key, by prefix or as a substring; the views point into the caller's line.
 */
#include "core/document/linetext.h"

namespace ordalis {

void trimText(std::string& text) {
    const std::string_view kept = trimmed(text);
    if (kept.size() == text.size()) return;
    const std::size_t begin = static_cast<std::size_t>(kept.data() - text.data());
    // The tail is erased first so that begin, an offset from the front, still holds for the second
    // erase.
    text.erase(begin + kept.size());
    text.erase(0, begin);
}

// With no "=", find gives npos and substr keeps the whole line.
std::string_view lineKey(std::string_view line) { return trimmed(line.substr(0, line.find('='))); }

std::string_view lineValue(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {};
    return trimmed(line.substr(equals + 1));
}

bool lineMatches(std::string_view line, std::string_view key, Match match) {
    switch (match) {
    case Match::Text: return line.find(key) != std::string_view::npos;
    case Match::Key: return !key.empty() && lineKey(line) == key;
    case Match::Prefix: {
        if (key.empty()) return false;
        const std::string_view lk = lineKey(line);
        if (!lk.starts_with(key)) return false;
        // "account.1" takes account.1 and account.1.*, never account.10.*;
        // a prefix given with its trailing dot takes everything under it.
        return lk.size() == key.size() || key.back() == '.' || lk[key.size()] == '.';
    }
    }
    return false;
}

}    // namespace ordalis
