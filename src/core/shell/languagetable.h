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

}    // namespace ordalis
