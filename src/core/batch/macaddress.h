#pragma once

#include <string_view>

namespace ordalis {

// A MAC address as the tool takes it: exactly 12 characters, each a decimal
// digit or a letter a-f / A-F, no separators.
bool isMac(std::string_view text);

}    // namespace ordalis
