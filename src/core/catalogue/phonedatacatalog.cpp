/*
 * Holds the phone data read from the program's data files: the device list and default device,
 * each device's layout, time zones, key series and key types, languages and tone settings. load
 * empties everything except the folder given at construction, then fills each part from its
 * reader. Queries find a device by a case-insensitive prefix of the stored name, taking the first
 * match in file order. The process shares one instance through Instance; a folder given to the
 * constructor redirects every data file and skips the user's saved default device.
 */
#include "core/catalogue/phonedatacatalog.h"

#include <utility>

#include "core/base/profile.h"
#include "core/base/programpaths.h"
#include "core/catalogue/phonedatareaders.h"
#include "core/catalogue/supportlist.h"

namespace ordalis {
namespace {

// ASCII letters only; every other byte compares as it is.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

template <typename Entry>
const Entry* firstMatching(const std::vector<Entry>& entries, std::string_view device) {
    for (const Entry& entry : entries) {
        if (deviceNameMatches(entry.dev, device)) return &entry;
    }
    return nullptr;
}

}    // namespace

bool deviceNameMatches(std::string_view stored, std::string_view wanted) {
    // True when `wanted` is a case-insensitive prefix of `stored`: stored "A10S" matches "a10",
    // stored "A1" cannot match "A10", and an empty `wanted` matches every name.
    if (stored.size() < wanted.size()) return false;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (lowerAscii(stored[i]) != lowerAscii(wanted[i])) return false;
    }
    return true;
}

PhoneDataCatalog& PhoneDataCatalog::Instance() {
    static PhoneDataCatalog catalogue;
    return catalogue;
}

