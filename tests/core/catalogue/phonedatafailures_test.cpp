/*
 * Checks what PhoneDataCatalog::load leaves behind when its input files are broken, missing or
 * extreme. A device list with no usable item fails the load and leaves every part of the catalogue
 * empty, including the parts read from other files. A broken zone or key type file also fails the
 * load but keeps everything else. Numbers saturate at the int limits, huge texts and deep nesting
 * still load what they can, and layout files are dropped when incomplete and filed under the
 * device name inside them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/catalogue/phonedatacatalog.h"
#include "phonedata_fixture.h"

namespace ordalis {
namespace {

// Everything a failed device list must leave empty.
void expectEmpty(const PhoneDataCatalog& catalogue) {
    // names starts as "stale" so the check also proves that deviceNames clears its output; 0 is
    // then returned with nothing listed.
    EXPECT_TRUE(catalogue.devices().empty());
    EXPECT_TRUE(catalogue.layouts().empty());
    EXPECT_TRUE(catalogue.dstZones().empty());
    EXPECT_TRUE(catalogue.seriesList().empty());
    for (int kind = 0; kind < kKeyKindCount; ++kind) EXPECT_TRUE(catalogue.keyTypes(kind).empty());
    EXPECT_EQ(catalogue.defaultDevice(), "");
    EXPECT_EQ(catalogue.defaultLanguage(), "");
    EXPECT_EQ(catalogue.defaultTimeZone(), "");
    EXPECT_EQ(catalogue.defaultDst(), 0);
    std::vector<std::string> names{"stale"};
    EXPECT_EQ(catalogue.deviceNames(names), 0);
    EXPECT_TRUE(names.empty());
}

TEST(PhoneDataFailures, UnusableDeviceListLoadsNothing) {
    // Every case ends without one usable item. Items count only as direct children of a root named
    // exactly phoneconfig, named item and carrying a non-empty dev, and a cut before the first
    // item leaves none.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"not xml", "\x01\x02\xff\xfe garbage"},
        {"wrong root", "<PhoneConfig><item dev=\"A\"/></PhoneConfig>"},
        {"no items", "<phoneconfig defaultDev=\"A\"/>"},
        {"only nameless items", "<phoneconfig><item/><item dev=\"\"/><device dev=\"A\"/></phoneconfig>"},
        {"items not under the root", "<phoneconfig><group><item dev=\"A\"/></group></phoneconfig>"},
        {"truncated before any item", "<phoneconfig defaultDev=\"A\"><it"},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        test::PhoneDataHome home;
        home.write(kPhoneConfigFile, content);
        PhoneDataCatalog catalogue(home.path());
        EXPECT_FALSE(catalogue.load());
        expectEmpty(catalogue);
    }
    test::PhoneDataHome home;
    // A missing device list fails the same way.
    home.remove(kPhoneConfigFile);
    PhoneDataCatalog catalogue(home.path());
    EXPECT_FALSE(catalogue.load());
    expectEmpty(catalogue);
}

TEST(PhoneDataFailures, ReloadOfABrokenListEmptiesTheCatalogue) {
    test::PhoneDataHome home;
    PhoneDataCatalog catalogue(home.path());
    ASSERT_TRUE(catalogue.load());
    // The second load on the same object starts from empty, so nothing of the first load survives
    // the failure.
    home.write(kPhoneConfigFile, "<phoneconfig>");
    EXPECT_FALSE(catalogue.load());
    expectEmpty(catalogue);
}

TEST(PhoneDataFailures, TruncatedDeviceListKeepsTheItemsParsedBeforeTheBreak) {
    test::PhoneDataHome home;
    home.write(kPhoneConfigFile,
               "<phoneconfig commondir=\"\\resource\\Autop\\Image\\\"><item dev=\"NV-T4\" config=\"t4.xml\"/>"
               "<ite");
    PhoneDataCatalog catalogue(home.path());
    // Unlike the cases above, a cut after a complete item is accepted: the item and its layout are
    // kept and the load succeeds.
    EXPECT_TRUE(catalogue.load());
    ASSERT_EQ(catalogue.devices().size(), 1u);
    EXPECT_EQ(catalogue.lineKeyNum("NV-T4"), 3);
}

TEST(PhoneDataFailures, BadZonesOrKeyTypesFailButTheRestLoads) {
    struct Case {
        const char* name;
        std::string_view file;
        const char* content;    // nullptr: the file is removed
        bool zonesLoaded;
        bool typesLoaded;
    };
    // zonesLoaded and typesLoaded say whether that part still holds entries after the failed load.
    // The zones need DST elements under a root named DSTData, and the key types a root named
    // Dsskey.
    const std::vector<Case> cases = {
        {"zones without DST", kAutoDstFile, "<DSTData version=\"1\"><dst szTime=\"+1\"/></DSTData>", false, true},
        {"zones missing", kAutoDstFile, nullptr, false, true},
        {"zones wrong root", kAutoDstFile, "<AutoDST><DST szTime=\"+1\"/></AutoDST>", false, true},
        {"types missing", kDsskeyFile, nullptr, true, false},
        {"types wrong root", kDsskeyFile, "<DssKey><LineKey><k name=\"x\"/></LineKey></DssKey>", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::PhoneDataHome home;
        if (c.content) {
            home.write(c.file, c.content);
        } else {
            home.remove(c.file);
        }
        PhoneDataCatalog catalogue(home.path());
        EXPECT_FALSE(catalogue.load());
        // Devices, layouts and settings load in every case, so one bad file does not stop the
        // others.
        EXPECT_EQ(catalogue.devices().size(), 4u);
        EXPECT_EQ(catalogue.layouts().size(), 2u);
        EXPECT_EQ(!catalogue.dstZones().empty(), c.zonesLoaded);
        EXPECT_EQ(!catalogue.keyTypes(kLineKeyKind).empty(), c.typesLoaded);
        EXPECT_EQ(catalogue.defaultLanguage(), "English");
    }
}

TEST(PhoneDataFailures, EmptyKeyTypeRootAndMissingSettingsAreNoFailure) {
    test::PhoneDataHome home;
    // A Dsskey root with no children counts as success with no types. A missing settings file
    // gives no choice lists, a single space as the default time zone, and empty or zero values for
    // the rest.
    home.write(kDsskeyFile, "<Dsskey/>");
    home.remove(kPhoneSettingFile);
    PhoneDataCatalog catalogue(home.path());
    EXPECT_TRUE(catalogue.load());
    std::vector<std::string> list{"stale"};
    EXPECT_FALSE(catalogue.choiceList(kLanguageChoices, list));
    EXPECT_FALSE(catalogue.choiceList(kToneCountryChoices, list));
    EXPECT_EQ(catalogue.defaultTimeZone(), " ");
    EXPECT_EQ(catalogue.defaultNtpServer(), "");
    EXPECT_EQ(catalogue.defaultToneSet(), 0);
    EXPECT_FALSE(catalogue.seriesOf("NV-T4").has_value());
}

TEST(PhoneDataFailures, AbsurdNumbersSaturate) {
    test::PhoneDataHome home;
    // Each count shows the parse rule: values beyond int range saturate to INT_MAX or INT_MIN,
    // 2147483648 is one past INT_MAX, and an empty value and "-0" both give 0.
    home.write("\\resource\\Autop\\Image\\t4.xml",
               "<BitMap dev=\"NV-T4\"><data AccountNum=\"99999999999999999999999\" LineKeyNum=\"-99999999999999999999\""
               " MemoryKeyNum=\"2147483648\" ExpKeyNum=\"\" ExpansionNum=\"-0\"/><object/></BitMap>");
    // The dst setting saturates the same way.
    home.write(kPhoneSettingFile, "[default]\ndst=123456789012345678901234567890\n");
    PhoneDataCatalog catalogue(home.path());
    ASSERT_TRUE(catalogue.load());
    EXPECT_EQ(catalogue.accountNum("NV-T4"), INT_MAX);
    EXPECT_EQ(catalogue.lineKeyNum("NV-T4"), INT_MIN);
    EXPECT_EQ(catalogue.memoryKeyNum("NV-T4"), INT_MAX);
    EXPECT_EQ(catalogue.expKeyNum("NV-T4"), 0);
    EXPECT_EQ(catalogue.expansionNum("NV-T4"), 0);
    EXPECT_EQ(catalogue.defaultDst(), INT_MAX);
}

TEST(PhoneDataFailures, LongTextsAndDeepNestingLoadWithoutHarm) {
    test::PhoneDataHome home;
    const std::string longName = "NV-" + std::string(1 << 20, 'X');
    std::string deep;
    // 100000 unclosed n elements nest the document far past any normal depth and leave it
    // unterminated. The result of load is not checked, only that it returns and keeps what came
    // before.
    for (int i = 0; i < 100000; ++i) deep += "<n>";
    home.write(kPhoneConfigFile, "<phoneconfig><item dev=\"" + longName + "\" config=\"c\"/>" + deep);
    home.write(kDsskeyFile, "<Dsskey><LineKey><k name=\"" + longName + "\"/>" + deep + "</LineKey></Dsskey>");
    PhoneDataCatalog catalogue(home.path());
    catalogue.load();
    ASSERT_EQ(catalogue.devices().size(), 1u);
    EXPECT_EQ(catalogue.devices()[0].dev, longName);
    EXPECT_EQ(catalogue.keyTypes(kLineKeyKind).size(), 2u);    // the name and the first nested element
    DeviceEntry entry;
    // The lowercase prefix still finds the one long name.
    EXPECT_TRUE(catalogue.findDevice("nv-xx", entry));
}

TEST(PhoneDataFailures, LayoutWithoutDataOrObjectIsSkipped) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"no data", "<BitMap dev=\"NV-T4\"><object/></BitMap>"},
        {"no object", "<BitMap dev=\"NV-T4\"><data/></BitMap>"},
        {"wrong root", "<Bitmap dev=\"NV-T4\"><data/><object/></Bitmap>"},
        {"empty", ""},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        test::PhoneDataHome home;
        home.write("\\resource\\Autop\\Image\\t4.xml", content);
        PhoneDataCatalog catalogue(home.path());
        // A skipped layout does not fail the load; only the NV-T41 layout remains.
        EXPECT_TRUE(catalogue.load());
        ASSERT_EQ(catalogue.layouts().size(), 1u);
        // The lookup by the shorter name now falls through to the longer one.
        EXPECT_EQ(catalogue.findLayout("NV-T4")->dev, "NV-T41");
    }
}

TEST(PhoneDataFailures, LayoutsAreNamedByTheirOwnFile) {
    test::PhoneDataHome home;
    // The layout declares dev="Other" though it comes from NV-T4's config file, and the catalogue
    // files it under that name.
    home.write("\\resource\\Autop\\Image\\t4.xml", "<BitMap dev=\"Other\"><data LineKeyNum=\"9\"/><object/></BitMap>");
    PhoneDataCatalog catalogue(home.path());
    ASSERT_TRUE(catalogue.load());
    EXPECT_EQ(catalogue.lineKeyNum("Other"), 9);
    EXPECT_EQ(catalogue.lineKeyNum("NV-T4"), 16);    // the NV-T41 layout matches the prefix
}

}    // namespace
}    // namespace ordalis
