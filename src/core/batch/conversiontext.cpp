/*
 * Small text helpers for the conversion: reading hex digits as a number, turning host column names
 * into dotted server address keys, ASCII lowering, space trimming, and rewriting a key=value line
 * whose key matches. ReplaceAccountValue builds on trimSpaces and lowerAscii; the other functions
 * stand alone.
 */
#include "core/batch/conversiontext.h"

#include <cstdlib>

namespace ordalis {

unsigned long HexValue(std::string_view text) {
    unsigned long value = 0;
    for (const char c : text) {
        // The shift runs before the digit check, so a non-hex character still moves earlier digits
        // up four bits: "1z" gives 0x10.
        value <<= 4;
        if (c >= '0' && c <= '9')
            value += static_cast<unsigned long>(c - '0');
        else if (c >= 'a' && c <= 'f')
            value += static_cast<unsigned long>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            value += static_cast<unsigned long>(c - 'A' + 10);
    }
    return value;
}

std::string NormaliseColumnName(std::string_view name) {
    constexpr std::string_view kHost = "sip_server_host";
    if (name == kHost) return "sip_server.1.address";
    if (!name.starts_with(kHost)) return std::string(name);
    // The number right after the name, read the way "%d" reads it: optional
    // blanks, an optional sign, then digits.
    std::string rest(name.substr(kHost.size()));
    // The rest is copied into a std::string so strtol reads from a NUL-terminated buffer, which a
    // string_view need not provide.
    const char* begin = rest.c_str();
    char* end = nullptr;
    const long number = std::strtol(begin, &end, 10);
    // With no digits after the name, as in "sip_server_hostname", the name is kept unchanged.
    if (end == begin) return std::string(name);
    // "sip_server_host2" gives 2 and "sip_server.2.address"; "sip_server_host7" and
    // "sip_server_host0" fall back to 1. Text after the digits is ignored, so "sip_server_host2x"
    // also maps to server 2.
    const long server = (number < 1 || number > 2) ? 1 : number;
    return "sip_server." + std::to_string(server) + ".address";
}

std::string lowerAscii(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

std::string_view trimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    // An empty or all-space text gives an empty view, so substr is never called with npos.
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

bool ReplaceAccountValue(std::string& line, std::string_view key, std::string_view value) {
    // The trimmed form is stored before any check, so the caller sees the trim even when false is
    // returned.
    line = std::string(trimSpaces(line));
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return false;
    const std::string lineKey = lowerAscii(trimSpaces(std::string_view(line).substr(0, equals)));
    if (lineKey != lowerAscii(key)) return false;
    // The rebuilt line uses the lowered key text from the line, drops any spaces around "=" and
    // discards the old value entirely.
    line = lineKey + "=" + std::string(value);
    return true;
}

}    // namespace ordalis
