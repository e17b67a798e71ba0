#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/phonedatacatalog.h"
#include "core/document/configdocument.h"
#include "core/document/linelist.h"

namespace ordalis {

// The eight phone-setting lines, in the order they are written, replaced and removed.
inline constexpr std::array<std::string_view, 8> kPhoneSettingKeys{
    "lang.gui",
    "local_time.time_zone",
    "local_time.time_zone_name",
    "local_time.ntp_server1",
    "local_time.summer_time",
    "local_time.time_format",
    "local_time.date_format",
    "voice.tone.country",
};

// One entry of the date-format list: the value written and the text shown.
struct DateFormatChoice {
    int value;
    std::string_view text;
};

// The date formats a device offers: values 7 to 9 on devices whose name
// contains "Alder-1", values 0 to 6 on every other device.
std::span<const DateFormatChoice> dateFormatChoices(std::string_view device);

// The daylight-saving and time-format entries, item data their position.
inline constexpr std::array<std::string_view, 3> kSummerTimeChoices{"Disabled", "Enabled", "Automatic"};
inline constexpr std::array<std::string_view, 2> kTimeFormatChoices{"12 Hour format", "24 Hour format"};

// What the dialog's fields hold.
struct PhoneSettingValues {
    std::string language;
    std::string timeZone;        // the zone entry's text before its first space
    std::string timeZoneName;    // ... and after it
    std::string ntpServer;
    int summerTime = 0;
    int timeFormat = 0;
    int dateFormat = 0;
    std::string toneSet;
};

// Splits a time-zone entry ("+8 China(Beijing)") at its first space.
void setTimeZone(PhoneSettingValues& values, std::string_view zoneEntry);

// The eight lines "<key> = <value>" in key order.
std::array<std::string, 8> phoneSettingLines(const PhoneSettingValues& values);

// Add: each line unless its key is there. Modify: each line replaces the line
// of its key where it stands, or is added. Delete: removes the line of each key.
void addPhoneSettings(ConfigDocument& document, const PhoneSettingValues& values);
void modifyPhoneSettings(ConfigDocument& document, const PhoneSettingValues& values);
void deletePhoneSettings(ConfigDocument& document);

// The entries the dialog offers, in list order.
struct PhoneSettingChoices {
    std::vector<std::string> languages;
    std::vector<std::string> timeZones;    // "szTime szZone"
    std::vector<std::string> toneSets;
    std::span<const DateFormatChoice> dateFormats;
};

PhoneSettingChoices phoneSettingChoices(const PhoneDataCatalog& catalogue, std::string_view device);

// What the dialog selects when it opens: list positions (-1 only for an empty
// list), the NTP text, and whether any setting line counts as configured.
struct PhoneSettingSelection {
    int language = -1;
    int timeZone = -1;
    std::string ntpServer;
    int summerTime = 0;
    int timeFormat = 0;
    int dateFormat = 0;
    int toneSet = -1;
    bool configured = false;
};

// The document's lines where there are any, else the catalogue's defaults.
// A position outside its list selects the first entry.
PhoneSettingSelection selectPhoneSettings(const LineList& lines, const PhoneDataCatalog& catalogue,
                                          const PhoneSettingChoices& choices, std::string_view device);

}    // namespace ordalis
