/*
 * Turns each phone data file into plain structs for the catalogue. The XML readers load a document
 * through loadDocument and read attributes with the translatorxml helpers, so an absent attribute
 * takes the given default while a present but non-numeric one reads as 0. A missing root (or, for
 * a layout, a missing data or object child) gives nullopt, while a missing key group just leaves
 * its list empty. The settings reader goes through the profile functions instead and splits its
 * list values with splitListValue. Nothing is shared between calls; each reader opens its own
 * file.
 */
#include "core/catalogue/phonedatareaders.h"

#include <pugixml.hpp>

#include "core/base/profile.h"
#include "core/catalogue/translatorattributes.h"
#include "core/catalogue/xmldatafile.h"

namespace ordalis::phonedata {
namespace {

// The document as far as pugixml could parse it; the parse result is not checked.
pugi::xml_document loadDocument(const std::filesystem::path& file) {
    pugi::xml_document document;
    // Ignoring the result means a file with a syntax error still yields the elements parsed before
    // the error. An unopenable file gives an empty document, whose child lookups all return null
    // nodes.
    loadXmlDataFile(document, file);
    return document;
}

using translatorxml::attributeInteger;
using translatorxml::attributeText;

// Only a value reading exactly 1 counts: an absent attribute, "0", "2" or "true" give false, while
// "1x" gives true because reading stops after the digit.
bool flag(const pugi::xml_node& node, const char* name) { return attributeInteger(node, name, 0) == 1; }

KeySpot readSpot(const pugi::xml_node& item) {
    KeySpot spot;
    spot.key = attributeText(item, "key");
    spot.index = attributeText(item, "index");
    spot.name = attributeText(item, "name");
    // The only number of a spot; the geometry and bitmap names stay text as written.
    spot.defaultType = attributeInteger(item, "defaultType", 0);
    spot.top = attributeText(item, "top");
    spot.left = attributeText(item, "left");
    spot.width = attributeText(item, "width");
    spot.high = attributeText(item, "high");
    spot.normalbmp = attributeText(item, "normalbmp");
    spot.hoverbmp = attributeText(item, "hoverbmp");
    spot.downbmp = attributeText(item, "downbmp");
    spot.note = attributeText(item, "note");
    return spot;
}

// The "item" children of the first child named `group`; empty when there is none.
std::vector<KeySpot> readSpots(const pugi::xml_node& object, const char* group) {
    std::vector<KeySpot> spots;
    // A missing group gives a null node whose children range is empty. Only the first group of
    // that name is read; later ones of the same name are ignored.
    for (const pugi::xml_node& item : object.child(group).children("item")) spots.push_back(readSpot(item));
    return spots;
}

DssKeyType readKeyType(const pugi::xml_node& element) {
    DssKeyType type;
    type.name = attributeText(element, "name");
    type.value = attributeInteger(element, "value", 0);
    type.dev_no_support = attributeText(element, "dev_no_support");
    type.account_edit = flag(element, "account_edit");
    type.extension_edit = flag(element, "extension_edit");
    type.line_edit = flag(element, "line_edit");
    type.value_edit = flag(element, "value_edit");
    type.label_edit = flag(element, "label_edit");
    // The default applies only when the attribute is absent: line_string="" stays empty rather
    // than becoming "line".
    type.line_string = attributeText(element, "line_string", "line");
    type.line_max_index = attributeInteger(element, "line_max_index", 0);
    return type;
}

int profileInt(const std::filesystem::path& file, const char* section, const char* key) {
    // A value beyond the int range is clamped by saturatedInt rather than wrapped.
    return translatorxml::saturatedInt(readProfileInt(file, section, key, 0));
}

// Values are cut as a 2048-byte buffer with its terminating zero would cut them.
std::string profileText(const std::filesystem::path& file, const char* section, const char* key) {
    return readProfileString(file, section, key, {}, 2047);
}

}    // namespace

std::optional<PhoneConfigFile> readPhoneConfig(const std::filesystem::path& file) {
    const pugi::xml_document document = loadDocument(file);
    const pugi::xml_node root = document.child("phoneconfig");
    // An unreadable or unparsable file also ends here, since its document has no root.
    if (!root) return std::nullopt;

    PhoneConfigFile config;
    config.version = attributeText(root, "version");
    config.defaultDevice = attributeText(root, "defaultDev");
    config.commonDir = attributeText(root, "commondir");
    config.commonPic = attributeText(root, "commonpic");
    for (const pugi::xml_node& item : root.children("item")) {
        DeviceEntry entry;
        entry.dev = attributeText(item, "dev");
        // Skips items without dev and items with dev="".
        if (entry.dev.empty()) continue;
        // An item inherits commondir/commonpic only when it has no dir/pic attribute at all;
        // dir="" stays empty.
        entry.dir = attributeText(item, "dir", config.commonDir);
        entry.pic = attributeText(item, "pic", config.commonPic);
        entry.config = attributeText(item, "config");
        entry.autopres = attributeText(item, "autopres");
        entry.last = attributeText(item, "last");
        config.devices.push_back(std::move(entry));
    }
    return config;
}

std::optional<DeviceLayout> readLayout(const std::filesystem::path& file) {
    const pugi::xml_document document = loadDocument(file);
    const pugi::xml_node root = document.child("BitMap");
    const pugi::xml_node data = root.child("data");
    const pugi::xml_node object = root.child("object");
    // A single check is enough: when root is null, both child lookups also return null nodes.
    if (!root || !data || !object) return std::nullopt;

    DeviceLayout layout;
    layout.dev = attributeText(root, "dev");
    // These defaults apply when the attribute is absent: AccountNum 1 and ProgramableKeyNum 4, the
    // others 0.
    layout.AccountNum = attributeInteger(data, "AccountNum", 1);
    layout.LineKeyNum = attributeInteger(data, "LineKeyNum", 0);
    layout.MemoryKeyNum = attributeInteger(data, "MemoryKeyNum", 0);
    layout.ProgramableKeyNum = attributeInteger(data, "ProgramableKeyNum", 4);
    layout.ExpKeyNum = attributeInteger(data, "ExpKeyNum", 0);
    layout.ExpansionNum = attributeInteger(data, "ExpansionNum", 0);
    layout.lineKeys = readSpots(object, "LineKey");
    layout.memoryKeys = readSpots(object, "MemoryKey");
    layout.programKeys = readSpots(object, "ProgramKey");
    return layout;
}

std::optional<DsskeyFile> readDsskey(const std::filesystem::path& file) {
    const pugi::xml_document document = loadDocument(file);
    const pugi::xml_node root = document.child("Dsskey");
    if (!root) return std::nullopt;

    DsskeyFile dsskey;
    for (const pugi::xml_node& object : root.children("object")) {
        // A series element without a series attribute gets the name " " (one space); an absent
        // models gives "".
        dsskey.series.push_back({attributeText(object, "series", " "), attributeText(object, "models")});
    }
    // Indexed by kind, so this order must stay in step with kLineKeyKind (0) through
    // kExpansionKeyKind (3).
    static constexpr const char* kGroups[kKeyKindCount] = {"LineKey", "MemoryKey", "ProgramKey", "ExpKey"};
    for (int kind = 0; kind < kKeyKindCount; ++kind) {
        for (const pugi::xml_node& element : root.child(kGroups[kind]).children()) {
            // children() also yields comments and text; only elements become types, whatever their
            // element name.
            if (element.type() == pugi::node_element) dsskey.keyTypes[kind].push_back(readKeyType(element));
        }
    }
    return dsskey;
}

std::optional<std::vector<DstEntry>> readAutoDst(const std::filesystem::path& file) {
    const pugi::xml_document document = loadDocument(file);
    const pugi::xml_node root = document.child("DSTData");
    std::vector<DstEntry> zones;
    // A missing root yields no children, so that case and an empty root both end in the nullopt
    // below.
    for (const pugi::xml_node& zone : root.children("DST")) {
        zones.push_back({attributeText(zone, "szTime"), attributeText(zone, "szZone")});
    }
    if (zones.empty()) return std::nullopt;
    return zones;
}

PhoneSettings readPhoneSettings(const std::filesystem::path& file) {
    PhoneSettings settings;
    settings.languages = splitListValue(profileText(file, "language", "description"));
    settings.toneCountries = splitListValue(profileText(file, "toneSet", "country"));
    settings.defaultLanguage = profileText(file, "default", "lang");
    // Joined with one space even when both are missing, giving " " rather than an empty text.
    settings.defaultTimeZone =
        profileText(file, "default", "timezone") + " " + profileText(file, "default", "timezonename");
    settings.defaultNtpServer = profileText(file, "default", "ntpserver");
    settings.defaultDst = profileInt(file, "default", "dst");
    settings.defaultTimeFormat = profileInt(file, "default", "timeformat");
    settings.defaultDateFormat = profileInt(file, "default", "dateformat");
    settings.defaultToneSet = profileInt(file, "default", "toneset");
    return settings;
}

std::vector<std::string> splitListValue(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // "<=" lets the final piece after the last comma be found. Trace "a,,b,": "a" at 0, the empty
    // piece at 2 is skipped, "b" at 3, and at start 5 (the size) nothing is left, so the result is
    // {"a","b"}. Spaces are kept: "a, b" gives "a" and " b".
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        if (comma > start) pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return pieces;
}

}    // namespace ordalis::phonedata
