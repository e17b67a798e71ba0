// Building translator documents from parameter rows: objects, index ranges,
// items, choices, support lists and their summary.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "core/catalogue/translatorgenerator.h"
#include "core/catalogue/translatorgenerator_builder.h"
#include "core/catalogue/translatorgenerator_rules.h"

namespace ordalis {
namespace {

// Builds a parameter row from the key, range, support text, widget type and display text, leaving
// every other field at its default; the widget type defaults to "edit". The initializer names the
// fields in a different order from the arguments because C++ designated initializers must follow
// declaration order.
ResCsvDataInfo row(std::string m7, std::string range = {}, std::string noSupDevs = {}, std::string widgetType = "edit",
                   std::string cmdDisplay = {}) {
    return {.m7 = std::move(m7),
            .noSupDevs = std::move(noSupDevs),
            .widgetType = std::move(widgetType),
            .range = std::move(range),
            .cmdDisplay = std::move(cmdDisplay)};
}

// One line per object and item, indented by depth:
//   object NAME [RANGE] {NO_SUP_DEVS}
//   item NAME TYPE [RANGE] {NO_SUP_DEVS}
void outlineInto(pugi::xml_node node, int depth, std::string& out) {
    // Only object and item elements are listed, so series, cmb and edit children never appear in
    // an outline.
    for (pugi::xml_node child : node.children()) {
        const std::string element = child.name();
        if (element != "object" && element != "item") continue;
        // Each depth level indents by two spaces, so a sub-object's items sit four spaces in.
        out += std::string(depth * 2, ' ') + element + " " + child.attribute("name").value();
        if (element == "item") out += std::string(" ") + child.attribute("type").value();
        // pugixml gives an empty value for a missing attribute, so "[]" and "{}" mean an empty or
        // absent range and support text alike.
        out += std::string(" [") + child.attribute("range").value() + "] {" + child.attribute("no_sup_devs").value() +
               "}\n";
        // Recursion goes into objects only, because items hold nothing the outline shows.
        if (element == "object") outlineInto(child, depth + 1, out);
    }
}

// The header starts default-constructed and tests fill it before calling outline. Several tests
// call outline more than once and expect only the latest rows, so each build must replace the
// document's earlier contents.
class GeneratedDocument : public ::testing::Test {
protected:
    std::string outline(const std::vector<ResCsvDataInfo>& rows) {
        // The counts are replaced on each call and describe only the latest build.
        counts = buildTranslatorDocument(header, rows, document);
        std::string out;
        outlineInto(root(), 0, out);
        return out;
    }
    pugi::xml_node root() const { return document.child("autopTranslator"); }
    // Returns the first node matching the XPath, or a null node when nothing matches.
    pugi::xml_node item(const char* xpath) const { return document.select_node(xpath).node(); }

