/*
 * Loads a small translator document into a TranslatorConfig for each test, then checks three
 * things: the keys that offeredKeys forms for an object, the text that describeValueControl gives
 * for an item, and how the KeyPattern values from offeredKeyPatterns match concrete keys. The
 * document's attributes drive the results. A range "a-b" adds an index that starts at a, and "-1"
 * drops an index. no_sup_devs hides an item, a choice or an object from the listed phone types or
 * from a series of them. The device count passed in bounds the top index of the counted object.
 */
#include "core/catalogue/translatorkeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/catalogue/translatorconfig.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

// Each element exercises one rule: ranges that split, ranges that do not ("x", "oops"), a range
// too large for an int, padded range text (" 1 - 10"), and an object nested two sub-objects deep.
// Tests pick items and sub-objects by position (items[0], items[1], subObjects[4]), so reordering
// the document changes what they check.
constexpr const char* kDocument = R"(<autopTranslator>
  <series name="S1">P1,P2</series>
  <object name="account" range="1-6">
    <item name="enable" type="cmb"><cmb show="Off" value="0"/><cmb show="On" value="1"/><cmb show="Maybe" value="2" no_sup_devs="S1"/></item>
    <item name="shared" type="edit" range="-1"/>
    <item name="dial" type="edit" range="3-5"/>
    <item name="gone" type="edit" no_sup_devs="P1"/>
    <object name="global" range="-1"><item name="x" type="edit"/></object>
    <object name="server" range="2-3">
      <item name="addr" type="edit"/><item name="same" type="edit" range="-1"/><item name="slot" type="edit" range="4-9"/>
    </object>
    <object name="blf" range="1-1"><item name="a" type="edit" range="1-10"/><item name="b" type="cmb" range=" 1 - 10"/></object>
    <object name="mixed"><item name="m" type="edit" range="1-10"/><item name="n" type="edit" range="1-9"/></object>
    <object name="plain"><item name="c" type="edit" range="-1"/><item name="d" type="label"/></object>
    <object name="hidden" no_sup_devs="S1"><item name="h"/></object>
    <object name="deep"><object name="deeper"><item name="z"/></object></object>
    <object name="odd" range="x"><item name="y" type="edit"/></object>
  </object>
  <object name="features" range="2-5"><item name="f" type="edit"/></object>
  <object name="dsskey" range="oops"><item name="g" type="edit"/></object>
  <object name="huge" range="0-99999999999"><item name="v" type="edit"/></object>
</autopTranslator>)";

// Every test gets a fresh temporary folder and catalogue. SetUp stops the test if loading fails,
// so test bodies dereference FindObject results without checking them.
class TranslatorKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::writeFile(folder / "t.xml", kDocument);
        ASSERT_TRUE(catalogue.LoadTranslator(folder / "t.xml"));
    }

    // Keeps only the key of each row, in the order offeredKeys returns them, so comparisons also
    // check ordering. The object name must exist, because FindObject's result is dereferenced.
    std::vector<std::string> keys(std::string_view object, std::string_view phoneType, int count) const {
        std::vector<std::string> result;
        for (const OfferedKey& row : offeredKeys(catalogue, *catalogue.FindObject(object), phoneType, count)) {
            result.push_back(row.key);
        }
        return result;
    }

    test::TempFolder folder;
    TranslatorConfig catalogue;
};

TEST_F(TranslatorKeysTest, FormsEveryKeyAtItsFirstIndex) {
    // Several things yield no key for P1: the S1-hidden sub-object, the item "gone" excluded for
    // P1, and "deep", whose item sits two sub-objects down.
    EXPECT_EQ(keys("account", "P1", 3), (std::vector<std::string>{
                                            "account.1.enable",
                                            "account.shared",             // "-1": not indexed by the account
                                            "account.1.dial.3",           // own index list, first number
                                            "account.global.x",           // "-1" sub-object drops the account index
                                            "account.1.server.2.addr",    // sub-object index at its first number
                                            "account.1.server.same",      // "-1" item drops the sub-object index
                                            "account.1.server.2.slot.4",
                                            "account.1.blf.1.a.1",    // block: one "Index" list
                                            "account.1.blf.1.b.1",
                                            "account.1.mixed.m.1",    // ranges differ: no block
                                            "account.1.mixed.n.1",
                                            "account.plain.c",    // "-1" with no sub-object index: object name only
                                            "account.1.plain.d",
                                            "account.1.odd.0.y",    // a range that does not split gives index 0
                                        }));
    // Another phone type sees the items and sub-objects hidden from P1.
    const auto other = keys("account", "P9", 3);
    // Once P9 is not excluded, "gone" is fourth because it follows enable, shared and dial in
    // document order.
    EXPECT_EQ(other.at(3), "account.1.gone");
    EXPECT_NE(std::find(other.begin(), other.end(), "account.1.hidden.h"), other.end());
}