PhoneDataCatalog::PhoneDataCatalog(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path PhoneDataCatalog::folder() const { return folder_ ? *folder_ : programFolder(); }

std::filesystem::path PhoneDataCatalog::dataFile(std::string_view backslashPath) const {
    return folder_ ? joinBackslashPath(*folder_, backslashPath) : dataPath(backslashPath);
}

std::optional<std::filesystem::path> PhoneDataCatalog::userDefaultDeviceFile() const {
    // With a folder given at construction, the user's saved default device is not read.
    if (folder_) return std::nullopt;
    return defaultDeviceSettingsPath();
}

void PhoneDataCatalog::clear() {
    // The folder is moved out before every member is reset by assigning a fresh catalogue, then
    // put back, so a redirected catalogue stays redirected across reloads.
    std::optional<std::filesystem::path> keep = std::move(folder_);
    *this = PhoneDataCatalog();
    folder_ = std::move(keep);
}

bool PhoneDataCatalog::load() {
    clear();
    const std::filesystem::path base = folder();

    std::optional<phonedata::PhoneConfigFile> config = phonedata::readPhoneConfig(dataFile(kPhoneConfigFile));
    // Without a readable, non-empty device list the load stops here and everything else stays
    // empty.
    if (!config || config->devices.empty()) return false;
    defaultDevice_ = std::move(config->defaultDevice);
    if (const auto userFile = userDefaultDeviceFile()) {
        // A non-empty saved choice overrides the default device named in the file.
        std::string chosen = readProfileString(*userFile, kDefaultDeviceSection, kDefaultDeviceKey);
        if (!chosen.empty()) defaultDevice_ = std::move(chosen);
    }
    commonDir_ = std::move(config->commonDir);
    commonPic_ = std::move(config->commonPic);
    devices_ = std::move(config->devices);

    for (const DeviceEntry& entry : devices_) {
        // The layout path joins the folder with dir and config run together; a device whose layout
        // cannot be read gets none, so its counts read 0, or -1 by kind.
        if (std::optional<DeviceLayout> layout =
                phonedata::readLayout(joinBackslashPath(base, entry.dir + entry.config))) {
            layouts_.push_back(std::move(*layout));
        }
    }

    // A missing time zone or key file only marks the load incomplete; the remaining parts are
    // still filled.
    bool complete = true;
    if (std::optional<std::vector<DstEntry>> zones = phonedata::readAutoDst(dataFile(kAutoDstFile))) {
        dstZones_ = std::move(*zones);
    } else {
        complete = false;
    }

    if (std::optional<phonedata::DsskeyFile> dsskey = phonedata::readDsskey(dataFile(kDsskeyFile))) {
        seriesList_ = std::move(dsskey->series);
        keyTypes_ = std::move(dsskey->keyTypes);
    } else {
        complete = false;
    }

    // The settings reader returns no optional, so it cannot make the result false.
    phonedata::PhoneSettings settings = phonedata::readPhoneSettings(dataFile(kPhoneSettingFile));
    languages_ = std::move(settings.languages);
    toneCountries_ = std::move(settings.toneCountries);
    defaultLanguage_ = std::move(settings.defaultLanguage);
    defaultTimeZone_ = std::move(settings.defaultTimeZone);
    defaultNtpServer_ = std::move(settings.defaultNtpServer);
    defaultDst_ = settings.defaultDst;
    defaultTimeFormat_ = settings.defaultTimeFormat;
    defaultDateFormat_ = settings.defaultDateFormat;
    defaultToneSet_ = settings.defaultToneSet;
    return complete;
}

int PhoneDataCatalog::deviceNames(std::vector<std::string>& names) const {
    names.clear();
    int position = 0;
    for (std::size_t i = 0; i < devices_.size(); ++i) {
        names.push_back(devices_[i].dev);
        // The comparison is exact and case-sensitive; the last device equal to the default wins,
        // and 0 is returned when none is.
        if (devices_[i].dev == defaultDevice_) position = static_cast<int>(i);
    }
    return position;
}

bool PhoneDataCatalog::findDevice(std::string_view device, DeviceEntry& entry) const {
    const DeviceEntry* found = firstMatching(devices_, device);
    if (!found) return false;
    entry = *found;
    return true;
}

bool PhoneDataCatalog::isV70Device(std::string_view device) const {
    const DeviceEntry* found = firstMatching(devices_, device);
    // True when the device's `last` field begins with "V70", ignoring case.
    return found && deviceNameMatches(found->last, "V70");
}

const DeviceLayout* PhoneDataCatalog::findLayout(std::string_view device) const {
    return firstMatching(layouts_, device);
}

int PhoneDataCatalog::lineKeyNum(std::string_view device) const {
    const DeviceLayout* layout = findLayout(device);
    return layout ? layout->LineKeyNum : 0;
}

int PhoneDataCatalog::memoryKeyNum(std::string_view device) const {
    const DeviceLayout* layout = findLayout(device);
    return layout ? layout->MemoryKeyNum : 0;
}

int PhoneDataCatalog::accountNum(std::string_view device) const {
    const DeviceLayout* layout = findLayout(device);
    return layout ? layout->AccountNum : 0;
}

int PhoneDataCatalog::expKeyNum(std::string_view device) const {
    const DeviceLayout* layout = findLayout(device);
    return layout ? layout->ExpKeyNum : 0;
}

int PhoneDataCatalog::expansionNum(std::string_view device) const {
    const DeviceLayout* layout = findLayout(device);
    return layout ? layout->ExpansionNum : 0;
}

int PhoneDataCatalog::keyCountByKind(std::string_view kind, std::string_view device) const {
    const DeviceLayout* layout = findLayout(device);
    // -1 for an unknown device or kind, whereas the single-count getters above give 0 for an
    // unknown device.
    if (!layout) return -1;
    if (kind == "linekey") return layout->LineKeyNum;
    if (kind == "memorykey") return layout->MemoryKeyNum;
    if (kind == "account") return layout->AccountNum;
    if (kind == "programablekey") return layout->ProgramableKeyNum;
    return -1;
}

bool PhoneDataCatalog::programKeySpots(std::string_view device, std::vector<KeySpot>& spots) const {
    spots.clear();
    const DeviceLayout* layout = findLayout(device);
    if (!layout) return false;
    spots = layout->programKeys;
    return true;
}

std::optional<std::string> PhoneDataCatalog::seriesOf(std::string_view device) const {
    for (const SeriesEntry& entry : seriesList_) {
        // A substring search in each series' model text where the first series wins, so "A10" also
        // matches a text holding "A10S".
        if (entry.models.find(device) != std::string::npos) return entry.series;
    }
    return std::nullopt;
}

bool PhoneDataCatalog::isKeyTypeSupported(const DssKeyType& type, std::string_view device) const {
    if (type.dev_no_support.empty()) return true;
    // Every non-empty list contains the empty name.
    if (device.empty()) return false;
    // A device of no known series is passed an empty series name.
    return !isDeviceExcluded(type.dev_no_support, device, seriesOf(device).value_or(std::string()));
}

bool PhoneDataCatalog::supportedKeyTypes(int kind, std::string_view device, std::vector<DssKeyType>& types) const {
    types.clear();
    if (kind < 0 || kind >= kKeyKindCount) return false;
    for (const DssKeyType& type : keyTypes_[kind]) {
        if (isKeyTypeSupported(type, device)) types.push_back(type);
    }
    return !types.empty();
}

int PhoneDataCatalog::keyTypeIndex(int value, std::string_view device, int kind) const {
    if (kind < 0 || kind >= kKeyKindCount) return 0;
    int position = 0;
    for (const DssKeyType& type : keyTypes_[kind]) {
        if (!isKeyTypeSupported(type, device)) continue;
        // The position counts supported types only; 0 comes back both for the first supported type
        // and when the value is not offered.
        if (type.value == value) return position;
        ++position;
    }
    return 0;
}

bool PhoneDataCatalog::choiceList(int which, std::vector<std::string>& list) const {
    list.clear();
    switch (which) {
    case kLanguageChoices: list = languages_; break;
    case kToneCountryChoices: list = toneCountries_; break;
    case kTimeZoneChoices:
        // Each entry is the zone's time text, one space and its zone name.
        for (const DstEntry& zone : dstZones_) list.push_back(zone.szTime + " " + zone.szZone);
        break;
    default: break;
    }
    return !list.empty();
}

const std::vector<DssKeyType>& PhoneDataCatalog::keyTypes(int kind) const {
    // An out-of-range kind gets a static empty vector, so the returned reference stays valid.
    static const std::vector<DssKeyType> none;
    return (kind >= 0 && kind < kKeyKindCount) ? keyTypes_[kind] : none;
}

}    // namespace ordalis
