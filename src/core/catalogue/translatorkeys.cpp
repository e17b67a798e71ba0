#include "core/catalogue/translatorkeys.h"

#include <algorithm>
#include <optional>

#include "core/base/language.h"
#include "core/catalogue/indexrange.h"

namespace ordalis {

namespace {

// The first number of an index list built from a range: the range's first
// number, or 0 when the range cannot be split (the list's single entry).
std::string firstIndexOf(std::string_view range) {
    const std::optional<IndexRange> split = SplitRange(range);
    return std::to_string(split ? split->first : 0);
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

    std::vector<OfferedKey> take() { return std::move(rows_); }

    void object(const ObjectInfo& object, int topIndexCount) {
        std::string prefix = object.name;
        if (!object.range.empty()) {
            long long count = topIndexCount;
            if (count < 0) {
                // Counted wide: a range as wide as the int type does not wrap round.
                const std::optional<IndexRange> range = SplitRange(object.range);
                count = range ? static_cast<long long>(range->last) - range->first + 1 : -1;
            }
            if (count > 0) prefix += ".1";    // the entry "<name> 1"
        }
        items(object.items, prefix, object.name, {}, {});

        for (const ObjectInfo& sub : object.subObjects) {
            if (!supported(sub.noSupDevs)) continue;
            std::string subPrefix = prefix;
            std::string index;
            if (!sub.range.empty() && sub.range != "-1") {
                index = firstIndexOf(sub.range);
            } else if (sub.range == "-1" && !object.range.empty()) {
                if (const auto dot = subPrefix.rfind('.'); dot != std::string::npos) subPrefix.erase(dot);
            }
            if (isBlock(sub)) {
                for (const ItemInfo& item : sub.items) {
                    if (supported(item.noSupDevs)) ordinary(item, subPrefix, sub.name, index, "1");
                }
            } else {
                items(sub.items, subPrefix, object.name, sub.name, index);
            }
        }
    }

private:
    bool supported(std::string_view noSupDevs) const { return catalogue_.IsPhoneTypeSupported(noSupDevs, phoneType_); }

    void items(const std::vector<ItemInfo>& list, const std::string& prefix, const std::string& objectName,
               const std::string& subObject, const std::string& index) {
        for (const ItemInfo& item : list) {
            if (!supported(item.noSupDevs)) continue;
            if (item.range.empty()) {
                ordinary(item, prefix, subObject, index, {});
            } else if (item.range == "-1") {
                ordinary(item, index.empty() ? objectName : prefix, subObject, index, {});
            } else {
                // An indexed item: its own index list, at its first number.
                std::string key = prefix;
                if (!subObject.empty()) key += "." + subObject;
                if (!index.empty()) key += "." + index;
                key += "." + item.name + "." + firstIndexOf(item.range);
                rows_.push_back(OfferedKey{std::move(key), &item});
            }
        }
    }

    void ordinary(const ItemInfo& item, const std::string& prefix, const std::string& subObject,
                  const std::string& index, const std::string& itemIndex) {
        std::string key = prefix;
        if (!subObject.empty()) key += "." + subObject;
        if (!index.empty() && item.range != "-1") key += "." + index;
        key += "." + item.name;
        if (!itemIndex.empty()) key += "." + itemIndex;
        rows_.push_back(OfferedKey{std::move(key), &item});
    }

    const TranslatorConfig& catalogue_;
    std::string_view phoneType_;
    std::vector<OfferedKey> rows_;
};

}    // namespace

std::vector<OfferedKey> offeredKeys(const TranslatorConfig& catalogue, const ObjectInfo& object,
                                    std::string_view phoneType, int topIndexCount) {
    RowBuilder builder(catalogue, phoneType);
    builder.object(object, topIndexCount);
    return builder.take();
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
