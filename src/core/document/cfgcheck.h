#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/catalogue/translatorkeys.h"

namespace ordalis {

class TranslatorConfig;
struct ItemInfo;

enum class FindingSeverity { Error, Warning };

// One thing a check found in a cfg text: its line (from 1; 0 for the text as
// a whole), how bad it is and a one-line message naming the key.
struct CfgFinding {
    std::size_t line = 0;
    FindingSeverity severity = FindingSeverity::Error;
    std::string message;
};

const char* severityName(FindingSeverity severity);

// The finding of `value` given to `key`, a key of `item`, on `phoneType`: a
// choice the list does not offer the model, a text longer than the item
// allows; an empty message when the value is fine (an empty value keeps the
// phone's default and always is). The rule CfgChecker applies to every
// value, for a front end that shows one value (a row of the Advanced page).
std::string checkItemValue(const TranslatorConfig& catalogue, std::string_view phoneType, const ItemInfo& item,
                           std::string_view key, std::string_view value);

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
    // One dotted part of a pattern's key: a fixed text, a number in
    // first..last, or a part no key can match (an index without a number).
    struct PatternPart {
        enum class Kind { Text, Index, Never };
        Kind kind = Kind::Text;
        std::string text;
        long long first = 0;
        long long last = 0;
    };
    // What a value of the pattern's item may be, for the quick test of a
    // good value; a value it does not pass is looked at by checkItemValue().
    struct ValueRule {
        enum class Kind { Free, Edit, List };
        Kind kind = Kind::Free;
        int maxlength = 0;
        std::vector<long long> values;    // the choices offered to the model
    };
    // A pattern as the checker matches it: its parts and its value rule.
    struct Compiled {
        std::size_t firstPart = 0;
        std::size_t partCount = 0;
        ValueRule value;
    };
    // Patterns by the hash of their key shape (the key with its number parts
    // left open), so a line's key is tried against the few of its shape.
    struct Index {
        std::vector<KeyPattern> patterns;
        std::vector<Compiled> compiled;
        std::vector<PatternPart> parts;
        std::unordered_map<std::uint64_t, std::vector<std::size_t>> byShape;
    };
    // The quick look-up of the keys the model is offered, tried first: by the
    // key with its digits masked (zero bytes), which every key of a pattern
    // shares whose numbers have the same lengths. A pattern is entered once
    // for each length its numbers can have (written without leading zeros).
    struct MaskedVariant {
        struct Run {    // a run of digits: an index of the pattern, or digits of its fixed text
            std::size_t start = 0;
            std::size_t length = 0;
            bool isIndex = false;
            long long first = 0;
            long long last = 0;
        };
        std::size_t pattern = 0;    // into offered_
        std::string masked;
        std::string key;    // the variant with its fixed digits (indexes masked)
        std::vector<Run> runs;
    };
    struct MaskedIndex {
        bool usable = false;
        std::vector<MaskedVariant> variants;
        std::unordered_map<std::uint64_t, std::vector<std::size_t>> byMask;
    };
    struct SplitKey;
    struct MaskedKey;
    struct Scratch;    // what a check reuses from line to line
    void addMasked();
    std::optional<std::size_t> findMasked(const MaskedKey& key) const;
    void add(Index& index, std::vector<KeyPattern> patterns) const;
    static std::optional<std::size_t> find(const Index& index, const SplitKey& key, bool anyIndex);
    static bool valueFine(const ValueRule& rule, std::string_view value);
    std::string keyFinding(const SplitKey& key, std::string_view value) const;
    // The finding of a line's key and value; the bytes from the key up to `end` may be read.
    std::string lineFinding(std::string_view key, std::string_view value, const char* end, Scratch& scratch) const;
    std::string rangeFinding(const KeyPattern& pattern, std::string_view key) const;

    const TranslatorConfig& catalogue_;
    std::string phoneType_;
    Index offered_;         // what the model is offered
    Index known_;           // what the family knows for any model
    MaskedIndex masked_;    // offered_, for the quick look-up
};

}    // namespace ordalis
