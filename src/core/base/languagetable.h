#pragma once

#include <span>
#include <string_view>

namespace ordalis {

struct TranslationPair {
    std::string_view english;
    std::string_view chinese;
};

// The fixed table of interface texts in table order. Looked up front to back;
// the first pair whose English text matches wins.
std::span<const TranslationPair> translationTable();

// Messages this program adds beside the fixed table (the FTP run's refusals).
// Looked up only after the fixed table, which therefore always wins.
std::span<const TranslationPair> supplementTable();

}    // namespace ordalis
