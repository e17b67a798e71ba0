#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/catalogue/translatorkeys.h"

namespace ordalis {

class TranslatorConfig;

enum class FindingSeverity { Error, Warning };

// One thing a check found in a cfg text: its line (from 1; 0 for the text as
// a whole), how bad it is and a one-line message naming the key.
struct CfgFinding {
    std::size_t line = 0;
    FindingSeverity severity = FindingSeverity::Error;
    std::string message;
};

const char* severityName(FindingSeverity severity);

// Checks cfg texts against what one model's family catalogue offers it: keys
// (with the closest offered keys for one it does not know), index ranges
// (accounts, line keys ... as the model counts them), list choices, text
// lengths, keys given twice, lines without "=", the header. Reads the
// catalogues once, when constructed; the checker keeps pointers into
// `catalogue`, which must outlive it unchanged.
class CfgChecker final {
public:
    // How many of a counted kind ("account", "linekey" ...) the model has;
    // negative for a kind it does not count.
    using KeyCount = std::function<int(std::string_view kind)>;

    CfgChecker(const TranslatorConfig& catalogue, const KeyCount& keyCount, std::string phoneType);

    // Every finding of a whole cfg text, in line order.
    std::vector<CfgFinding> check(std::string_view text) const;

    // The finding of one "key = value" line on its own (the key, its index and
    // its value), or an empty message when the line is fine.
    CfgFinding checkLine(std::string_view line) const;

    // Up to three offered keys closest to `key` by edit distance.
    std::vector<std::string> suggestions(std::string_view key) const;

private:
    struct Index {
        std::vector<KeyPattern> patterns;
        std::unordered_map<std::string, std::vector<std::size_t>> byShape;
    };
    static void add(Index& index, std::vector<KeyPattern> patterns);
    static const KeyPattern* find(const Index& index, std::string_view key, const std::string& shape, bool anyIndex);
    CfgFinding checkLine(std::string_view line, std::string& shape) const;

    std::string valueFinding(const KeyPattern& pattern, std::string_view key, std::string_view value) const;
    std::string rangeFinding(const KeyPattern& pattern, std::string_view key) const;

    const TranslatorConfig& catalogue_;
    std::string phoneType_;
    Index offered_;    // what the model is offered
    Index known_;      // what the family knows for any model
};

}    // namespace ordalis
