#include "core/shell/devicemenus.h"

#include <algorithm>

#include "core/base/language.h"
#include "core/catalogue/parameterpage.h"

namespace ordalis {

MenuState menuStateFor(const PhoneDataCatalog& catalogue, std::string_view device, bool locked) {
    MenuState state;
    state.documentCommands = !locked;
    state.phoneSetting = !locked;
    // The catalogue matches names by prefix: "" would answer for its first device.
    if (locked || device.empty()) return state;
    state.lineKey = catalogue.lineKeyNum(device) >= 1;
    state.memoryKey = catalogue.memoryKeyNum(device) >= 1;
    state.extKey = catalogue.expKeyNum(device) >= 1 && catalogue.expansionNum(device) >= 1;
    state.account = catalogue.accountNum(device) >= 1;
    return state;
}

std::vector<std::string> objectComboEntries(const TranslatorConfig& translator, std::string_view device) {
    std::vector<std::string> names;
    translator.GetSupportedObjects(device, names);
    std::erase_if(names, [](const std::string& name) { return name.empty(); });
    // std::string compares its characters as unsigned bytes.
    std::sort(names.begin(), names.end());
    names.insert(names.begin(), translate("Option"));
    return names;
}

std::vector<std::string> indexComboEntries(const TranslatorConfig& translator, const PhoneDataCatalog& phoneData,
                                           std::string_view objectName, std::string_view device) {
    const ObjectInfo* object = translator.FindObject(objectName);
    if (!object) return {};
    // The catalogue matches names by prefix: "" would answer for its first device.
    const int deviceCount = device.empty() ? -1 : phoneData.keyCountByKind(objectName, device);
    return topIndexEntries(*object, deviceCount);
}

}    // namespace ordalis
