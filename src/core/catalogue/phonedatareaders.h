#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogue/phonedatatypes.h"

// Readers of the phone data files, one per file kind. Each reads the file with
// pugixml's default options and takes whatever elements were parsed: a file
// that cannot be opened reads as an empty document.
namespace ordalis::phonedata {

struct PhoneConfigFile {
    std::string version;
    std::string defaultDevice;
    std::string commonDir;
    std::string commonPic;
    std::vector<DeviceEntry> devices;    // items with a non-empty dev, document order
};

// nullopt when the root "phoneconfig" is missing.
std::optional<PhoneConfigFile> readPhoneConfig(const std::filesystem::path& file);

// nullopt when the root "BitMap" or its "data" or "object" child is missing.
std::optional<DeviceLayout> readLayout(const std::filesystem::path& file);

struct DsskeyFile {
    std::vector<SeriesEntry> series;
    std::array<std::vector<DssKeyType>, kKeyKindCount> keyTypes;
};

// nullopt when the root "Dsskey" is missing.
std::optional<DsskeyFile> readDsskey(const std::filesystem::path& file);

// The zones; nullopt when the root "DSTData" is missing or holds no "DST".
std::optional<std::vector<DstEntry>> readAutoDst(const std::filesystem::path& file);

struct PhoneSettings {
    std::vector<std::string> languages;
    std::vector<std::string> toneCountries;
    std::string defaultLanguage;
    std::string defaultTimeZone;
    std::string defaultNtpServer;
    int defaultDst = 0;
    int defaultTimeFormat = 0;
    int defaultDateFormat = 0;
    int defaultToneSet = 0;
};

// Never fails: a missing file, section or key gives empty texts and zeros.
PhoneSettings readPhoneSettings(const std::filesystem::path& file);

// The non-empty pieces of a comma-separated text, in order.
std::vector<std::string> splitListValue(const std::string& text);

}    // namespace ordalis::phonedata
