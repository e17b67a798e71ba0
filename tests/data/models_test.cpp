// The delivered device list, layouts and pictures, read as the program reads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "core/base/programpaths.h"
#include "core/catalogue/phonedatacatalog.h"
#include "dataset.h"

namespace ordalis::test {
namespace {

using dataset::catalogue;

std::string lower(std::string s) {
    // Characters go through unsigned char, because passing a negative char value to std::tolower
    // is undefined.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Text that is not numeric reads as 0.
int toInt(const std::string& s) { return std::atoi(s.c_str()); }

TEST(DataSetModels, CatalogueLoadsWithTheDefaultDeviceSelected) {
    // A fresh catalogue is used so that the result of load() is checked, which the shared
    // catalogue() does not do.
    PhoneDataCatalog fresh(dataset::programFolder());
    ASSERT_TRUE(fresh.load());
    std::vector<std::string> names;
    // deviceNames fills the names and returns the index of the selected one, which must be the
    // default device.
    const int selected = fresh.deviceNames(names);
    ASSERT_GE(names.size(), 16u);
    EXPECT_EQ(names[static_cast<std::size_t>(selected)], fresh.defaultDevice());
    // The catalogue must have one layout per device name.
    EXPECT_EQ(fresh.layouts().size(), names.size());
}

TEST(DataSetModels, NamesAreFoundByTheirOwnLookup) {
    const auto& devices = catalogue().devices();
    for (std::size_t i = 0; i < devices.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            // No earlier device name may start with a later one, ignoring case: rfind(x, 0) == 0
            // means x is a prefix, so "Birch-10" listed before "Birch-1" fails.
            EXPECT_NE(lower(devices[j].dev).rfind(lower(devices[i].dev), 0), 0u)
                << devices[i].dev << " is a prefix of the earlier " << devices[j].dev;
        }
        DeviceEntry found;
        // Looking a device up by its own name must return that exact entry and its own layout.
        ASSERT_TRUE(catalogue().findDevice(devices[i].dev, found));
        EXPECT_EQ(found.dev, devices[i].dev);
        const DeviceLayout* layout = catalogue().findLayout(devices[i].dev);
        ASSERT_NE(layout, nullptr) << devices[i].dev;
        EXPECT_EQ(layout->dev, devices[i].dev);
    }
}

TEST(DataSetModels, ModelsCoverTheRulesThatDependOnNames) {
    const auto& devices = catalogue().devices();
    // Each name part that the key and column rules depend on must occur in some device name, so
    // both sides of those rules get exercised.
    for (const char* part : {"Birch-1", "Birch-2", "Damson", "Alder-1"}) {
        EXPECT_TRUE(std::any_of(devices.begin(), devices.end(), [&](const DeviceEntry& d) {
            return d.dev.find(part) != std::string::npos;
        })) << part;
    }
    // At least 2 devices must count as isV70Device, so that the no-second-server case is covered.
    const auto v70 = std::count_if(devices.begin(), devices.end(),
                                   [](const DeviceEntry& d) { return catalogue().isV70Device(d.dev); });
    EXPECT_GE(v70, 2);

    // 99 starts the minimums above any count expected; 0 starts the maximums.
    int minAccounts = 99, maxAccounts = 0, minLines = 99, maxLines = 0, withMemory = 0, withExpansion = 0;
    for (const DeviceLayout& l : catalogue().layouts()) {
        minAccounts = std::min(minAccounts, l.AccountNum);
        maxAccounts = std::max(maxAccounts, l.AccountNum);
        minLines = std::min(minLines, l.LineKeyNum);
        maxLines = std::max(maxLines, l.LineKeyNum);
        withMemory += l.MemoryKeyNum > 0;
        withExpansion += l.ExpansionNum > 0;
    }
    // The extremes are pinned exactly: 1 to 16 accounts and 0 to 30 line keys.
    EXPECT_EQ(minAccounts, 1);
    EXPECT_EQ(maxAccounts, 16);
    EXPECT_EQ(minLines, 0);
    EXPECT_EQ(maxLines, 30);
    EXPECT_GT(withMemory, 0);
    EXPECT_GT(withExpansion, 0);
    // Expansion modules must occur on some layouts but not on all of them.
    EXPECT_LT(withExpansion, static_cast<int>(catalogue().layouts().size()));
}

TEST(DataSetModels, PicturesAndKeyBitmapsLoadAndHotSpotsLieOnThem) {
    for (const DeviceEntry& d : catalogue().devices()) {
        SCOPED_TRACE(d.dev);
        // The device's folder is given as a backslash path relative to the program folder.
        const auto folder = joinBackslashPath(dataset::programFolder(), d.dir);
        const auto picture = dataset::readBmp(folder / d.pic);
        ASSERT_TRUE(picture) << (folder / d.pic);
        // Device pictures may be at most 660 by 480 pixels.
        EXPECT_LE(picture->width, 660);
        EXPECT_LE(picture->height, 480);
        ASSERT_TRUE(fileExists(folder / d.config));

        const DeviceLayout* layout = catalogue().findLayout(d.dev);
        ASSERT_NE(layout, nullptr);
        // The declared key counts must equal the number of hot spots listed in each group.
        EXPECT_EQ(layout->LineKeyNum, static_cast<int>(layout->lineKeys.size()));
        EXPECT_EQ(layout->MemoryKeyNum, static_cast<int>(layout->memoryKeys.size()));
        EXPECT_EQ(layout->ProgramableKeyNum, static_cast<int>(layout->programKeys.size()));

        // The spots of all three groups go into one list, so overlap is checked across groups too.
        std::vector<const KeySpot*> spots;
        for (const auto* group : {&layout->lineKeys, &layout->memoryKeys, &layout->programKeys}) {
            for (const KeySpot& s : *group) {
                spots.push_back(&s);
            }
        }
        for (std::size_t i = 0; i < spots.size(); ++i) {
            const KeySpot& s = *spots[i];
            SCOPED_TRACE(s.normalbmp);
            const int left = toInt(s.left), top = toInt(s.top), width = toInt(s.width), high = toInt(s.high);
            EXPECT_GE(left, 0);
            EXPECT_GE(top, 0);
            EXPECT_GT(width, 0);
            EXPECT_GT(high, 0);
            EXPECT_LE(left + width, picture->width);
            EXPECT_LE(top + high, picture->height);
            for (std::size_t j = 0; j < i; ++j) {
                const KeySpot& o = *spots[j];
                // Two rectangles are apart when one lies wholly to the left of, right of, above or
                // below the other. Shared edges count as apart: left equal to o.left + o.width
                // passes.
                const bool apart = left >= toInt(o.left) + toInt(o.width) || toInt(o.left) >= left + width ||
                                   top >= toInt(o.top) + toInt(o.high) || toInt(o.top) >= top + high;
                EXPECT_TRUE(apart) << "overlaps " << o.normalbmp;
            }
            // The normal, hover and pressed bitmaps must each load and be exactly the size of the
            // spot.
            for (const std::string* file : {&s.normalbmp, &s.hoverbmp, &s.downbmp}) {
                const auto bitmap = dataset::readBmp(folder / *file);
                ASSERT_TRUE(bitmap) << *file;
                EXPECT_EQ(bitmap->width, width) << *file;
                EXPECT_EQ(bitmap->height, high) << *file;
            }
        }
    }
}

// The button of a hot spot shows its normal bitmap over the picture: that bitmap
// must be the picture's own pixels there, so the clickable area is exactly the
// key drawn; the hovered and pressed looks must differ from it.
TEST(DataSetModels, NormalKeyBitmapsAreThePictureAtTheirHotSpots) {
    for (const DeviceEntry& d : catalogue().devices()) {
        SCOPED_TRACE(d.dev);
        const auto folder = joinBackslashPath(dataset::programFolder(), d.dir);
        // The whole picture is decoded so its pixels can be compared at the spot's position.
        const auto picture = dataset::loadBmp(folder / d.pic);
        ASSERT_TRUE(picture);
        const DeviceLayout* layout = catalogue().findLayout(d.dev);
        ASSERT_NE(layout, nullptr);
        for (const auto* group : {&layout->lineKeys, &layout->memoryKeys, &layout->programKeys}) {
            for (const KeySpot& s : *group) {
                SCOPED_TRACE(s.normalbmp);
                const auto normal = dataset::loadBmp(folder / s.normalbmp);
                const auto hover = dataset::loadBmp(folder / s.hoverbmp);
                const auto down = dataset::loadBmp(folder / s.downbmp);
                ASSERT_TRUE(normal && hover && down);
                const int left = toInt(s.left), top = toInt(s.top);
                ASSERT_EQ(normal->info.width, toInt(s.width));
                ASSERT_EQ(normal->info.height, toInt(s.high));
                ASSERT_LE(left + normal->info.width, picture->info.width);
                ASSERT_LE(top + normal->info.height, picture->info.height);
                int differing = 0;
                for (int y = 0; y < normal->info.height; ++y) {
                    for (int x = 0; x < normal->info.width; ++x) {
                        // Each pixel of the normal bitmap that differs from the picture at the
                        // same place adds 1.
                        differing += normal->at(x, y) != picture->at(left + x, top + y);
                    }
                }
                EXPECT_EQ(differing, 0);
                // The three looks must differ from one another pairwise, not just from the
                // picture.
                EXPECT_NE(hover->pixels, normal->pixels);
                EXPECT_NE(down->pixels, normal->pixels);
                EXPECT_NE(hover->pixels, down->pixels);
            }
        }
    }
}

TEST(DataSetModels, HotSpotsOpenTheirDialogsWithAnOfferedType) {
    // Binds each dialog's spot name and key kind to a pointer to the layout's vector of spots of
    // that group.
    struct Group {
        const char* name;
        int kind;
        std::vector<KeySpot> DeviceLayout::*spots;
    };
    // Programmable spots are named "programmable keys", which differs from the programablekey
    // object name.
    const Group groups[] = {{"linekey", kLineKeyKind, &DeviceLayout::lineKeys},
                            {"memorykey", kMemoryKeyKind, &DeviceLayout::memoryKeys},
                            {"programmable keys", kProgramKeyKind, &DeviceLayout::programKeys}};
    for (const DeviceLayout& layout : catalogue().layouts()) {
        SCOPED_TRACE(layout.dev);
        for (const Group& g : groups) {
            std::vector<DssKeyType> offered;
            // The return value is not checked here; an empty list of offered types makes every
            // default-type check fail.
            catalogue().supportedKeyTypes(g.kind, layout.dev, offered);
            std::set<int> indexes;
            for (const KeySpot& s : layout.*g.spots) {
                EXPECT_EQ(s.name, g.name);
                EXPECT_TRUE(std::any_of(offered.begin(), offered.end(),
                                        [&](const DssKeyType& t) { return t.value == s.defaultType; }))
                    << s.normalbmp << " default type " << s.defaultType;
                // Programmable spots need key text and a distinct index of at least 1, the index
                // dialogKeys uses to number their keys.
                if (g.kind == kProgramKeyKind) {
                    EXPECT_FALSE(s.key.empty());
                    const int index = toInt(s.index);
                    EXPECT_GE(index, 1);
                    EXPECT_TRUE(indexes.insert(index).second) << "index " << index << " twice";
                }
            }
        }
    }
}

TEST(DataSetModels, KeyTypesAreDistinctPerKindAndKeepTheFixedCodes) {
    for (int kind = 0; kind < kKeyKindCount; ++kind) {
        std::set<int> values;
        for (const DssKeyType& t : catalogue().keyTypes(kind)) {
            EXPECT_FALSE(t.name.empty());
            // Within one kind, each code may occur only once.
            EXPECT_TRUE(values.insert(t.value).second) << "kind " << kind << " value " << t.value;
            // Types whose line stem is not "line" must allow the line to be edited and must have a
            // positive maximum index.
            if (t.line_string != "line") {
                EXPECT_TRUE(t.line_edit) << t.name;
                EXPECT_GT(t.line_max_index, 0) << t.name;
            }
        }
    }
    const auto& lineTypes = catalogue().keyTypes(kLineKeyKind);
    auto named = [&](const char* name) {
        return std::find_if(lineTypes.begin(), lineTypes.end(), [&](const DssKeyType& t) { return t.name == name; });
    };
    ASSERT_NE(named("Line"), lineTypes.end());
    // The Line and Speed Dial types keep the fixed codes 15 and 13.
    EXPECT_EQ(named("Line")->value, 15);
    ASSERT_NE(named("Speed Dial"), lineTypes.end());
    EXPECT_EQ(named("Speed Dial")->value, 13);
    // Every device belongs to a series and is offered some type of each kind it has keys of.
    for (const DeviceLayout& layout : catalogue().layouts()) {
        EXPECT_TRUE(catalogue().seriesOf(layout.dev).has_value()) << layout.dev;
        std::vector<DssKeyType> types;
        EXPECT_TRUE(catalogue().supportedKeyTypes(kProgramKeyKind, layout.dev, types)) << layout.dev;
        // Expansion key types are required only for layouts that have expansion modules.
        if (layout.ExpansionNum > 0) {
            EXPECT_TRUE(catalogue().supportedKeyTypes(kExpansionKeyKind, layout.dev, types)) << layout.dev;
        }
    }
}

TEST(DataSetModels, PhoneSettingListsHoldTheirDefaults) {
    std::vector<std::string> zones, languages, tones;
    // Each of the three lists must load and is filled into its vector.
    ASSERT_TRUE(catalogue().choiceList(kTimeZoneChoices, zones));
    ASSERT_TRUE(catalogue().choiceList(kLanguageChoices, languages));
    ASSERT_TRUE(catalogue().choiceList(kToneCountryChoices, tones));
    EXPECT_GE(zones.size(), 80u);
    for (const std::string& zone : zones) {
        // The dialog writes the text before the first space as the zone offset.
        const std::string offset = zone.substr(0, zone.find(' '));
        // The offset must be "0", or a sign followed by at least one character: "+8 ..." passes,
        // while "8 ..." and "+" alone fail. A zone without a space is taken whole.
        EXPECT_TRUE(offset == "0" || ((offset[0] == '+' || offset[0] == '-') && offset.size() >= 2)) << zone;
    }
    // The default zone must appear as a substring of some entry; the default language must equal
    // an entry exactly.
    EXPECT_TRUE(std::any_of(zones.begin(), zones.end(), [](const std::string& z) {
        return z.find(catalogue().defaultTimeZone()) != std::string::npos;
    }));
    EXPECT_NE(std::find(languages.begin(), languages.end(), catalogue().defaultLanguage()), languages.end());
    EXPECT_FALSE(catalogue().defaultNtpServer().empty());
    // The daylight-saving default must lie between 0 and 2, the date format may be at most 6, and
    // the tone set must be a valid index into the tone list.
    EXPECT_GE(catalogue().defaultDst(), 0);
    EXPECT_LE(catalogue().defaultDst(), 2);
    EXPECT_LE(catalogue().defaultDateFormat(), 6);
    EXPECT_LT(catalogue().defaultToneSet(), static_cast<int>(tones.size()));
}

}    // namespace
}    // namespace ordalis::test
