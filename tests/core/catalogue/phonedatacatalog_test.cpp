/*
 * Checks the read side of PhoneDataCatalog against the fixture phone-data home. It covers the
 * device list, the per-device layouts with their key counts and hot spots, the key types with the
 * rules that hide them per device, the series lookup, and the choice lists and defaults of the
 * settings file. The fixture loads the catalogue once in SetUp, so each TEST_F body only reads a
 * loaded catalogue. Device lookups match by case-insensitive prefix and take the first entry in
 * file order, and several expected values below depend on that.
 */
#include "core/catalogue/phonedatacatalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/catalogue/phonedatareaders.h"
#include "phonedata_fixture.h"

namespace ordalis {
namespace {

using Names = std::vector<std::string>;

class PhoneDataCatalogTest : public ::testing::Test {
protected:
    // A fatal failure inside SetUp keeps the test body from running, instead of letting every
    // check fail on its own.
    void SetUp() override { ASSERT_TRUE(catalogue.load()); }

    // Reduces supportedKeyTypes to the type names so whole lists can be compared; the boolean
    // result is ignored, and a failing call yields an empty list.
    Names supportedNames(int kind, std::string_view device) const {
        std::vector<DssKeyType> types;
        catalogue.supportedKeyTypes(kind, device, types);
        Names names;
        for (const DssKeyType& type : types) names.push_back(type.name);
        return names;
    }

