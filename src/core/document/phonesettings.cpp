/*
 * Maps the phone-setting dialog to the eight document lines keyed by kPhoneSettingKeys, and back
 * again. phoneSettingLines formats the dialog's values into lines in key order, and the add,
 * modify and delete functions apply those lines to a ConfigDocument. selectPhoneSettings goes the
 * other way: it looks each key up in a LineList, falls back to the catalogue's defaults, and turns
 * each value into a position in the lists that phoneSettingChoices built. A position outside its
 * list becomes the first entry. The date-format list depends on the device text, so the same text
 * must go to both phoneSettingChoices and selectPhoneSettings.
 */
#include "core/document/phonesettings.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace ordalis {

namespace {

// The enumerators index kPhoneSettingKeys, so their order must match the keys' order.
enum Setting { Lang, TimeZone, TimeZoneName, NtpServer, SummerTime, TimeFormat, DateFormat, ToneSet };

// Each entry's value equals its index, which lets dateFormatChoices slice the table by position.
constexpr std::array<DateFormatChoice, 10> kDateFormats{{
    {0, "WWW MMM DD"},
    {1, "DD-MMM-YY"},
    {2, "YYYY-MM-DD"},
    {3, "DD/MM/YYYY"},
    {4, "MM/DD/YY"},
    {5, "DD MMM YYYY"},
    {6, "WWW DD MMM"},
    {7, "MM/DD/YY"},
    {8, "DD/MM/YY"},
    {9, "YY/MM/DD"},
}};

// A substring test: any device name containing "Alder-1" takes the short list.
bool isAlder1(std::string_view device) { return device.find("Alder-1") != std::string_view::npos; }

std::optional<std::string> settingValue(const LineList& lines, Setting setting) {
    const auto position = lines.findLine(kPhoneSettingKeys[setting], Match::Key);
    if (!position) return std::nullopt;
    return std::string(lineValue(lines[*position]));
}

// atoi gives 0 for text that is not a number, so a garbled stored value ends up at the first entry
// once within clamps it.
int number(const std::string& text) { return std::atoi(text.c_str()); }

// `position` when the list has it, else the first entry (-1 for an empty list).
int within(int position, std::size_t count) {
    if (count == 0) return -1;
    return position >= 0 && static_cast<std::size_t>(position) < count ? position : 0;
}

int firstEqual(const std::vector<std::string>& entries, const std::string& wanted) {
    const auto found = std::find(entries.begin(), entries.end(), wanted);
    // A wanted text missing from the list falls back to position 0.
    return within(found == entries.end() ? 0 : static_cast<int>(found - entries.begin()), entries.size());
}

int firstContaining(const std::vector<std::string>& entries, const std::string& wanted) {
    // A containment match: a wanted "+8 China(Beijing)" selects the first entry whose text
    // includes it.
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const std::string& entry) { return entry.find(wanted) != std::string::npos; });
    return within(found == entries.end() ? 0 : static_cast<int>(found - entries.begin()), entries.size());
}

}    // namespace

std::span<const DateFormatChoice> dateFormatChoices(std::string_view device) {
    const std::span<const DateFormatChoice> all(kDateFormats);
    // subspan(7, 3) holds entries 7 to 9, and subspan(0, 7) holds entries 0 to 6.
    return isAlder1(device) ? all.subspan(7, 3) : all.subspan(0, 7);
}

void setTimeZone(PhoneSettingValues& values, std::string_view zoneEntry) {
    const std::size_t space = zoneEntry.find(' ');
    values.timeZone = std::string(zoneEntry.substr(0, space));
    // Without a space the whole entry becomes the zone and the name is left empty.
    values.timeZoneName = space == std::string_view::npos ? std::string() : std::string(zoneEntry.substr(space + 1));
}

std::array<std::string, 8> phoneSettingLines(const PhoneSettingValues& values) {
    const std::array<std::string, 8> texts{
        values.language,
        values.timeZone,
        values.timeZoneName,
        values.ntpServer,
        std::to_string(values.summerTime),
        std::to_string(values.timeFormat),
        std::to_string(values.dateFormat),
        values.toneSet,
    };
    std::array<std::string, 8> lines;
    // For example, a language of "English" gives the line "lang.gui = English".
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = std::string(kPhoneSettingKeys[i]) + " = " + texts[i];
    return lines;
}

