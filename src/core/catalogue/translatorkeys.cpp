#include "core/catalogue/translatorkeys.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "core/base/language.h"
#include "core/catalogue/indexrange.h"

namespace ordalis {

namespace {

using Segments = std::vector<KeySegment>;

// The index part of a range's list: the numbers a..b shown from a, or the
// single entry 0 when the range cannot be split.
KeySegment indexOf(std::string_view range) {
    const std::optional<IndexRange> split = SplitRange(range);
    if (!split) return KeySegment{"0", true, 0, 0};
    return KeySegment{std::to_string(split->first), true, split->first, split->last};
}

KeySegment nameOf(std::string_view name) { return KeySegment{std::string(name), false, 0, 0}; }

Segments joined(Segments segments, std::initializer_list<const KeySegment*> more) {
    for (const KeySegment* segment : more) {
        if (segment != nullptr) segments.push_back(*segment);
    }
    return segments;
}

// Whether every item of the sub-object has the same range "a-b" that splits;
// the page shows such a sub-object as one block with an "Index" list.
bool isBlock(const ObjectInfo& subObject) {
    if (subObject.items.empty()) return false;
    const std::string& range = subObject.items.front().range;
    if (!SplitRange(range)) return false;
    const auto trimmedParts = [](std::string_view text) {
        const auto trim = [](std::string_view part) {
            const auto first = part.find_first_not_of(' ');
            if (first == std::string_view::npos) return std::string_view{};
            return part.substr(first, part.find_last_not_of(' ') - first + 1);
        };
        const auto dash = text.find('-');
        return std::pair{trim(text.substr(0, dash)), trim(text.substr(dash + 1))};
    };
    const auto parts = trimmedParts(range);
    return std::all_of(subObject.items.begin(), subObject.items.end(), [&](const ItemInfo& item) {
        return SplitRange(item.range) && trimmedParts(item.range) == parts;
    });
}

class RowBuilder {
public:
    RowBuilder(const TranslatorConfig& catalogue, std::string_view phoneType)
        : catalogue_(catalogue), phoneType_(phoneType) {}

    std::vector<KeyPattern> take() { return std::move(rows_); }

    void object(const ObjectInfo& object, int topIndexCount) {
        Segments prefix{nameOf(object.name)};
        if (!object.range.empty()) {
            long long count = topIndexCount;
            if (count < 0) {
                // Counted wide: a range as wide as the int type does not wrap round.
                const std::optional<IndexRange> range = SplitRange(object.range);
                count = range ? static_cast<long long>(range->last) - range->first + 1 : -1;
            }
            if (count > 0) prefix.push_back(KeySegment{"1", true, 1, count});    // the entries "<name> 1" ..
        }
        items(object.items, prefix, object.name, nullptr, nullptr);

        for (const ObjectInfo& sub : object.subObjects) {
            if (!supported(sub.noSupDevs)) continue;
            Segments subPrefix = prefix;
            std::optional<KeySegment> index;
            if (!sub.range.empty() && sub.range != "-1") {
                index = indexOf(sub.range);
            } else if (sub.range == "-1" && !object.range.empty()) {
                if (subPrefix.back().isIndex) subPrefix.pop_back();    // not indexed by the object
            }
            const KeySegment subName = nameOf(sub.name);
            const KeySegment* indexPart = index ? &*index : nullptr;
            if (isBlock(sub)) {
                for (const ItemInfo& item : sub.items) {
                    if (!supported(item.noSupDevs)) continue;
                    KeySegment blockIndex = indexOf(item.range);
                    blockIndex.text = "1";
                    ordinary(item, subPrefix, &subName, indexPart, &blockIndex);
                }
            } else {
                items(sub.items, subPrefix, object.name, &subName, indexPart);
            }
        }
    }

private:
    bool supported(std::string_view noSupDevs) const { return catalogue_.IsPhoneTypeSupported(noSupDevs, phoneType_); }

    void items(const std::vector<ItemInfo>& list, const Segments& prefix, const std::string& objectName,
               const KeySegment* subObject, const KeySegment* index) {
        for (const ItemInfo& item : list) {
            if (!supported(item.noSupDevs)) continue;
            if (item.range.empty()) {
                ordinary(item, prefix, subObject, index, nullptr);
            } else if (item.range == "-1") {
                ordinary(item, index == nullptr ? Segments{nameOf(objectName)} : prefix, subObject, index, nullptr);
            } else {
                // An indexed item: its own index list, at its first number.
                const KeySegment name = nameOf(item.name);
                const KeySegment itemIndex = indexOf(item.range);
                rows_.push_back(KeyPattern{joined(prefix, {subObject, index, &name, &itemIndex}), &item});
            }
        }
    }

    void ordinary(const ItemInfo& item, const Segments& prefix, const KeySegment* subObject, const KeySegment* index,
                  const KeySegment* itemIndex) {
        const KeySegment name = nameOf(item.name);
        const KeySegment* objectIndex = item.range != "-1" ? index : nullptr;
        rows_.push_back(KeyPattern{joined(prefix, {subObject, objectIndex, &name, itemIndex}), &item});
    }

    const TranslatorConfig& catalogue_;
    std::string_view phoneType_;
    std::vector<KeyPattern> rows_;
};

// Reads the index at the start of `key`: decimal digits up to the next "."
// or the end; none when there are no digits or too many.
std::optional<long long> leadingIndex(std::string_view key, std::size_t& length) {
    length = 0;
    long long value = 0;
    while (length < key.size() && key[length] >= '0' && key[length] <= '9') {
        if (length == 18) return std::nullopt;
        value = value * 10 + (key[length] - '0');
        ++length;
    }
    if (length == 0) return std::nullopt;
    return value;
}

}    // namespace

std::string KeyPattern::firstKey() const {
    std::string key;
    for (const KeySegment& segment : segments) {
        if (!key.empty()) key += '.';
        key += segment.text;
    }
    return key;
}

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
            if (!index || (!anyIndex && (*index < segment.first || *index > segment.last))) return false;
            position += length;
        } else {
            if (rest.substr(0, segment.text.size()) != segment.text) return false;
            position += segment.text.size();
        }
    }
    return position == key.size();
}

std::vector<KeyPattern> offeredKeyPatterns(const TranslatorConfig& catalogue, const ObjectInfo& object,
                                           std::string_view phoneType, int topIndexCount) {
    RowBuilder builder(catalogue, phoneType);
    builder.object(object, topIndexCount);
    return builder.take();
}

std::vector<OfferedKey> offeredKeys(const TranslatorConfig& catalogue, const ObjectInfo& object,
                                    std::string_view phoneType, int topIndexCount) {
    std::vector<OfferedKey> rows;
    for (const KeyPattern& pattern : offeredKeyPatterns(catalogue, object, phoneType, topIndexCount)) {
        rows.push_back(OfferedKey{pattern.firstKey(), pattern.item});
    }
    return rows;
}

std::string describeValueControl(const TranslatorConfig& catalogue, const ItemInfo& item, std::string_view phoneType) {
    if (item.type == "edit") return "edit(" + std::to_string(item.edit.maxlength) + ")";
    if (item.type != "cmb") return {};
    std::string text;
    for (const CmbAttribute& choice : item.options) {
        if (!catalogue.IsPhoneTypeSupported(choice.noSupDevs, phoneType)) continue;
        if (!text.empty()) text += ';';
        text += std::to_string(choice.value) + ":" + translate(choice.show);
    }
    return text;
}

}    // namespace ordalis
