#include "core/catalogue/translatorconfig.h"

#include <pugixml.hpp>
#include <utility>

#include "core/catalogue/supportlist.h"
#include "core/catalogue/translatorattributes.h"

namespace ordalis {

namespace {

using translatorxml::attributeInteger;
using translatorxml::attributeText;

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

// False when the objects nest deeper than the readers accept.
bool readObject(const pugi::xml_node& element, int depth, ObjectInfo& object) {
    if (depth > translatorxml::kMaxObjectDepth) return false;
    object.name = attributeText(element, "name");
    object.range = attributeText(element, "range");
    object.noSupDevs = attributeText(element, "no_sup_devs");
    for (const pugi::xml_node item : element.children("item")) object.items.push_back(readItem(item));
    for (const pugi::xml_node child : element.children("object")) {
        ObjectInfo subObject;
        if (!readObject(child, depth + 1, subObject)) return false;
        object.subObjects.push_back(std::move(subObject));
    }
    return true;
}

}    // namespace

TranslatorConfig& TranslatorConfig::Instance() {
    static TranslatorConfig instance;
    return instance;
}

bool TranslatorConfig::LoadTranslator(const std::filesystem::path& path) {
    series_.clear();
    objects_.clear();
    if (path.empty()) return false;

    pugi::xml_document document;
    if (!document.load_file(path.c_str(), pugi::parse_default, pugi::encoding_auto)) return false;
    const pugi::xml_node root = document.child("autopTranslator");
    if (!root) return false;

    version_ = attributeText(root, "version", "0.0.0.1");
    dev_ = attributeText(root, "dev", "V72");

    std::vector<SeriesInfo> series;
    for (const pugi::xml_node element : root.children("series")) {
        series.push_back(SeriesInfo{attributeText(element, "name"), element.text().get()});
    }
    std::vector<ObjectInfo> read;
    for (const pugi::xml_node element : root.children("object")) {
        ObjectInfo object;
        if (!readObject(element, 1, object)) return false;
        read.push_back(std::move(object));
    }
    series_ = std::move(series);
    objects_ = translatorxml::mergeEqualObjects(std::move(read));
    return !objects_.empty();
}

bool TranslatorConfig::GetSupportedObjects(std::string_view phoneType, std::vector<std::string>& names) const {
    for (const ObjectInfo& object : objects_) {
        if (IsPhoneTypeSupported(object.noSupDevs, phoneType)) names.push_back(object.name);
    }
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
