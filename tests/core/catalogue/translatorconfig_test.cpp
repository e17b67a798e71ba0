/*
 * Checks TranslatorConfig, which loads an autopTranslator XML document into series and a tree of
 * objects with items, options and edit limits, and answers which objects a phone type may see.
 * Most tests load the shared family fixture. The fixture class writes small documents into a
 * temporary folder and loads them through the same LoadTranslator call on one reused config. Each
 * load replaces the previous content, and a failed load leaves no objects behind. The support
 * checks depend on the loaded series, because a phone type's series is also matched against each
 * no_sup_devs text.
 */
#include "core/catalogue/translatorconfig.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "core/catalogue/indexrange.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

// The family fixture sits in the source tree, found through the ORDALIS_SOURCE_DIR macro.
const std::filesystem::path kFamily =
    std::filesystem::path(ORDALIS_SOURCE_DIR) / "tests/fixtures/translator/family.xml";

std::vector<std::string> itemNames(const ObjectInfo& object) {
    std::vector<std::string> names;
    for (const ItemInfo& item : object.items) names.push_back(item.name);
    return names;
}

// Sub-objects are written as name/range so that order, names and ranges compare in one list.
std::vector<std::string> subObjectNames(const ObjectInfo& object) {
    std::vector<std::string> names;
    for (const ObjectInfo& sub : object.subObjects) names.push_back(sub.name + "/" + sub.range);
    return names;
}

class TranslatorConfigTest : public ::testing::Test {
protected:
    // Overwrites the same t.xml each time, so every call loads only the text given.
    bool load(std::string_view xml) {
        test::writeFile(folder / "t.xml", xml);
        return config.LoadTranslator(folder / "t.xml");
    }

    test::TempFolder folder;
    TranslatorConfig config;
};

TEST_F(TranslatorConfigTest, ReadsTheDocumentInOrderWithItsDefaults) {
    ASSERT_TRUE(config.LoadTranslator(kFamily));
    EXPECT_EQ(config.version(), "1.2.3.4");
    EXPECT_EQ(config.dev(), "M9");
    ASSERT_EQ(config.series().size(), 2u);
    EXPECT_EQ(config.series()[1].name, "S60");
    EXPECT_EQ(config.series()[1].members, "P61,P62,P66");

    const ObjectInfo* account = config.FindObject("account");
    ASSERT_NE(account, nullptr);
    const ItemInfo& enable = account->items[0];
    EXPECT_EQ(enable.type, "cmb");
    EXPECT_EQ(enable.defaultValue, "1");
    ASSERT_EQ(enable.options.size(), 3u);
    EXPECT_EQ(enable.options[2].show, "Ask");
    EXPECT_EQ(enable.options[2].value, 2);
    EXPECT_EQ(enable.options[2].noSupDevs, "S40");
    EXPECT_EQ(enable.edit.maxlength, 512);

    // Only the first edit element counts.
    const ItemInfo& label = account->items[1];
    EXPECT_EQ(label.tip, "shown on the screen");
    EXPECT_EQ(label.edit.maxlength, 99);
    EXPECT_EQ(label.edit.regex, "^.*$");
    EXPECT_EQ(label.edit.range, "0-99");

    // No edit element: 512 and empty texts.
    const ItemInfo& authName = account->items[2];
    EXPECT_EQ(authName.edit.maxlength, 512);
    EXPECT_EQ(authName.defaultValue, "");

    // A missing "show" is "N/A", a present but empty one stays empty; a missing value is 0.
    const ItemInfo& beep = account->items[3];
    ASSERT_EQ(beep.options.size(), 2u);
    EXPECT_EQ(beep.options[0].show, "N/A");
    EXPECT_EQ(beep.options[0].value, 3);
    EXPECT_EQ(beep.options[1].show, "");
    EXPECT_EQ(beep.options[1].value, 0);

    // Nested objects keep their depth.
    const ObjectInfo& codec = account->subObjects[1];
    ASSERT_EQ(codec.subObjects.size(), 1u);
    // A range of "-1" is kept as text; SplitRange below does not split it.
    EXPECT_EQ(codec.subObjects[0].range, "-1");
    EXPECT_EQ(codec.subObjects[0].items[0].name, "type");
}

