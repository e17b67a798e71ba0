/*
 * Reads a translator document into a version, a device name, phone-type series and top-level
 * objects, and answers which objects a phone type is offered. LoadTranslator hands the catalogue
 * loader the four members to fill and readItem, which turns each item element into an ItemInfo.
 * Support checks stop at an empty phone type or an empty no_sup_devs text. Only otherwise is the
 * phone type's series looked up and passed on with both texts.
 */
#include "core/catalogue/translatorconfig.h"

#include <pugixml.hpp>

#include "core/catalogue/cataloguereader.h"
#include "core/catalogue/supportlist.h"
#include "core/catalogue/translatorattributes.h"

namespace ordalis {

namespace {

using translatorxml::attributeInteger;
using translatorxml::attributeText;

// Each cmb child becomes one option in document order, with "N/A" and 0 passed as the fallbacks
// for a missing show or value. A missing edit child leaves the EditAttribute defaults.
ItemInfo readItem(const pugi::xml_node& element) {
    ItemInfo item;
    item.name = attributeText(element, "name");
    item.type = attributeText(element, "type");
    item.range = attributeText(element, "range");
    item.defaultValue = attributeText(element, "default");
    item.tip = attributeText(element, "tip");
    item.noSupDevs = attributeText(element, "no_sup_devs");
    for (const pugi::xml_node choice : element.children("cmb")) {
        item.options.push_back(CmbAttribute{attributeText(choice, "show", "N/A"), attributeInteger(choice, "value", 0),
                                            attributeText(choice, "no_sup_devs")});
    }
    if (const pugi::xml_node edit = element.child("edit")) {
        item.edit.maxlength = attributeInteger(edit, "maxlength", 512);
        item.edit.range = attributeText(edit, "range");
        item.edit.regex = attributeText(edit, "regex");
    }
    return item;
}

}    // namespace

TranslatorConfig& TranslatorConfig::Instance() {
    static TranslatorConfig instance;
    return instance;
}

bool TranslatorConfig::LoadTranslator(const std::filesystem::path& path) {
    return translatorxml::loadCatalogueDocument<SeriesInfo, ObjectInfo>(path, "autopTranslator",
                                                                        {version_, dev_, series_, objects_}, readItem);
}

bool TranslatorConfig::GetSupportedObjects(std::string_view phoneType, std::vector<std::string>& names) const {
    for (const ObjectInfo& object : objects_) {
        if (IsPhoneTypeSupported(object.noSupDevs, phoneType)) names.push_back(object.name);
    }
    // `names` is not cleared first, so entries it already held also make this true.
    return !names.empty();
}

const ObjectInfo* TranslatorConfig::FindObject(std::string_view name) const {
    for (const ObjectInfo& object : objects_) {
        if (object.name == name) return &object;
    }
    return nullptr;
}

bool TranslatorConfig::IsPhoneTypeSupported(std::string_view noSupDevs, std::string_view phoneType) const {
    if (phoneType.empty() || noSupDevs.empty()) return true;    // spares the series search
    return !isDeviceExcluded(noSupDevs, phoneType, FindSeriesOfPhoneType(phoneType));
}

std::string TranslatorConfig::FindSeriesOfPhoneType(std::string_view phoneType) const {
    return firstSeriesContaining(series_, phoneType);
}

}    // namespace ordalis
