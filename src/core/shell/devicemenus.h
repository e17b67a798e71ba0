#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/phonedatacatalog.h"
#include "core/catalogue/translatorconfig.h"

namespace ordalis {

// Which menu commands the main window enables for the current device
// (true: enabled; false: disabled and greyed). Commands not named here keep
// whatever state they have.
struct MenuState {
    bool documentCommands = false;    // File > New, Open, Save, Save As
    bool lineKey = false;             // needs line keys
    bool memoryKey = false;           // needs memory keys
    bool extKey = false;              // needs expansion keys and an expansion module
    bool account = false;             // needs accounts
    bool configuredItems = false;     // always greyed
    bool phoneSetting = false;
};

// The menu state for `device`; `locked` while the conversion page works alone.
// A device without layout (or no device at all) has no keys and no accounts.
MenuState menuStateFor(const PhoneDataCatalog& catalogue, std::string_view device, bool locked);

// The entries of the advanced page's object list for `device`: the translated
// "Option" first, then the names of the objects the device supports, in
// ascending byte order, empty names left out. The list is complete: the front
// end inserts the entries as they stand and selects entry 0.
std::vector<std::string> objectComboEntries(const TranslatorConfig& translator, std::string_view device);

// The entries of the advanced page's index list for the object `objectName`
// on `device`: "<name> 1" .. "<name> n", n the device's count of keys of the
// object's kind (accounts, line keys, memory keys, programmable keys), or
// for any other object b - a + 1 from its range "a-b". Empty for an unknown
// object, one without range, or one whose range does not split: the page
// then shows no index list.
std::vector<std::string> indexComboEntries(const TranslatorConfig& translator, const PhoneDataCatalog& phoneData,
                                           std::string_view objectName, std::string_view device);

}    // namespace ordalis