    GeneratorHeader header;
    pugi::xml_document document;
    GeneratedCounts counts;
};

// "account.X.label" with "1-6" gives account's placeholder X the range 1-6 and leaves the item
// unranged. The second row's "1-6;1-2" hands its ranges to X and then Y in order, so sip_server
// gets 1-2. Only top-level objects are counted, which gives one object, while items are counted at
// every depth.
TEST_F(GeneratedDocument, IndexedObjectsTakeTheirRangesInPlaceholderOrder) {
    EXPECT_EQ(outline({row("account.X.label", "1-6"), row("account.X.sip_server.Y.address", "1-6;1-2")}),
              "object account [1-6] {}\n"
              "  item label edit [] {}\n"
              "  object sip_server [1-2] {}\n"
              "    item address edit [] {}\n");
    EXPECT_EQ(counts.objects, 1u);
    EXPECT_EQ(counts.items, 2u);
}

// "-1" marks an item or object that sits directly under an indexed object but is reached without
// its index. In the third case, "line.tone.volume" gives its own range 1-9, but volume still shows
// -1 because it is reached through tone, which is itself marked -1.
TEST_F(GeneratedDocument, KeysBesideAnIndexAreMarkedNotIndexed) {
    // A plain key after indexed ones is not indexed by the object's index.
    EXPECT_EQ(outline({row("account.X.label", "1-6"), row("account.enable")}),
              "object account [1-6] {}\n"
              "  item label edit [] {}\n"
              "  item enable edit [-1] {}\n");
    // An object that becomes indexed later turns its earlier children to "-1".
    EXPECT_EQ(outline({row("features.z"), row("features.group.w"), row("features.X.y", "1-3")}),
              "object features [1-3] {}\n"
              "  item z edit [-1] {}\n"
              "  object group [-1] {}\n"
              "    item w edit [] {}\n"
              "  item y edit [] {}\n");
    // A new sub-object under an indexed object, reached without the index.
    EXPECT_EQ(outline({row("line.X.label", "1-4"), row("line.tone.volume", "1-9")}),
              "object line [1-4] {}\n"
              "  item label edit [] {}\n"
              "  object tone [-1] {}\n"
              "    item volume edit [-1] {}\n");
}

// Port's "1-8;1-9;5-7" first meets X and Y, which already hold 1-6 and 1-2. Those two ranges are
// spent on them without replacing them, and the leftover 5-7 lands on the item. The name row stops
// at sip without Y, so it gets -1 even though it gave a range.
TEST_F(GeneratedDocument, LaterIndexedRowsConsumeTheRangesAlreadyGiven) {
    EXPECT_EQ(outline({row("account.X.sip.Y.host", "1-6;1-2"), row("account.X.sip.Y.port", "1-8;1-9;5-7"),
                       row("account.X.sip.name", "1-6")}),
              "object account [1-6] {}\n"
              "  object sip [1-2] {}\n"
              "    item host edit [] {}\n"
              "    item port edit [5-7] {}\n"
              "    item name edit [-1] {}\n");
    // An existing sub-object without a range that meets an index takes it and
    // marks its earlier items.
    EXPECT_EQ(outline({row("phone.tone.name"), row("phone.tone.Y.file", "1-5")}),
              "object phone [] {}\n"
              "  object tone [1-5] {}\n"
              "    item name edit [-1] {}\n"
              "    item file edit [] {}\n");
}

// A placeholder at the end of a key puts the range on the item itself. The tree grows at most two
// objects deep, so "a.b.c.d.e" becomes item "c.d.e" under a and b. Each duplicated row yields a
// single item. In "top.X.sub.leaf.X", top takes 1-2 and leaf takes 3-4, while sub has no
// placeholder and stays unranged.
TEST_F(GeneratedDocument, ItemsWithAnIndexOfTheirOwnAndDeepKeys) {
    EXPECT_EQ(outline({row("phone.ring.X", "1-5"), row("phone.audio.codec.Y", "1-3"), row("a.b.c.d.e"),
                       row("a.b.c.d.e"), row("top.X.sub.leaf.X", "1-2;3-4"), row("top.X.sub.leaf.X", "1-2;3-4")}),
              "object phone [] {}\n"
              "  item ring edit [1-5] {}\n"
              "  object audio [] {}\n"
              "    item codec edit [1-3] {}\n"
              "object a [] {}\n"
              "  object b [] {}\n"
              "    item c.d.e edit [] {}\n"
              "object top [1-2] {}\n"
              "  object sub [] {}\n"
              "    item leaf edit [3-4] {}\n");
}

// Only "nodot" and "" count as skipped. "obj." and "obj.X" give obj its range but no item, ".lead"
// creates an object with an empty name, and the empty-segment keys under odd leave no item lines.
TEST_F(GeneratedDocument, KeysWithoutADotAreSkippedAndOddKeysDoNotBreakTheTree) {
    EXPECT_EQ(outline({row("nodot", "1-2"), row(""), row("obj."), row("obj.X", "1-2"), row(".lead"), row("odd..key"),
                       row("odd.X.", "3-4")}),
              "object obj [1-2] {}\n"
              "object  [] {}\n"
              "  item lead edit [] {}\n"
              "object odd [3-4] {}\n");
    EXPECT_EQ(counts.skippedRows, 2u);
}

// Header series are filled at positions 0, 1, 2 and 4. Only entries with both a name and members
// are written, so the entry without members and the entry without a name drop out. The dev
// attribute is written even when empty.
TEST_F(GeneratedDocument, RootCarriesHeaderAndCompleteSeries) {
    header.version = "1.0.0.7";
    header.series[0] = {"S1", "T20,T22"};
    header.series[1] = {"NoMembers", ""};
    header.series[2] = {"", "T40"};
    header.series[4] = {"S5", "T50"};
    outline({row("a.b")});
    EXPECT_STREQ(root().attribute("version").value(), "1.0.0.7");
    ASSERT_TRUE(root().attribute("dev"));
    EXPECT_STREQ(root().attribute("dev").value(), "");
    std::vector<std::string> series;
    for (pugi::xml_node s : root().children("series")) {
        series.push_back(std::string(s.attribute("name").value()) + "=" + s.text().get());
    }
    EXPECT_EQ(series, (std::vector<std::string>{"S1=T20,T22", "S5=T50"}));
}

TEST_F(GeneratedDocument, ListItemsGetChoicesAndTextItemsAnEditLimit) {
    // "cmb" with display text, "cmb" without it, and a capitalised "Edit", which is written as
    // type "edit".
    outline({row("a.list", "", "", "cmb", "0:Off;1:On"), row("a.plain", "", "", "cmb"), row("a.text", "", "", "Edit")});
    std::string choices;
    // Every choice element carries a no_sup_devs attribute, even when it is empty.
    for (pugi::xml_node cmb : item("//item[@name='list']").children("cmb")) {
        choices += std::string(cmb.attribute("value").value()) + ":" + cmb.attribute("show").value() + ";";
        EXPECT_TRUE(cmb.attribute("no_sup_devs"));
    }
    EXPECT_EQ(choices, "0:Off;1:On;");
    choices.clear();
    // A list item without display text gets the two default choices 0:Disable and 1:Enable.
    for (pugi::xml_node cmb : item("//item[@name='plain']").children("cmb")) {
        choices += std::string(cmb.attribute("value").value()) + ":" + cmb.attribute("show").value() + ";";
    }
    EXPECT_EQ(choices, "0:Disable;1:Enable;");

    // A text item gets one edit child with maxlength "0" and a regex attribute, plus default and
    // tip attributes of its own, and no choices.
    const pugi::xml_node text = item("//item[@name='text']");
    EXPECT_STREQ(text.attribute("type").value(), "edit");
    EXPECT_FALSE(text.child("cmb"));
    EXPECT_STREQ(text.child("edit").attribute("maxlength").value(), "0");
    EXPECT_TRUE(text.child("edit").attribute("regex"));
    for (const char* attribute : {"default", "tip"}) EXPECT_TRUE(text.attribute(attribute)) << attribute;
}

TEST(GeneratorChoices, ValuesAreNumbersOrPositions) {
    struct Case {
        const char* text;
        std::string expected;
    };
    // A choice takes its number only when the text before the first colon is plain decimal digits
    // that fit an int with no leading zero, sign or letter; otherwise the whole part becomes the
    // shown text and its zero-based position becomes the value. For example, "Six" in "5:Five;Six"
    // takes value 1. A trailing empty part after the last ";" is dropped, but an empty part in the
    // middle is kept. Numbers may repeat, and "3:a:b" splits at the first colon only.
    const std::vector<Case> cases = {
        {"0:Off;1:On", "0=Off|1=On|"},
        {"Off;On", "0=Off|1=On|"},
        {"5:Five;Six", "5=Five|1=Six|"},
        {"a;;b;", "0=a|1=|2=b|"},
        {"", ""},
        {";", "0=|"},
        {"07:Seven;-1:Minus;+2:Plus;x:y:z;3:a:b", "0=07:Seven|1=-1:Minus|2=+2:Plus|3=x:y:z|3=a:b|"},
        {"0:Zero;10:;:Empty", "0=Zero|10=|2=:Empty|"},
        {"2147483647:Max;2147483648:Over;99999999999999999999:Huge",
         "2147483647=Max|1=2147483648:Over|"
         "2=99999999999999999999:Huge|"},
    };
    for (const Case& c : cases) {
        std::string got;
        for (const GeneratedChoice& choice : parseChoices(c.text)) got += choice.value + "=" + choice.show + "|";
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST(GeneratorSupportList, YesAndNoForms) {
    struct Case {
        const char* text;
        const char* phoneTypes;
        const char* expected;
    };
    // "N(...)" lists the named types as given, even names that are not phone types. "Y(...)" lists
    // every phone type that is not named, in phone-type order. Both prefixes are case-sensitive
    // and must open the text; anything else yields an empty list.
    const std::vector<Case> cases = {
        {"N(a/b)", "a/b/c", "a,b"},
        {"N(a)", "", "a"},
        {"N()", "a/b", ""},
        {"Y(a)", "a/b/c", "b,c"},
        {"Y(b)", "a/b/c", "a,c"},
        {"Y(c)", "a/b/c", "a,b"},
        {"Y(a/c)", "a/b/c", "b"},
        {"Y(a/b/c)", "a/b/c", ""},
        {"Y(a)", "a", ""},
        {"Y(a)", "", ""},
        {"Y()", "a/b", "a,b"},
        {"Y(zz)", "a/b", "a,b"},
        // Names are matched whole, never as part of a longer name.
        {"Y(T2)", "T2/T20/T2P", "T20,T2P"},
        {"Y(T20)", "T2/T20/T2P", "T2,T2P"},
        {"Y(a / c)", "a/b/c", "b"},
        // Up to the last ")"; a missing ")" takes the rest.
        {"Y(a)x)", "a/a)x/b", "a,b"},
        {"N(a/b", "", "a,b"},
        {"", "a/b", ""},
        {"y(a)", "a/b", ""},
        {"All", "a/b", ""},
        {"x N(a)", "a/b", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(supportList(c.text, c.phoneTypes), c.expected) << c.text << " of " << c.phoneTypes;
    }
}

TEST_F(GeneratedDocument, SupportTextsOfItemsAndTheirSummary) {
    // "Y(c)" against a/b/c becomes "a,b", the same as "N(a/b)". An object takes the text shared by
    // all its items and sub-objects; if any of them differ, or a sub-object is already CHECK, it
    // gets "CHECK". An empty text counts as a text of its own.
    header.phoneTypes = "a/b/c";
    // Items agreeing: the object takes their text; the sub-object too.
    EXPECT_EQ(outline({row("o.x", "", "N(a/b)"), row("o.s.y", "", "Y(c)")}),
              "object o [] {a,b}\n"
              "  item x edit [] {a,b}\n"
              "  object s [] {a,b}\n"
              "    item y edit [] {a,b}\n");
    // Items disagreeing: the object is left to its items.
    EXPECT_EQ(outline({row("o.x", "", "N(a)"), row("o.y")}),
              "object o [] {CHECK}\n"
              "  item x edit [] {a}\n"
              "  item y edit [] {}\n");
    // Sub-objects whose items disagree are marked, and so is their object.
    EXPECT_EQ(outline({row("o.s.x", "", "N(a)"), row("o.s.y")}),
              "object o [] {CHECK}\n"
              "  object s [] {CHECK}\n"
              "    item x edit [] {a}\n"
              "    item y edit [] {}\n");
    // Only sub-objects, agreeing on a text: the object takes it.
    EXPECT_EQ(outline({row("o.s.x", "", "N(a)"), row("o.t.y", "", "N(a)")}),
              "object o [] {a}\n"
              "  object s [] {a}\n"
              "    item x edit [] {a}\n"
              "  object t [] {a}\n"
              "    item y edit [] {a}\n");
    // Sub-objects agreeing with each other but not with the object's items.
    EXPECT_EQ(outline({row("o.x"), row("o.s.y", "", "N(b)")}),
              "object o [] {CHECK}\n"
              "  item x edit [] {}\n"
              "  object s [] {b}\n"
              "    item y edit [] {b}\n");
    // Sub-objects disagreeing with each other.
    EXPECT_EQ(outline({row("o.s.x", "", "N(a)"), row("o.t.y", "", "N(b)")}),
              "object o [] {CHECK}\n"
              "  object s [] {a}\n"
              "    item x edit [] {a}\n"
              "  object t [] {b}\n"
              "    item y edit [] {b}\n");
}

TEST_F(GeneratedDocument, AbsurdAndHostileTextsStayText) {
    // A 100000-character name, a range that is not a valid range, and markup characters must all
    // pass through unchanged, with no truncation, validation or escaping visible in the attribute
    // values.
    const std::string longName(100000, 'n');
    const std::string hostile = "<&\"'>\t]]>";
    // The hostile text contains no ")", so "N(hostile)" yields exactly the hostile text. The
    // display text splits into a positional choice and the numbered choice 1, and both show the
    // hostile text.
    outline({row("o." + longName, "99999999999999999999-1;x"),
             row("o.h", "", "N(" + hostile + ")", "cmb", hostile + ";1:" + hostile)});
    const pugi::xml_node longItem = root().child("object").child("item");
    EXPECT_EQ(std::string(longItem.attribute("name").value()), longName);
    EXPECT_STREQ(longItem.attribute("range").value(), "99999999999999999999-1;x");
    const pugi::xml_node h = item("//item[@name='h']");
    EXPECT_EQ(std::string(h.attribute("no_sup_devs").value()), hostile);
    EXPECT_EQ(std::string(h.child("cmb").attribute("show").value()), hostile);
    EXPECT_EQ(std::string(h.child("cmb").next_sibling("cmb").attribute("show").value()), hostile);
}

}    // namespace
}    // namespace ordalis