void addPhoneSettings(ConfigDocument& document, const PhoneSettingValues& values) {
    for (std::string& line : phoneSettingLines(values)) document.addLine(std::move(line));
}

void modifyPhoneSettings(ConfigDocument& document, const PhoneSettingValues& values) {
    std::array<std::string, 8> lines = phoneSettingLines(values);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The lookup runs on the current lines for every key, so no position is left stale by an
        // earlier replacement or addition.
        if (const auto position = document.cfgLines().findLine(kPhoneSettingKeys[i], Match::Key)) {
            // The replacement keeps the line where it stands instead of moving it to the end.
            document.replaceLineAt(*position, std::move(lines[i]));
        } else {
            document.addLine(std::move(lines[i]));
        }
    }
}

void deletePhoneSettings(ConfigDocument& document) {
    for (std::string_view key : kPhoneSettingKeys) {
        // The search is repeated for each key because an erase shifts the positions after it; each
        // call erases at most one line per key.
        if (const auto position = document.cfgLines().findLine(key, Match::Key)) document.eraseLineAt(*position);
    }
}

PhoneSettingChoices phoneSettingChoices(const PhoneDataCatalog& catalogue, std::string_view device) {
    PhoneSettingChoices choices;
    catalogue.choiceList(kLanguageChoices, choices.languages);
    catalogue.choiceList(kTimeZoneChoices, choices.timeZones);
    catalogue.choiceList(kToneCountryChoices, choices.toneSets);
    // The span points into the static table, so it stays valid after this returns.
    choices.dateFormats = dateFormatChoices(device);
    return choices;
}

PhoneSettingSelection selectPhoneSettings(const LineList& lines, const PhoneDataCatalog& catalogue,
                                          const PhoneSettingChoices& choices, std::string_view device) {
    PhoneSettingSelection selection;
    auto read = [&](Setting setting) {
        std::optional<std::string> value = settingValue(lines, setting);
        // Only settings read through read mark the selection as configured.
        if (value) selection.configured = true;
        return value;
    };

    const auto language = read(Lang);
    selection.language = firstEqual(choices.languages, language.value_or(catalogue.defaultLanguage()));

    // Only the zone's name line counts as configured: a lone time_zone line leaves Add shown.
    const auto zone = settingValue(lines, TimeZone);
    const auto zoneName = read(TimeZoneName);
    // A stored zone "+8" with the name "China(Beijing)" wants "+8 China(Beijing)"; a zone without
    // a name line wants "+8 " with a trailing space.
    const std::string wantedZone = zone ? *zone + " " + zoneName.value_or("") : catalogue.defaultTimeZone();
    selection.timeZone = firstContaining(choices.timeZones, wantedZone);

    const auto summerTime = read(SummerTime);
    // A stored number outside the list, such as 5 for three entries, selects entry 0.
    selection.summerTime = within(summerTime ? number(*summerTime) : catalogue.defaultDst(), kSummerTimeChoices.size());
    const auto timeFormat = read(TimeFormat);
    selection.timeFormat =
        within(timeFormat ? number(*timeFormat) : catalogue.defaultTimeFormat(), kTimeFormatChoices.size());

    // A stored date format is a value; the Alder-1 list starts at value 7.
    const auto dateFormat = read(DateFormat);
    int datePosition = catalogue.defaultDateFormat();
    // On Alder-1 a stored 8 gives position 1, the value 8 in the 7-to-9 list; the catalogue
    // default is used as a position as it stands.
    if (dateFormat) datePosition = isAlder1(device) ? number(*dateFormat) - 7 : number(*dateFormat);
    selection.dateFormat = within(datePosition, choices.dateFormats.size());

    // The tone list is matched by name; without a line the numeric default
    // picks a position (the delivered list begins with "Custom").
    const auto toneSet = read(ToneSet);
    selection.toneSet =
        toneSet ? firstEqual(choices.toneSets, *toneSet) : within(catalogue.defaultToneSet(), choices.toneSets.size());

    const auto ntpServer = read(NtpServer);
    // The NTP server is free text, so it is not matched against any list.
    selection.ntpServer = ntpServer.value_or(catalogue.defaultNtpServer());
    return selection;
}

}    // namespace ordalis
