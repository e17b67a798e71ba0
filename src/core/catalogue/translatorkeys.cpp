/*
 * Turns the rows of a ParameterPage into dotted key patterns and tests concrete keys against them.
 * offeredKeyPatterns builds one pattern per page row from the row's object, sub-object and item
 * names and indexes. offeredKeys reduces each pattern to its first key. matches walks a key
 * segment by segment, reading each index with leadingIndex. describeValueControl sums up how an
 * item's value is entered on a phone type.
 */
#include "core/catalogue/translatorkeys.h"

#include <optional>

#include "core/base/language.h"
#include "core/catalogue/indexrange.h"
#include "core/catalogue/parameterpage.h"

namespace ordalis {

namespace {

// Reads the index at the start of `key`: decimal digits up to the next "."
// or the end; none when there are no digits or too many.
std::optional<long long> leadingIndex(std::string_view key, std::size_t& length) {
    length = 0;
    long long value = 0;
    while (length < key.size() && key[length] >= '0' && key[length] <= '9') {
        // A nineteenth digit gives none: up to 18 decimal digits always fit a long long, so
        // `value` never overflows. Example: "123.x" gives 123 with length 3; "x" or "" gives none.
        if (length == 18) return std::nullopt;
        value = value * 10 + (key[length] - '0');
        ++length;
    }
    if (length == 0) return std::nullopt;
    return value;
}

}    // namespace

// Segments are joined with dots, each index contributing its text, which is its run's first entry.
// Example: account, 1, label give "account.1.label".
std::string KeyPattern::firstKey() const {
    std::string key;
    for (const KeySegment& segment : segments) {
        if (!key.empty()) key += '.';
        key += segment.text;
    }
    return key;
}

// Consumes the key from the left: a dot before every segment but the first, then the fixed text or
// an index's digits; the whole key must be used up. Example: account[1..6].label matches
// "account.3.label", not "account.7.label" unless anyIndex, never "account.3.labels".
bool KeyPattern::matches(std::string_view key, bool anyIndex) const {
    std::size_t position = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) {
            if (position >= key.size() || key[position] != '.') return false;
            ++position;
        }
        const KeySegment& segment = segments[i];
        const std::string_view rest = key.substr(position);
        if (segment.isIndex) {
            std::size_t length = 0;
            const std::optional<long long> index = leadingIndex(rest, length);
            // A part with no digits, or with more than 18, fails even with anyIndex.
            if (!index || (!anyIndex && (*index < segment.first || *index > segment.last))) return false;
            position += length;
        } else {
            // A fixed segment is compared as a prefix; the next dot test or the final length test
            // rejects a longer word such as "labels".
            if (rest.substr(0, segment.text.size()) != segment.text) return false;
            position += segment.text.size();
        }
    }
    return position == key.size();
}

std::vector<KeyPattern> offeredKeyPatterns(const TranslatorConfig& catalogue, const ObjectInfo& object,
                                           std::string_view phoneType, int topIndexCount) {
    long long count = topIndexCount;
    // A negative count with a range takes last - first + 1 from the range, so 1-16 gives 16; an
    // unreadable range leaves -1.
    if (!object.range.empty() && count < 0) {
        // Counted wide: a range as wide as the int type does not wrap round.
        const std::optional<IndexRange> range = SplitRange(object.range);
        count = range ? static_cast<long long>(range->last) - range->first + 1 : -1;
    }
    // ParameterPage decides the rows and each index's run; the patterns keep its row order.
    const ParameterPage page(catalogue, object, phoneType, count);
    std::vector<KeyPattern> patterns;
    patterns.reserve(page.rows().size());
    for (const PageRow& row : page.rows()) {
        const KeyParts& parts = row.parts;
        // Parts with empty text are left out, so a pattern has at most six segments, in object,
        // sub-object, item order.
        KeyPattern pattern{{}, row.item};
        const auto name = [&](const std::string& text) {
            if (!text.empty()) pattern.segments.push_back(KeySegment{text, false, 0, 0});
        };
        const auto index = [&](const std::string& text, IndexRun run) {
            if (!text.empty()) pattern.segments.push_back(KeySegment{text, true, run.first, run.last});
        };
        name(parts.objectName);
        index(parts.objectIndex, row.objectRun);
        name(parts.subObjectName);
        index(parts.subObjectIndex, row.subObjectRun);
        name(parts.itemName);
        index(parts.itemIndex, row.itemRun);
        patterns.push_back(std::move(pattern));
    }
    return patterns;
}

std::vector<OfferedKey> offeredKeys(const TranslatorConfig& catalogue, const ObjectInfo& object,
                                    std::string_view phoneType, int topIndexCount) {
    std::vector<OfferedKey> rows;
    for (const KeyPattern& pattern : offeredKeyPatterns(catalogue, object, phoneType, topIndexCount)) {
        // Each row's first key, with every index at the start of its run.
        rows.push_back(OfferedKey{pattern.firstKey(), pattern.item});
    }
    return rows;
}

std::string describeValueControl(const TranslatorConfig& catalogue, const ItemInfo& item, std::string_view phoneType) {
    // An edit item shows its maxlength, e.g. "edit(32)"; any type but edit or cmb gives an empty
    // string.
    if (item.type == "edit") return "edit(" + std::to_string(item.edit.maxlength) + ")";
    if (item.type != "cmb") return {};
    std::string text;
    for (const CmbAttribute& choice : item.options) {
        // Choices whose no_sup_devs exclude the phone type are skipped; the rest join as e.g.
        // "0:Off;1:On", with the show texts translated.
        if (!catalogue.IsPhoneTypeSupported(choice.noSupDevs, phoneType)) continue;
        if (!text.empty()) text += ';';
        text += std::to_string(choice.value) + ":" + translate(choice.show);
    }
    return text;
}

}    // namespace ordalis