TEST_F(TranslatorConfigTest, MergesTopLevelObjectsOfEqualName) {
    ASSERT_TRUE(config.LoadTranslator(kFamily));
    // Merged objects stay in the order in which their names first appear.
    ASSERT_EQ(config.objects().size(), 3u);
    EXPECT_EQ(config.objects()[0].name, "account");
    EXPECT_EQ(config.objects()[1].name, "network");
    EXPECT_EQ(config.objects()[2].name, "wallpaper");

    const ObjectInfo& account = config.objects()[0];
    // The later element's range and no_sup_devs are dropped.
    EXPECT_EQ(account.range, "1-6");
    EXPECT_EQ(account.noSupDevs, "");
    EXPECT_EQ(itemNames(account), (std::vector<std::string>{"enable", "label", "auth_name", "beep", "expires"}));
    // Sub-objects are appended, never merged among themselves.
    EXPECT_EQ(subObjectNames(account), (std::vector<std::string>{"sip_server/1-2", "codec/1-4", "sip_server/3-4"}));
}

TEST_F(TranslatorConfigTest, DefaultsApplyOnlyToAbsentAttributes) {
    ASSERT_TRUE(load(R"(<autopTranslator><object/></autopTranslator>)"));
    EXPECT_EQ(config.version(), "0.0.0.1");
    EXPECT_EQ(config.dev(), "V72");
    EXPECT_EQ(config.objects()[0].name, "");

    // Present but empty attributes stay empty, and the series text becomes its members.
    ASSERT_TRUE(load(R"(<autopTranslator version="" dev=""><series>x</series><object name=""/></autopTranslator>)"));
    EXPECT_EQ(config.version(), "");
    EXPECT_EQ(config.dev(), "");
    EXPECT_EQ(config.series()[0].name, "");
    EXPECT_EQ(config.series()[0].members, "x");
}

TEST_F(TranslatorConfigTest, ReadsIntegersAsStrtolDoes) {
    struct Case {
        const char* text;
        int value;
    };
    // Worked cases of the strtol rule in base 10: leading spaces and a sign are accepted, and
    // parsing stops at the first non-digit, so "0x10" gives 0 and "12abc" gives 12. Text with no
    // digits gives 0, and values past int range clamp to INT_MAX or INT_MIN.
    const Case cases[] = {
        {"12", 12},
        {"  7", 7},
        {"+3", 3},
        {"-4", -4},
        {"0x10", 0},
        {"12abc", 12},
        {"", 0},
        {"abc", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX},
        {"0012", 12},
    };
    for (const Case& c : cases) {
        // The same text feeds an option value and an edit maxlength, so both attributes share the
        // rule; an empty maxlength gives 0, not the 512 used when the edit element is absent.
        const std::string xml = std::string(R"(<autopTranslator><object><item><cmb value=")") + c.text +
                                R"("/><edit maxlength=")" + c.text + R"("/></item></object></autopTranslator>)";
        ASSERT_TRUE(load(xml)) << c.text;
        const ItemInfo& item = config.objects()[0].items[0];
        EXPECT_EQ(item.options[0].value, c.value) << '"' << c.text << '"';
        EXPECT_EQ(item.edit.maxlength, c.value) << '"' << c.text << '"';
    }
}

