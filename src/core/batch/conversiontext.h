#pragma once

#include <string>
#include <string_view>

namespace ordalis {

// Small text rules of the conversion engine.

// The value of hexadecimal digits: each character shifts four bits in and
// adds 0-15 for 0-9, a-f, A-F, nothing for any other character.
unsigned long HexValue(std::string_view text);

// A header column name as the key part it addresses: "sip_server_host"
// becomes "sip_server.1.address", "sip_server_hostN" "sip_server.N.address"
// (N outside 1-2 counts as 1); other names stay as they are.
std::string NormaliseColumnName(std::string_view name);

// When the text before the first "=" of `line` (spaces trimmed, lowered)
// equals the lowered `key`, makes the line that key text, "=" and `value`
// and returns true. The line is trimmed of its outer spaces either way.
bool ReplaceAccountValue(std::string& line, std::string_view key, std::string_view value);

// ASCII lower case; other bytes unchanged.
std::string lowerAscii(std::string_view text);

// Without spaces (only ' ') at both ends.
std::string_view trimSpaces(std::string_view text);

}    // namespace ordalis
