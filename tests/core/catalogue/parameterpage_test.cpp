#include "core/catalogue/parameterpage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/catalogue/translatorconfig.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

using Texts = std::vector<std::string>;

constexpr const char* kDocument = R"(<autopTranslator>
  <series name="S1">P1,P2</series>
  <object name="account" range="1-6">
    <item name="enable" type="cmb" default="1"><cmb show="Off" value="0"/><cmb show="On" value="1"/></item>
    <item name="shared" type="edit" range="-1"/>
    <item name="dial" type="edit" range="3-5"/>
    <object name="server" range="2-3">
      <item name="addr" type="edit"/><item name="same" type="edit" range="-1"/><item name="dial" type="edit" range="1-2"/>
    </object>
    <object name="global" range="-1"><item name="x" type="edit"/></object>
    <object name="blf" range="1-1"><item name="a" type="edit" range="1-10"/><item name="dial" type="cmb" range=" 1 - 10"/></object>
    <object name="odd" range="x"><item name="y" type="edit"/><item name="z" type="edit" range="q"/></object>
    <object name="hidden" no_sup_devs="S1"><item name="h"/></object>
  </object>
</autopTranslator>)";

class ParameterPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::writeFile(folder / "t.xml", kDocument);
        ASSERT_TRUE(catalogue.LoadTranslator(folder / "t.xml"));
    }

    ParameterPage page(std::size_t topEntries = 3) const {
        return ParameterPage(catalogue, *catalogue.FindObject("account"), "P1", topEntries);
    }

    // The page as text, one entry per line: "-" for a separator, "label [entries]"
    // for an index-list line, the key for a row.
    static Texts layout(const ParameterPage& page) {
        Texts text;
        for (const PageLine& line : page.lines()) {
            switch (line.kind) {
            case PageLine::Kind::Separator: text.push_back("-"); break;
            case PageLine::Kind::IndexList: {
                std::string entries;
                for (const std::string& entry : page.lists()[std::size_t(line.index)].entries) {
                    entries += (entries.empty() ? "" : ",") + entry;
                }
                text.push_back(page.listLabel(line.index) + " [" + entries + "]");
                break;
            }
            case PageLine::Kind::Row: text.push_back(page.rows()[std::size_t(line.index)].parts.key()); break;
            }
        }
        return text;
    }

    static Texts keys(const ParameterPage& page) {
        Texts text;
        for (const PageRow& row : page.rows()) text.push_back(row.parts.key());
        return text;
    }

    // The first list of a kind and label.
    static int listNamed(const ParameterPage& page, const std::string& label) {
        for (std::size_t i = 0; i < page.lists().size(); ++i) {
            if (page.listLabel(int(i)) == label) return int(i);
        }
        return -1;
    }

    test::TempFolder folder;
    TranslatorConfig catalogue;
};

TEST_F(ParameterPageTest, LinesInPageOrderWithTheirIndexLists) {
    EXPECT_EQ(layout(page()), (Texts{
                                  "account.1.enable",
                                  "account.shared",
                                  "account.1.dial [dial 3,dial 4,dial 5]",    // an indexed item: its own list
                                  "account.1.dial.3",
                                  "-",
                                  "account.1.server [server 2,server 3]",
                                  "account.1.server.2.addr",
                                  "account.1.server.same",    // "-1": no sub-object index
                                  "account.1.server.2.dial [dial 1,dial 2]",
                                  "account.1.server.2.dial.1",
                                  "-",
                                  "account.global.x",    // "-1" sub-object: no object index
                                  "-",
                                  "account.1.blf [blf 1]",
                                  "account.1.blf.1 [" + std::string("Index 1,Index 2,Index 3,Index 4,Index 5,") +
                                      "Index 6,Index 7,Index 8,Index 9,Index 10]",    // a block
                                  "account.1.blf.1.a.1",
                                  "account.1.blf.1.dial.1",
                                  "-",
                                  "account.1.odd [odd 0]",    // a range that does not split: one entry, 0
                                  "account.1.odd.0.y",
                                  "account.1.odd.0.z []",    // an item range that does not split: no entries
                                  "account.1.odd.0.z.0",
                              }));
    // Without entries in the main window's list, no object index at all.
    EXPECT_EQ(keys(page(0)).front(), "account.enable");
}

