#pragma once

#include <string>
#include <string_view>

namespace ordalis {

// How a looked-up text is matched against a configuration line.
enum class Match {
    Key,       // the line's key equals the text
    Prefix,    // the line's key equals the text or begins with the text and "." (all lines under it)
    Text,      // the text occurs anywhere in the line (key or value)
};

// True for the white space trimText removes: space, tab, CR, LF, VT, FF.
constexpr bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Removes leading and trailing white space.
void trimText(std::string& text);
// Inline: the checker and the file reader call it for every line.
inline std::string_view trimmed(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    // Every blank is a control character or the space: most bytes are past them at once.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' ' && isBlank(c); };
    while (begin < end && blank(text[begin])) ++begin;
    while (end > begin && blank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// The key of a line: the text before its first "=" without surrounding white
// space; the whole trimmed line when it has no "=".
std::string_view lineKey(std::string_view line);

// The value of a line: the text after its first "=", trimmed; empty without "=".
std::string_view lineValue(std::string_view line);

// Whether a line matches `key` in the given way. An empty key matches no line
// by key or prefix; an empty text occurs in every line.
bool lineMatches(std::string_view line, std::string_view key, Match match);

}    // namespace ordalis