    // home is declared before catalogue so it already exists when catalogue is built from
    // home.path(); members are initialised in declaration order.
    test::PhoneDataHome home;
    PhoneDataCatalog catalogue{home.path()};
};

TEST_F(PhoneDataCatalogTest, ListsDevicesInOrderSkippingItemsWithoutName) {
    // deviceNames fills names and returns the index of the default device in it, here NV-T41 at
    // position 1.
    Names names;
    EXPECT_EQ(catalogue.deviceNames(names), 1);    // defaultDev="NV-T41"
    EXPECT_EQ(names, (Names{"NV-T4", "NV-T41", "NV-C10", "NV-D20"}));
    EXPECT_EQ(catalogue.defaultDevice(), "NV-T41");
}

TEST_F(PhoneDataCatalogTest, DeviceEntriesTakeRootDefaultsOnlyForAbsentAttributes) {
    DeviceEntry entry;
    ASSERT_TRUE(catalogue.findDevice("NV-T4", entry));
    // NV-T4 takes dir from the root's commondir. NV-C10 below shows that a present but empty
    // attribute stays empty instead of falling back.
    EXPECT_EQ(entry.dir, "\\resource\\Autop\\Image\\");
    EXPECT_EQ(entry.pic, "phone.bmp");
    EXPECT_EQ(entry.config, "t4.xml");
    EXPECT_EQ(entry.autopres, "\\resource\\Config\\T4X.res");
    ASSERT_TRUE(catalogue.findDevice("NV-T41", entry));
    EXPECT_EQ(entry.pic, "t41.bmp");
    ASSERT_TRUE(catalogue.findDevice("NV-C10", entry));
    EXPECT_EQ(entry.dir, "");    // present but empty: no commondir
    EXPECT_EQ(entry.last, "");
}

TEST_F(PhoneDataCatalogTest, MatchesDeviceNamesByCaseInsensitivePrefix) {
    struct Case {
        const char* wanted;
        const char* device;    // "" when none matches
        const char* layout;    // "" when none matches
    };
    // "NV-T" and "" both hit NV-T4 as the first device whose name starts with them. "NV-T411" is
    // longer than every name and matches nothing. "nv-c" finds the NV-C10 entry but no layout,
    // since only NV-T4 and NV-T41 have layouts. "T4" fails because the match is anchored at the
    // start.
    const std::vector<Case> cases = {
        {"NV-T4", "NV-T4", "NV-T4"}, {"nv-t41", "NV-T41", "NV-T41"}, {"NV-T", "NV-T4", "NV-T4"}, {"", "NV-T4", "NV-T4"},
        {"NV-T411", "", ""},         {"nv-c", "NV-C10", ""},         {"NV-D20", "NV-D20", ""},   {"T4", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        DeviceEntry entry;
        EXPECT_EQ(catalogue.findDevice(c.wanted, entry), *c.device != '\0');
        if (*c.device) {
            EXPECT_EQ(entry.dev, c.device);
        }
        const DeviceLayout* layout = catalogue.findLayout(c.wanted);
        EXPECT_EQ(layout ? layout->dev : std::string(), c.layout);
    }
}

TEST_F(PhoneDataCatalogTest, TellsV70DevicesByTheirGenerationLabel) {
    // "nv-d" resolves by prefix to NV-D20, while NV-Q1 names no device and reads as false.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"NV-T4", true}, {"NV-T41", false}, {"nv-d", true}, {"NV-C10", false}, {"NV-Q1", false},
    };
    for (const auto& [device, expected] : cases) {
        SCOPED_TRACE(device);
        EXPECT_EQ(catalogue.isV70Device(device), expected);
    }
}

TEST_F(PhoneDataCatalogTest, ReadsLayoutCountsWithTheirDefaults) {
    ASSERT_EQ(catalogue.layouts().size(), 2u);    // c10.xml has no object, missing.xml is missing
    const DeviceLayout* t4 = catalogue.findLayout("NV-T4");
    ASSERT_NE(t4, nullptr);
    EXPECT_EQ(t4->AccountNum, 6);
    EXPECT_EQ(t4->ProgramableKeyNum, 12);
    const DeviceLayout* t41 = catalogue.findLayout("NV-T41");
    ASSERT_NE(t41, nullptr);
    EXPECT_EQ(t41->AccountNum, 1);
    EXPECT_EQ(t41->LineKeyNum, 16);
    EXPECT_EQ(t41->MemoryKeyNum, 0);
    EXPECT_EQ(t41->ProgramableKeyNum, 4);

    struct Case {
        const char* device;
        int line, memory, account, expKeys, expansions;
    };
    // NV-C10 has no layout and reads 0 from every count accessor, unlike keyCountByKind below,
    // which reports -1.
    for (const Case& c :
         {Case{"NV-T4", 3, 10, 6, 20, 6}, Case{"NV-T41", 16, 0, 1, 0, 0}, Case{"NV-C10", 0, 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.device);
        EXPECT_EQ(catalogue.lineKeyNum(c.device), c.line);
        EXPECT_EQ(catalogue.memoryKeyNum(c.device), c.memory);
        EXPECT_EQ(catalogue.accountNum(c.device), c.account);
        EXPECT_EQ(catalogue.expKeyNum(c.device), c.expKeys);
        EXPECT_EQ(catalogue.expansionNum(c.device), c.expansions);
    }
}

TEST_F(PhoneDataCatalogTest, CountsKeysByKindText) {
    // The kind text is matched exactly: "LineKey" fails on case and "expkey" is not an accepted
    // kind, so both give -1, as does a device without a layout.
    const std::vector<std::tuple<const char*, const char*, int>> cases = {
        {"linekey", "NV-T4", 3},         {"memorykey", "NV-T4", 10},      {"account", "NV-T4", 6},
        {"programablekey", "NV-T4", 12}, {"programablekey", "NV-T41", 4}, {"LineKey", "NV-T4", -1},
        {"expkey", "NV-T4", -1},         {"linekey", "NV-C10", -1},
    };
    for (const auto& [kind, device, expected] : cases) {
        SCOPED_TRACE(std::string(kind) + " " + device);
        EXPECT_EQ(catalogue.keyCountByKind(kind, device), expected);
    }
}

TEST_F(PhoneDataCatalogTest, ReadsHotSpotsOfTheFirstGroupOnly) {
    const DeviceLayout* t4 = catalogue.findLayout("NV-T4");
    ASSERT_NE(t4, nullptr);
    ASSERT_EQ(t4->lineKeys.size(), 2u);
    const KeySpot& first = t4->lineKeys[0];
    EXPECT_EQ(first.name, "linekey");
    EXPECT_EQ(first.defaultType, 15);
    // The four geometry fields are kept as text, not parsed into numbers.
    EXPECT_EQ(first.top + "," + first.left + "," + first.width + "," + first.high, "10,20,30,40");
    EXPECT_EQ(first.normalbmp + first.hoverbmp + first.downbmp, "n.bmph.bmpd.bmp");
    EXPECT_EQ(first.note, "Line Key 1");
    // defaultType takes the leading digits, so "15x" reads as 15.
    EXPECT_EQ(t4->lineKeys[1].defaultType, 15);    // "15x"
    EXPECT_TRUE(t4->memoryKeys.empty());

    // The vector starts with three entries to show that programKeySpots replaces the content
    // rather than appending; the lowercase name shows that the prefix rule ignores case.
    std::vector<KeySpot> spots(3);
    ASSERT_TRUE(catalogue.programKeySpots("nv-t4", spots));
    ASSERT_EQ(spots.size(), 2u);
    EXPECT_EQ(spots[0].key, "Soft Key 1");
    EXPECT_EQ(spots[1].index, "5");
    // A device without a layout fails, and the output is cleared.
    EXPECT_FALSE(catalogue.programKeySpots("NV-C10", spots));
    EXPECT_TRUE(spots.empty());
}

TEST_F(PhoneDataCatalogTest, ReadsKeyTypeAttributes) {
    const std::vector<DssKeyType>& types = catalogue.keyTypes(kLineKeyKind);
    ASSERT_EQ(types.size(), 6u);
    EXPECT_TRUE(types[1].line_edit && types[1].label_edit && types[1].account_edit);
    EXPECT_FALSE(types[1].value_edit);    // "2" is no flag
    EXPECT_EQ(types[1].line_string, "line");
    EXPECT_EQ(types[3].name, "Intercom");    // any element name is a type
    EXPECT_EQ(types[3].value, 7);
    EXPECT_EQ(types[3].line_string, "Park");
    EXPECT_EQ(types[3].line_max_index, 3);
    EXPECT_TRUE(catalogue.keyTypes(kMemoryKeyKind).empty());
    EXPECT_TRUE(catalogue.keyTypes(kProgramKeyKind).empty());
    EXPECT_EQ(catalogue.keyTypes(kExpansionKeyKind).size(), 1u);
    // A kind outside the defined kinds yields an empty list rather than an error.
    EXPECT_TRUE(catalogue.keyTypes(7).empty());
}

TEST_F(PhoneDataCatalogTest, HidesKeyTypesByNameSeriesAndAll) {
    // Each list is the line key types minus those hidden for the device. NV-Z9 belongs to no
    // series and sees every line key type, while an empty device name keeps only N/A and Line.
    EXPECT_EQ(supportedNames(kLineKeyKind, "NV-T41"), (Names{"N/A", "Line", "Intercom", "Spaced"}));    // series T4X
    EXPECT_EQ(supportedNames(kLineKeyKind, "NV-C10"), (Names{"N/A", "Line", "BLF"}));    // its series is " "
    EXPECT_EQ(supportedNames(kLineKeyKind, "NV-Z9"), (Names{"N/A", "Line", "BLF", "Intercom", "Spaced"}));
    EXPECT_EQ(supportedNames(kLineKeyKind, ""), (Names{"N/A", "Line"}));
    EXPECT_EQ(supportedNames(kExpansionKeyKind, "NV-T41"), (Names{"BLF"}));

    // Starting with one entry shows that each failing call clears the output. Memory keys have no
    // types, and kinds 4 and -1 are out of range.
    std::vector<DssKeyType> types(1);
    EXPECT_FALSE(catalogue.supportedKeyTypes(kMemoryKeyKind, "NV-T41", types));
    EXPECT_FALSE(catalogue.supportedKeyTypes(4, "NV-T41", types));
    EXPECT_FALSE(catalogue.supportedKeyTypes(-1, "NV-T41", types));
    EXPECT_TRUE(types.empty());
}

TEST_F(PhoneDataCatalogTest, PositionsKeyTypesAmongTheSupportedOnes) {
    // The expected number is the type's position in that device's supportedNames list. 21 is
    // Spaced, at 3 on NV-T41 but at 4 on NV-Z9, where BLF is still offered. 16 is BLF, hidden on
    // NV-T41, so it gives 0, the same as an unknown value or kind.
    const std::vector<std::tuple<int, const char*, int, int>> cases = {
        {15, "NV-T41", kLineKeyKind, 1},     {7, "NV-T41", kLineKeyKind, 2},
        {21, "NV-T41", kLineKeyKind, 3},     {16, "NV-T41", kLineKeyKind, 0},
        {16, "NV-Z9", kLineKeyKind, 2},      {21, "NV-Z9", kLineKeyKind, 4},
        {99, "NV-Z9", kLineKeyKind, 0},      {16, "NV-Z9", 9, 0},
        {16, "NV-Z9", kExpansionKeyKind, 0},
    };
    for (const auto& [value, device, kind, expected] : cases) {
        SCOPED_TRACE(std::to_string(value) + " " + device + " " + std::to_string(kind));
        EXPECT_EQ(catalogue.keyTypeIndex(value, device, kind), expected);
    }
}

TEST_F(PhoneDataCatalogTest, FindsTheSeriesByModelsSubstring) {
    // The series is found by the device name appearing inside a series' models text,
    // case-sensitively, so the lowercase name finds nothing.
    EXPECT_EQ(catalogue.seriesOf("NV-T46"), "T4X");
    EXPECT_EQ(catalogue.seriesOf("NV-C10"), " ");
    EXPECT_EQ(catalogue.seriesOf("nv-t46"), std::nullopt);
    EXPECT_EQ(catalogue.seriesOf("NV-Z9"), std::nullopt);
}

TEST_F(PhoneDataCatalogTest, GivesChoiceListsAndSettingDefaults) {
    // list starts non-empty to show that each call replaces its content, and the failing kind 3
    // leaves it empty.
    Names list{"stale"};
    EXPECT_TRUE(catalogue.choiceList(kLanguageChoices, list));
    EXPECT_EQ(list, (Names{"English", "Chinese_S"}));
    EXPECT_TRUE(catalogue.choiceList(kToneCountryChoices, list));
    EXPECT_EQ(list, (Names{"China", "United States"}));
    EXPECT_TRUE(catalogue.choiceList(kTimeZoneChoices, list));
    EXPECT_EQ(list, (Names{"-11:00 Samoa", "+8 China(Beijing)"}));
    EXPECT_FALSE(catalogue.choiceList(3, list));
    EXPECT_TRUE(list.empty());

    EXPECT_EQ(catalogue.defaultLanguage(), "English");
    EXPECT_EQ(catalogue.defaultTimeZone(), "+8 China(Beijing)");
    EXPECT_EQ(catalogue.defaultNtpServer(), "pool.ntp.org");
    EXPECT_EQ(catalogue.defaultDst(), 2);
    EXPECT_EQ(catalogue.defaultTimeFormat(), 1);
    EXPECT_EQ(catalogue.defaultDateFormat(), 7);
    EXPECT_EQ(catalogue.defaultToneSet(), 3);
}

TEST(PhoneDataLists, SplitsAtCommasDroppingEmptyPieces) {
    // Empty pieces from leading, doubled or trailing commas vanish, but spaces stay part of a
    // piece.
    const std::vector<std::pair<std::string, Names>> cases = {
        {"", {}}, {",", {}}, {"a", {"a"}}, {",a,,b,", {"a", "b"}}, {"a, b", {"a", " b"}}, {",,,x", {"x"}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(phonedata::splitListValue(text), expected);
    }
}

TEST(PhoneDataNames, PrefixRuleIgnoresAsciiCaseOnly) {
    // deviceNameMatches(name, prefix) accepts an empty prefix and rejects a prefix longer than the
    // name.
    EXPECT_TRUE(deviceNameMatches("NV-T46", "nv-t4"));
    EXPECT_TRUE(deviceNameMatches("NV-T46", ""));
    EXPECT_FALSE(deviceNameMatches("NV-T46", "NV-T46G"));
    EXPECT_FALSE(deviceNameMatches("\xC3\x84", "\xC3\xA4"));    // non-ASCII letters compare exactly
}

TEST(PhoneDataInstance, IsOneSharedCatalogue) {
    EXPECT_EQ(&PhoneDataCatalog::Instance(), &PhoneDataCatalog::Instance());
}

}    // namespace
}    // namespace ordalis
