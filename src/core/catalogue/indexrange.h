#pragma once

#include <optional>
#include <string_view>

namespace ordalis {

// The two numbers of an index range text "a-b".
struct IndexRange {
    int first = 0;
    int last = 0;
};

// Splits a range text at its first "-"; each part is trimmed of surrounding
// spaces and read as a decimal integer (strtol rules, saturated to int).
// The exact text "-1" (not indexed by the enclosing object) and a text
// without "-" give nullopt: the split failed.
std::optional<IndexRange> SplitRange(std::string_view range);

}    // namespace ordalis
