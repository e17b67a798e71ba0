#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/translatorconfig.h"

namespace ordalis {

// One row of the Advanced Configuration page: the full key its label shows and
// the catalogue item behind it.
struct OfferedKey {
    std::string key;
    const ItemInfo* item = nullptr;
};

// One dotted part of an offered key: a fixed name, or an index that runs
// from `first` to `last` and shows `text` (its first entry) at first.
struct KeySegment {
    std::string text;
    bool isIndex = false;
    long long first = 0;
    long long last = 0;
};

// An offered key with its index parts left open: every key it stands for
// takes one number from each index's run.
struct KeyPattern {
    std::vector<KeySegment> segments;
    const ItemInfo* item = nullptr;

    // The key with every index at its first entry (the page's first look).
    std::string firstKey() const;
    // Whether `key` is one of the keys the pattern stands for. With
    // `anyIndex` an index part takes any number, in its run or not.
    bool matches(std::string_view key, bool anyIndex = false) const;
};

// The patterns behind offeredKeys: the same rows in the same order.
std::vector<KeyPattern> offeredKeyPatterns(const TranslatorConfig& catalogue, const ObjectInfo& object,
                                           std::string_view phoneType, int topIndexCount);

// The rows the Advanced Configuration page builds for `object` on `phoneType`
// with every index list at its first entry, in page order. `topIndexCount` is
// the device's count for the object's kind (accounts, line keys ...), negative
// when the object is no counted kind; the top-level index list then takes its
// length from the object's range. Only the first level of sub-objects is shown.
std::vector<OfferedKey> offeredKeys(const TranslatorConfig& catalogue, const ObjectInfo& object,
                                    std::string_view phoneType, int topIndexCount);

// How the item's value is entered, in one line: the choices offered for the
// phone type as "value:text" joined by ";" for a list, "edit(maxlength)" for
// free text, "" for an item without value control. Choice texts pass through translate().
std::string describeValueControl(const TranslatorConfig& catalogue, const ItemInfo& item, std::string_view phoneType);

}    // namespace ordalis
