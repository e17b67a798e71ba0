#pragma once

#include <string>
#include <vector>

namespace ordalis {

// One device of PhoneConfig.xml.
struct DeviceEntry {
    std::string dev;         // name shown in the model list
    std::string dir;         // folder of picture, layout and key bitmaps, relative to the program folder
    std::string pic;         // phone picture inside dir
    std::string config;      // layout file inside dir
    std::string autopres;    // the family's resource file, relative to the program folder
    std::string last;        // firmware generation label
};

// A clickable spot on the phone picture. Geometry stays text; the page turns it into numbers.
struct KeySpot {
    std::string key;
    std::string index;
    int defaultType = 0;
    std::string name;
    std::string top;
    std::string left;
    std::string width;
    std::string high;
    std::string normalbmp;
    std::string hoverbmp;
    std::string downbmp;
    std::string note;
};

// The key counts and hot spots of one device (its layout file, root BitMap).
struct DeviceLayout {
    std::string dev;
    int AccountNum = 1;
    int LineKeyNum = 0;
    int MemoryKeyNum = 0;
    int ProgramableKeyNum = 4;
    int ExpKeyNum = 0;
    int ExpansionNum = 0;
    std::vector<KeySpot> lineKeys;
    std::vector<KeySpot> memoryKeys;
    std::vector<KeySpot> programKeys;
};

// A device series of Dsskey.xml: its name and the device names it covers in one text.
struct SeriesEntry {
    std::string series;
    std::string models;
};

// One DSS key type of Dsskey.xml.
struct DssKeyType {
    std::string name;
    int value = 0;
    std::string dev_no_support;
    std::string line_string = "line";
    int line_max_index = 0;
    bool line_edit = false;
    bool label_edit = false;
    bool value_edit = false;
    bool extension_edit = false;
    bool account_edit = false;
};

// One daylight-saving zone of AutoDST.xml.
struct DstEntry {
    std::string szTime;
    std::string szZone;
};

// Key kinds; the number selects a type list of Dsskey.xml.
inline constexpr int kLineKeyKind = 0;         // LineKey
inline constexpr int kMemoryKeyKind = 1;       // MemoryKey
inline constexpr int kProgramKeyKind = 2;      // ProgramKey
inline constexpr int kExpansionKeyKind = 3;    // ExpKey
inline constexpr int kKeyKindCount = 4;

// Which list choiceList gives.
inline constexpr int kLanguageChoices = 0;
inline constexpr int kToneCountryChoices = 1;
inline constexpr int kTimeZoneChoices = 2;

}    // namespace ordalis