TEST_F(TranslatorConfigTest, BadDocumentsFailAndLeaveTheCatalogueEmpty) {
    std::string deep;
    // deep nests 100000 objects, far past the limit, and tooDeep nests 65, one level more than the
    // 64 that AcceptsNestingUpToTheLimitAndLongTexts loads.
    for (int i = 0; i < 100000; ++i) deep += "<object name=\"o\">";
    for (int i = 0; i < 100000; ++i) deep += "</object>";
    std::string tooDeep;
    for (int i = 0; i < 65; ++i) tooDeep += "<object>";
    for (int i = 0; i < 65; ++i) tooDeep += "</object>";

    struct Case {
        const char* what;
        std::string content;
    };
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"not xml", "account.1.label = x\n"},
        {"truncated", R"(<autopTranslator><object name="a"><item name="b")"},
        {"unclosed element", R"(<autopTranslator><object name="a"></autopTranslator>)"},
        {"wrong root", R"(<CSVconfig><object name="a"/></CSVconfig>)"},
        {"root nested deeper", R"(<x><autopTranslator><object name="a"/></autopTranslator></x>)"},
        {"no object at all", R"(<autopTranslator/>)"},
        {"objects nested absurdly deep", "<autopTranslator>" + deep + "</autopTranslator>"},
        {"objects nested past the limit",
         "<autopTranslator><series name=\"s\">x</series>" + tooDeep + "</autopTranslator>"},
        {"binary noise", std::string("\x00\xff\xfe<\x01", 5)},
    };
    for (const Case& c : cases) {
        // Reloading the family fixture before each bad document shows that a failed load also
        // drops what a good load left.
        ASSERT_TRUE(config.LoadTranslator(kFamily));
        EXPECT_FALSE(load(c.content)) << c.what;
        EXPECT_TRUE(config.objects().empty()) << c.what;
        EXPECT_TRUE(config.series().empty()) << c.what;
        EXPECT_EQ(config.FindObject("account"), nullptr) << c.what;
    }

    // A document with series but no object fails; its series are kept.
    EXPECT_FALSE(load(R"(<autopTranslator><series name="s">P1</series></autopTranslator>)"));
    EXPECT_TRUE(config.objects().empty());
    // FindSeriesOfPhoneType still answers from the kept series.
    EXPECT_EQ(config.FindSeriesOfPhoneType("P1"), "s");

    ASSERT_TRUE(config.LoadTranslator(kFamily));
    // A missing file, an empty path and a folder all fail, and after the first two the objects are
    // empty again.
    EXPECT_FALSE(config.LoadTranslator(folder / "missing.xml"));
    EXPECT_TRUE(config.objects().empty());
    ASSERT_TRUE(config.LoadTranslator(kFamily));
    EXPECT_FALSE(config.LoadTranslator(""));
    EXPECT_TRUE(config.objects().empty());
    EXPECT_FALSE(config.LoadTranslator(folder.path()));    // a folder, not a file
}

TEST_F(TranslatorConfigTest, AcceptsNestingUpToTheLimitAndLongTexts) {
    std::string nested;
    for (int i = 0; i < 64; ++i) nested += "<object name=\"o\">";
    nested += "<item name=\"leaf\"/>";
    for (int i = 0; i < 64; ++i) nested += "</object>";
    ASSERT_TRUE(load("<autopTranslator>" + nested + "</autopTranslator>"));
    // The top object is level 1, so 63 steps down reach the 64th level that holds the leaf; at()
    // throws instead of reading past a missing level.
    const ObjectInfo* object = &config.objects()[0];
    for (int level = 1; level < 64; ++level) object = &object->subObjects.at(0);
    EXPECT_EQ(object->items.at(0).name, "leaf");

    const std::string longText(1 << 20, 'P');
    ASSERT_TRUE(load("<autopTranslator><object name=\"" + longText + "\" no_sup_devs=\"" + longText +
                     "\"/></autopTranslator>"));
    EXPECT_EQ(config.objects()[0].name.size(), longText.size());
    // The megabyte of P characters contains "PP", so the long no_sup_devs hides the object from
    // that phone type.
    EXPECT_FALSE(config.IsPhoneTypeSupported(config.objects()[0].noSupDevs, "PP"));
}

TEST_F(TranslatorConfigTest, DetectsTheEncodingOfTheDocument) {
    // UTF-16 little endian with a byte-order mark; texts arrive as UTF-8.
    const std::u16string xml = u"\ufeff<autopTranslator><object name=\"\u8d26\u53f7\"/></autopTranslator>";
    std::string bytes;
    for (const char16_t unit : xml) {
        // Low byte first, then high byte, giving little-endian UTF-16 with the byte-order mark as
        // the first unit.
        bytes += static_cast<char>(unit & 0xff);
        bytes += static_cast<char>(unit >> 8);
    }
    ASSERT_TRUE(load(bytes));
    // The name arrives as the UTF-8 encoding of the two characters, three bytes each.
    EXPECT_EQ(config.objects()[0].name, "\xe8\xb4\xa6\xe5\x8f\xb7");
}

