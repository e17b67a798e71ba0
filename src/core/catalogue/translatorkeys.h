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