TEST_F(TranslatorKeysTest, TheTopIndexFollowsTheDeviceCountOrTheRange) {
    struct Case {
        const char* object;
        int count;
        const char* firstKey;
    };
    // The count is the device's number of the counted kind, with -1 meaning none. For features
    // (range 2-5) with no count, the entries run 1 to 5-2+1 = 4, so the first key uses index 1.
    // For huge, 0-99999999999 gives 100000000000 entries, past int, yet index 1 is still formed.
    const Case cases[] = {
        {"account", 3, "account.1.enable"},
        {"account", 0, "account.enable"},    // the device has none: the index list stays empty
        {"features", -1, "features.1.f"},    // no counted kind: entries 1 .. b-a+1
        {"dsskey", -1, "dsskey.g"},          // no counted kind and no range: no entries
        {"huge", -1, "huge.1.v"},            // more entries than an int counts: still a first one
    };
    // Only the first key of each case is compared. The streamed object name and count identify a
    // failing case.
    for (const Case& c : cases) EXPECT_EQ(keys(c.object, "P1", c.count).at(0), c.firstKey) << c.object << c.count;
}

TEST_F(TranslatorKeysTest, DescribesTheValueControl) {
    const ObjectInfo& account = *catalogue.FindObject("account");
    // A cmb item lists value:show pairs joined by ';'. "Maybe" carries no_sup_devs="S1", so it is
    // dropped for P1, a member of S1, and kept for P9.
    EXPECT_EQ(describeValueControl(catalogue, account.items[0], "P1"), "0:Off;1:On");
    EXPECT_EQ(describeValueControl(catalogue, account.items[0], "P9"), "0:Off;1:On;2:Maybe");
    // items[1] is "shared", an edit item. The 512 is produced by the code under test, since the
    // document gives no length.
    EXPECT_EQ(describeValueControl(catalogue, account.items[1], "P1"), "edit(512)");
    // subObjects[4] is "plain", counting global, server, blf and mixed before it.
    const ObjectInfo& plain = account.subObjects[4];
    EXPECT_EQ(describeValueControl(catalogue, plain.items[1], "P1"), "");    // type "label": no value control
}

TEST_F(TranslatorKeysTest, PatternsStandForEveryKeyOfTheirIndexLists) {
    // matches(key) requires every index to lie within its index list. matches(key, true) requires
    // only the same shape with numeric indices in the index places.
    const std::vector<KeyPattern> patterns = offeredKeyPatterns(catalogue, *catalogue.FindObject("account"), "P1", 3);
    const auto patternOf = [&](std::string_view firstKey) {
        const auto found = std::find_if(patterns.begin(), patterns.end(),
                                        [&](const KeyPattern& pattern) { return pattern.firstKey() == firstKey; });
        EXPECT_NE(found, patterns.end()) << firstKey;
        return *found;
    };
    struct Case {
        const char* pattern;
        const char* key;
        bool inRange;
        bool anyIndex;
    };
    // account.0 fails the range check because indices start at 1. "x", "enablex" and a key cut
    // short fail both checks because their shape differs. A key with no index, such as
    // account.shared, matches itself.
    const Case cases[] = {
        {"account.1.enable", "account.3.enable", true, true},
        {"account.1.enable", "account.4.enable", false, true},    // three accounts on this device
        {"account.1.enable", "account.0.enable", false, true},
        {"account.1.enable", "account.x.enable", false, false},
        {"account.1.enable", "account.1.enablex", false, false},
        {"account.1.enable", "account.1", false, false},
        {"account.1.server.2.addr", "account.2.server.3.addr", true, true},    // server range 2-3
        {"account.1.server.2.addr", "account.2.server.4.addr", false, true},
        {"account.1.dial.3", "account.1.dial.5", true, true},    // item range 3-5
        {"account.1.dial.3", "account.1.dial.6", false, true},
        {"account.shared", "account.shared", true, true},
    };
    for (const Case& c : cases) {
        const KeyPattern pattern = patternOf(c.pattern);
        EXPECT_EQ(pattern.matches(c.key), c.inRange) << c.key;
        EXPECT_EQ(pattern.matches(c.key, true), c.anyIndex) << c.key;
    }
}

}    // namespace
}    // namespace ordalis