TEST(TranslatorSupport, DecidesByAllPhoneTypeAndSeries) {
    TranslatorConfig config;
    ASSERT_TRUE(config.LoadTranslator(kFamily));
    struct Case {
        const char* noSupDevs;
        const char* phoneType;
        bool supported;
    };
    // The cases show the rules. An empty no_sup_devs or an empty phone type means supported, and
    // any occurrence of All hides. The text also hides when it contains the phone type, or the
    // name of the phone type's series, as a plain substring. Matching is case-sensitive.
    const Case cases[] = {
        {"", "P41", true},      {"P41", "", true},             // no phone type: everything is offered
        {"All", "P41", false},  {"Allowed", "P99", false},     // "All" inside a longer word still hides
        {"P41", "P41", false},  {"P410,P62", "P41", false},    // a longer name containing the phone type
        {"P4", "P41", true},                                   // the text must contain the phone type, not the reverse
        {"S60", "P66", false},                                 // by series
        {"S600", "P61", false},                                // a series name containing the phone type's series
        {"S40", "P66", true},   {"S40", "P99", true},          // P99 belongs to no series
        {"p41", "P41", true},                                  // case-sensitive
        {"CHECK", "P41", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(config.IsPhoneTypeSupported(c.noSupDevs, c.phoneType), c.supported)
            << '"' << c.noSupDevs << "\" for " << c.phoneType;
    }
}

TEST(TranslatorSupport, FindsTheFirstSeriesContainingThePhoneType) {
    TranslatorConfig config;
    ASSERT_TRUE(config.LoadTranslator(kFamily));
    // The phone type is searched as a substring of each series' members text, and the first series
    // in document order wins.
    EXPECT_EQ(config.FindSeriesOfPhoneType("P42"), "S40");
    EXPECT_EQ(config.FindSeriesOfPhoneType("P6"), "S60");    // substring of a member
    EXPECT_EQ(config.FindSeriesOfPhoneType("P"), "S40");     // first in document order
    EXPECT_EQ(config.FindSeriesOfPhoneType("P99"), "");
}

TEST(TranslatorSupport, ListsSupportedObjectsInCatalogueOrder) {
    TranslatorConfig config;
    ASSERT_TRUE(config.LoadTranslator(kFamily));

    std::vector<std::string> names{"Option"};
    EXPECT_TRUE(config.GetSupportedObjects("P41", names));    // appends
    // network is left out for P41, so only objects that pass the support check are appended, in
    // catalogue order.
    EXPECT_EQ(names, (std::vector<std::string>{"Option", "account", "wallpaper"}));

    names.clear();
    EXPECT_TRUE(config.GetSupportedObjects("P61", names));
    EXPECT_EQ(names, (std::vector<std::string>{"account"}));

    TranslatorConfig hidden;
    test::TempFolder folder;
    test::writeFile(folder / "h.xml", R"(<autopTranslator><object name="a" no_sup_devs="All"/></autopTranslator>)");
    ASSERT_TRUE(hidden.LoadTranslator(folder / "h.xml"));
    names.clear();
    // With every object hidden, the call returns false.
    EXPECT_FALSE(hidden.GetSupportedObjects("P41", names));
    // Object lookup is case-sensitive, and an empty name finds nothing.
    EXPECT_EQ(config.FindObject("Account"), nullptr);
    EXPECT_EQ(config.FindObject(""), nullptr);
}

TEST(TranslatorRange, SplitsAtTheFirstDash) {
    struct Case {
        const char* text;
        bool splits;
        int first;
        int last;
    };
    // Spaces around numbers are tolerated, an empty side reads as 0 ("1-" gives last 0), and text
    // that is not a number reads as 0 ("a-b"). Trailing letters are ignored ("3x-9y"), and an
    // oversized bound clamps to INT_MAX. "-1", "" and "7" give no range, while " -1" and "-5-3"
    // do.
    const Case cases[] = {
        {"1-6", true, 1, 6},
        {" 2 - 5 ", true, 2, 5},
        {"-1", false, 0, 0},
        {"", false, 0, 0},
        {"7", false, 0, 0},
        {"1-", true, 1, 0},
        {"-5-3", true, 0, 5},
        {" -1", true, 0, 1},
        {"a-b", true, 0, 0},
        {"3x-9y", true, 3, 9},
        {"1-99999999999", true, 1, INT_MAX},
    };
    for (const Case& c : cases) {
        const auto range = SplitRange(c.text);
        ASSERT_EQ(range.has_value(), c.splits) << '"' << c.text << '"';
        if (!range) continue;
        EXPECT_EQ(range->first, c.first) << '"' << c.text << '"';
        EXPECT_EQ(range->last, c.last) << '"' << c.text << '"';
    }
}

TEST(TranslatorInstance, IsOneSharedCatalogue) {
    EXPECT_EQ(&TranslatorConfig::Instance(), &TranslatorConfig::Instance());
}

}    // namespace
}    // namespace ordalis
