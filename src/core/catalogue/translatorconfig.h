#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ordalis {

// One choice of a list item: the text shown, the value written, and the phone
// types that do not offer this choice.
struct CmbAttribute {
    std::string show = "N/A";
    int value = 0;
    std::string noSupDevs;
};

// The limits of a free-text item. Only maxlength limits the text (0: no
// practical limit); regex and range are kept as read.
struct EditAttribute {
    int maxlength = 512;
    std::string regex;
    std::string range;
};

// One configuration key: its last named segment, how its value is entered
// ("cmb" list, "edit" text, anything else: no value control) and its index range.
struct ItemInfo {
    std::string name;
    std::string type;
    std::string range;
    std::string defaultValue;    // "cmb": position of the first selected choice; "edit": initial text
    std::string tip;
    std::string noSupDevs;
    std::vector<CmbAttribute> options;
    EditAttribute edit;
};

// A group of keys: a top-level object (first key segment) or a nested sub-object.
struct ObjectInfo {
    std::string name;
    std::string range;
    std::string noSupDevs;
    std::vector<ObjectInfo> subObjects;
    std::vector<ItemInfo> items;
};

// A phone-type series; `members` is only ever searched for a phone type as a substring.
struct SeriesInfo {
    std::string name;
    std::string members;
};

// The parameter catalogue of one device family, read from its translator
// document (root element "autopTranslator"). The process shares one loaded
// copy through Instance(); tests construct their own.
class TranslatorConfig final {
public:
    static TranslatorConfig& Instance();

    // Replaces the contents with the document at `path`. True when the document
    // was read and holds at least one top-level object; on failure the series
    // and object lists are empty. Top-level objects of equal name are merged.
    bool LoadTranslator(const std::filesystem::path& path);

    // Appends the names of the top-level objects offered for the phone type, in
    // catalogue order; true when `names` is not empty afterwards.
    bool GetSupportedObjects(std::string_view phoneType, std::vector<std::string>& names) const;

    // The first top-level object of that exact name, or nullptr. The pointer
    // stays valid until the next LoadTranslator.
    const ObjectInfo* FindObject(std::string_view name) const;

    // Whether a thing with this no_sup_devs text is offered for the phone type:
    // not when the text contains "All", the phone type, or the phone type's series name.
    bool IsPhoneTypeSupported(std::string_view noSupDevs, std::string_view phoneType) const;

    // The name of the first series whose members contain the phone type, or "".
    std::string FindSeriesOfPhoneType(std::string_view phoneType) const;

    const std::string& version() const { return version_; }
    const std::string& dev() const { return dev_; }
    const std::vector<SeriesInfo>& series() const { return series_; }
    const std::vector<ObjectInfo>& objects() const { return objects_; }

private:
    std::string version_ = "0.0.0.1";
    std::string dev_ = "V72";
    std::vector<SeriesInfo> series_;
    std::vector<ObjectInfo> objects_;
};

}    // namespace ordalis