TEST_F(ParameterPageTest, TopIndexChangesEveryRowThatCarriesIt) {
    ParameterPage p = page();
    const std::vector<int> changed = p.chooseTopIndex(3);
    EXPECT_EQ(changed.size(), p.rows().size() - 2);    // not account.shared, not account.global.x
    const Texts k = keys(p);
    EXPECT_EQ(k[0], "account.3.enable");
    EXPECT_EQ(k[1], "account.shared");
    EXPECT_EQ(k[4], "account.3.server.same");
    EXPECT_EQ(k[6], "account.global.x");
    EXPECT_EQ(k[7], "account.3.blf.1.a.1");
    EXPECT_NE(listNamed(p, "account.3.server"), -1);    // the labels follow
    EXPECT_NE(listNamed(p, "account.3.blf.1"), -1);
}

TEST_F(ParameterPageTest, ListChoicesChangeTheRowsOfTheirName) {
    struct Case {
        const char* list;
        int entry;
        const char* label;    // the list's label afterwards
        Texts keys;
    };
    const Case cases[] = {
        // A sub-object's list: every row of that sub-object that has its index.
        {"account.1.server",
         1,
         "account.1.server",
         {"account.1.enable", "account.shared", "account.1.dial.3", "account.1.server.3.addr", "account.1.server.same",
          "account.1.server.3.dial.1", "account.global.x", "account.1.blf.1.a.1", "account.1.blf.1.dial.1",
          "account.1.odd.0.y", "account.1.odd.0.z.0"}},
        // An item's list: every indexed row of an item of that name, in any sub-object.
        {"account.1.dial",
         2,
         "account.1.dial",
         {"account.1.enable", "account.shared", "account.1.dial.5", "account.1.server.2.addr", "account.1.server.same",
          "account.1.server.2.dial.5", "account.global.x", "account.1.blf.1.a.1", "account.1.blf.1.dial.5",
          "account.1.odd.0.y", "account.1.odd.0.z.0"}},
        // A block's "Index" list: the last segment of all of the block's keys.
        {"account.1.blf.1",
         2,
         "account.1.blf.1",
         {"account.1.enable", "account.shared", "account.1.dial.3", "account.1.server.2.addr", "account.1.server.same",
          "account.1.server.2.dial.1", "account.global.x", "account.1.blf.1.a.3", "account.1.blf.1.dial.3",
          "account.1.odd.0.y", "account.1.odd.0.z.0"}},
    };
    for (const Case& c : cases) {
        ParameterPage p = page();
        const int list = listNamed(p, c.list);
        ASSERT_NE(list, -1) << c.list;
        EXPECT_FALSE(p.chooseListEntry(list, c.entry).empty()) << c.list;
        EXPECT_EQ(keys(p), c.keys) << c.list;
        EXPECT_EQ(p.listLabel(list), c.label) << c.list;
        // An entry the list does not have changes nothing.
        EXPECT_TRUE(p.chooseListEntry(list, 99).empty()) << c.list;
        EXPECT_EQ(keys(p), c.keys) << c.list;
    }
    // A sub-object choice moves the label of an indexed item inside it.
    ParameterPage p = page();
    p.chooseListEntry(listNamed(p, "account.1.server"), 1);
    EXPECT_NE(listNamed(p, "account.1.server.3.dial"), -1);
}

TEST_F(ParameterPageTest, UnsupportedThingsAreLeftOut) {
    const ParameterPage other(catalogue, *catalogue.FindObject("account"), "P9", 3);
    EXPECT_EQ(keys(other).back(), "account.1.hidden.h");
    for (const std::string& key : keys(page())) EXPECT_EQ(key.find("hidden"), std::string::npos) << key;
}

TEST_F(ParameterPageTest, RowValuesStartAtTheDefault) {
    ItemInfo list;
    list.type = "cmb";
    list.options = {{"Off", 0, ""}, {"On", 1, ""}, {"Auto", 7, "P1"}};
    const auto choices = offeredChoices(catalogue, list, "P1");    // "Auto" is not offered to P1
    ASSERT_EQ(choices.size(), 2u);
    struct Case {
        const char* type;
        const char* defaultValue;
        const char* value;
    };
    const Case cases[] = {
        {"cmb", "", "0"},    {"cmb", "1", "1"},        {"cmb", "2", "-1"},    // past the end: nothing selected
        {"cmb", "-3", "-1"}, {"edit", "5060", "5060"}, {"edit", "", ""},   {"label", "x", "x"},
    };
    for (const Case& c : cases) {
        list.type = c.type;
        list.defaultValue = c.defaultValue;
        EXPECT_EQ(initialRowValue(list, choices), c.value) << c.type << c.defaultValue;
    }
    // A document value selects the choice of equal value, else the first.
    EXPECT_EQ(choicePosition(choices, "1"), 1);
    EXPECT_EQ(choicePosition(choices, " 1x"), 1);
    EXPECT_EQ(choicePosition(choices, "7"), 0);
    EXPECT_EQ(choicePosition(choices, "abc"), 0);
}

}    // namespace
}    // namespace ordalis
