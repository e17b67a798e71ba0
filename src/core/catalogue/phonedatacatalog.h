#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/phonedatatypes.h"

namespace ordalis {

// What the program knows about the phones themselves: the device list
// (PhoneConfig.xml), each device's key layout, the DSS key types (Dsskey.xml),
// the daylight-saving zones (AutoDST.xml) and the phone-settings defaults
// (phonesetting.cfg). Filled once by load(); afterwards read-only.
//
// Device names are matched by prefix without regard to ASCII case: a stored
// name matches when it begins with the wanted name; the first match wins.
class PhoneDataCatalog final {
public:
    // The process-wide catalogue, empty until load(); it reads the program's
    // data files (dataPath: a refreshed copy before the delivered one).
    static PhoneDataCatalog& Instance();

    // An empty catalogue reading the program's data files at load time.
    PhoneDataCatalog() = default;
    // An empty catalogue reading from the given folder (tests, tools).
    explicit PhoneDataCatalog(std::filesystem::path folder);

    // Reads every file, replacing what was loaded. False when PhoneConfig.xml has
    // no root or no device (then nothing else is read and the catalogue stays
    // empty), or when AutoDST.xml or Dsskey.xml is unusable (the rest still loads).
    bool load();

    // The folder the device files (pictures, layouts) are read from.
    std::filesystem::path folder() const;

    // Fills `names` with every device name in order; the position of the last one
    // equal to the default device (case-sensitive), 0 when none is.
    int deviceNames(std::vector<std::string>& names) const;
    bool findDevice(std::string_view device, DeviceEntry& entry) const;
    // True when the device's `last` begins with "V70" in any case.
    bool isV70Device(std::string_view device) const;
    // Records the default device for the next start; the loaded catalogue does
    // not change. In the installed layout that is a per-user setting
    // (defaultDeviceSettingsPath) and the delivered PhoneConfig.xml is never
    // written; otherwise the defaultDev attribute of PhoneConfig.xml is
    // rewritten. False (file untouched) when the file is missing, malformed,
    // has no "phoneconfig" root or cannot be written.
    bool setDefaultDevice(std::string_view device) const;

    // The first layout matching the name; nullptr when none does.
    const DeviceLayout* findLayout(std::string_view device) const;
    int lineKeyNum(std::string_view device) const;
    int memoryKeyNum(std::string_view device) const;
    int accountNum(std::string_view device) const;
    int expKeyNum(std::string_view device) const;
    int expansionNum(std::string_view device) const;
    // "linekey", "memorykey", "account" or "programablekey" (exact); -1 for any
    // other kind or when the device has no layout.
    int keyCountByKind(std::string_view kind, std::string_view device) const;
    bool programKeySpots(std::string_view device, std::vector<KeySpot>& spots) const;

    // The kind's types that the device supports, in order; true when not empty.
    bool supportedKeyTypes(int kind, std::string_view device, std::vector<DssKeyType>& types) const;
    // Position of the first supported type with that value among the supported
    // types of the kind; 0 when there is none.
    int keyTypeIndex(int value, std::string_view device, int kind) const;
    // Whether a type is offered on the device (its dev_no_support list).
    bool isKeyTypeSupported(const DssKeyType& type, std::string_view device) const;
    // The series whose models text contains the device name (case-sensitive substring).
    std::optional<std::string> seriesOf(std::string_view device) const;

    // 0 languages, 1 tone countries, 2 time zones ("szTime szZone"); true when not empty.
    bool choiceList(int which, std::vector<std::string>& list) const;

    const std::string& defaultLanguage() const { return defaultLanguage_; }
    const std::string& defaultTimeZone() const { return defaultTimeZone_; }
    const std::string& defaultNtpServer() const { return defaultNtpServer_; }
    int defaultDst() const { return defaultDst_; }
    int defaultTimeFormat() const { return defaultTimeFormat_; }
    int defaultDateFormat() const { return defaultDateFormat_; }
    int defaultToneSet() const { return defaultToneSet_; }

    // Read-only views of the loaded lists.
    const std::string& defaultDevice() const { return defaultDevice_; }
    const std::string& commonDir() const { return commonDir_; }
    const std::string& commonPic() const { return commonPic_; }
    const std::vector<DeviceEntry>& devices() const { return devices_; }
    const std::vector<DeviceLayout>& layouts() const { return layouts_; }
    const std::vector<DstEntry>& dstZones() const { return dstZones_; }
    const std::vector<SeriesEntry>& seriesList() const { return seriesList_; }
    const std::vector<DssKeyType>& keyTypes(int kind) const;

private:
    void clear();
    // A data file of the catalogue: below the given folder, else dataPath().
    std::filesystem::path dataFile(std::string_view backslashPath) const;
    // The per-user default device file; nullopt for a catalogue on a folder of
    // its own and in the portable layout.
    std::optional<std::filesystem::path> userDefaultDeviceFile() const;

    std::optional<std::filesystem::path> folder_;
    std::string defaultDevice_;
    std::string commonDir_;
    std::string commonPic_;
    std::vector<DeviceEntry> devices_;
    std::vector<DeviceLayout> layouts_;
    std::vector<DstEntry> dstZones_;
    std::vector<SeriesEntry> seriesList_;
    std::array<std::vector<DssKeyType>, kKeyKindCount> keyTypes_;
    std::vector<std::string> languages_;
    std::vector<std::string> toneCountries_;
    std::string defaultLanguage_;
    std::string defaultTimeZone_;
    std::string defaultNtpServer_;
    int defaultDst_ = 0;
    int defaultTimeFormat_ = 0;
    int defaultDateFormat_ = 0;
    int defaultToneSet_ = 0;
};

// The data files, relative to the program folder.
inline constexpr std::string_view kPhoneConfigFile = "\\resource\\Autop\\Image\\PhoneConfig.xml";
inline constexpr std::string_view kDsskeyFile = "\\resource\\Autop\\Config\\Dsskey.xml";
inline constexpr std::string_view kAutoDstFile = "\\resource\\Autop\\Config\\AutoDST.xml";
inline constexpr std::string_view kPhoneSettingFile = "\\resource\\Autop\\Config\\phonesetting.cfg";
// The per-user default device: section and key of defaultDeviceSettingsPath().
inline constexpr std::string_view kDefaultDeviceSection = "phoneconfig";
inline constexpr std::string_view kDefaultDeviceKey = "defaultDev";

// The device-name rule: `stored` begins with `wanted`, ASCII letters in any case.
bool deviceNameMatches(std::string_view stored, std::string_view wanted);

}    // namespace ordalis
