/*
 * Tests for CsvColumnConfig, which loads an XML column model, lists the column titles a phone type
 * gets, and maps a column number and title to an index column, an item column or nothing. While
 * mapping, it edits a prefix string that the caller keeps from column to column. A fixture loads
 * the shared document before each test. keysOfRow turns a row of titles into keys by feeding index
 * values into that prefix. Other tests write small documents to a temporary folder to probe how
 * the prefix is restored, repeated names and failed loads.
 */
#include "core/catalogue/csvcolumnconfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/tempfolder.h"

namespace ordalis {
namespace {

using Titles = std::vector<std::string>;

// ORDALIS_SOURCE_DIR comes from the build, so the fixture is read from the source tree whatever
// the working directory.
const std::filesystem::path kColumns =
    std::filesystem::path(ORDALIS_SOURCE_DIR) / "tests/fixtures/translator/csvcolumns.xml";

// What the per-MAC writer does with one table row: index columns extend the
// prefix by their value, item columns give a line; an unknown column ends the row.
std::vector<std::string> keysOfRow(const CsvColumnConfig& model, const Titles& titles,
                                   const std::map<std::string, std::string>& indexValues, std::string_view phoneType) {
    // Keys are built in column order, and the loop ends at the first column the model cannot
    // place.
    std::vector<std::string> keys;
    // The prefix is shared by all of a row's columns and passed by reference, so MapColumn can add
    // to it or cut it back. The helper only appends a value and a dot. In "account.2.label", the
    // "account." part therefore comes from MapColumn.
    std::string prefix;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // Columns are numbered from 1, so the first title is column 1.
        const ColumnKind kind = model.MapColumn(static_cast<int>(i + 1), titles[i], prefix, phoneType);
        if (kind == ColumnKind::Index) {
            // at() throws if an index column has no value in the map, so each case must name every
            // index its titles contain.
            prefix += indexValues.at(titles[i]) + ".";
        } else if (kind == ColumnKind::Item) {
            keys.push_back(prefix + titles[i]);
        } else {
            keys.push_back("<stop at " + titles[i] + ">");
            break;
        }
    }
    return keys;
}

class CsvColumnConfigTest : public ::testing::Test {
protected:
    // A failed load stops every test in this fixture before it uses a half-filled model.
    void SetUp() override { ASSERT_TRUE(model.LoadCsvConfig(kColumns)); }

    CsvColumnConfig model;
};

TEST_F(CsvColumnConfigTest, ReadsAndMergesTheDocument) {
    EXPECT_EQ(model.version(), "2.0");
    EXPECT_EQ(model.dev(), "M9");
    // The document has more object elements than this. Elements of the same name are merged into
    // one entry, keeping the first element's attributes, as the network checks below show.
    ASSERT_EQ(model.objects().size(), 3u);
    const CSVObjectInfo& network = model.objects()[1];
    EXPECT_EQ(network.name, "network");
    EXPECT_EQ(network.range, "");    // the later element's range is dropped
    EXPECT_EQ(network.noSupDevs, "");
    ASSERT_EQ(network.items.size(), 2u);
    EXPECT_EQ(network.items[1].name, "mtu");
    EXPECT_EQ(model.objects()[0].items[1].range, "ignored");
    EXPECT_EQ(model.FindSeriesOfPhoneType("P62"), "S60");
}

// The expected titles show that an indexed object adds a column of its own name ahead of its
// items. A title such as "sip_server.1.address" is passed through as one column.
TEST_F(CsvColumnConfigTest, CollectsTheColumnsOfAPhoneType) {
    struct Case {
        const char* phoneType;
        Titles titles;
    };
    const Case cases[] = {
        {"P41",
         {"account", "label", "sip_server.1.address", "sip_server", "port", "stun", "ring", "codec", "name", "mode",
          "vlan", "mtu"}},
        // P61 belongs to S60, which does not offer codec (nor its items).
        {"P61",
         {"account", "label", "sip_server.1.address", "hidden", "sip_server", "port", "stun", "ring", "mode", "vlan",
          "mtu"}},
    };
    for (const Case& c : cases) {
        // The output starts non-empty, so the check proves CollectColumns replaces the vector
        // rather than appending to it.
        Titles titles{"stale"};
        EXPECT_TRUE(model.CollectColumns(c.phoneType, titles));
        EXPECT_EQ(titles, c.titles) << c.phoneType;
    }

    CsvColumnConfig empty;
    Titles titles{"stale"};
    // A model that was never loaded reports failure and still clears the output.
    EXPECT_FALSE(empty.CollectColumns("P41", titles));
    EXPECT_TRUE(titles.empty());
}

TEST_F(CsvColumnConfigTest, MapsEveryColumnToItsKey) {
    Titles titles;
    ASSERT_TRUE(model.CollectColumns("P41", titles));
    // With account 2, sip_server 1 and codec 3, the title "port" becomes
    // "account.2.sip_server.1.port". The prefix picks up each index value in turn and is cut back
    // when a column leaves a sub-object.
    const auto keys = keysOfRow(model, titles, {{"account", "2"}, {"sip_server", "1"}, {"codec", "3"}}, "P41");
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "account.2.label",
                        "account.2.sip_server.1.address",
                        "account.2.sip_server.1.port",
                        "account.2.sip_server.1.nat.stun",    // unindexed sub-object below an indexed one
                        "account.2.phone.ring",               // back from sip_server.1.nat to account.2
                        "account.2.codec.3.name",
                        "account.2.line.mode",    // back from codec.3 to account.2
                        "network.vlan",
                        "network.mtu",
                    }));

    // The same vector is reused, which works because CollectColumns replaces its contents. The
    // fixed "sip_server.1.address" keeps its written index, while "port" follows the row's
    // sip_server value of 2.
    ASSERT_TRUE(model.CollectColumns("P61", titles));
    EXPECT_EQ(
        keysOfRow(model, titles, {{"account", "12"}, {"sip_server", "2"}}, "P61"),
        (std::vector<std::string>{"account.12.label", "account.12.sip_server.1.address", "account.12.hidden",
                                  "account.12.sip_server.2.port", "account.12.sip_server.2.nat.stun",
                                  "account.12.phone.ring", "account.12.line.mode", "network.vlan", "network.mtu"}));
}

TEST_F(CsvColumnConfigTest, ColumnsOutsideTheModelMapToNothing) {
    struct Case {
        int column;
        const char* title;
        const char* phoneType;
    };
    const Case cases[] = {
        {1, "label", "P41"},                                                // column 1 is the account index column
        {2, "account", "P41"}, {8, "codec", "P61"},                         // codec does not exist for P61's series
        {13, "mtu", "P41"},                                                 // past the last column
        {0, "account", "P41"}, {-3, "label", "P41"}, {2, "ssid", "P41"},    // wifi is hidden from every phone type
        {2, "", "P41"},
    };
    for (const Case& c : cases) {
        // Each case starts with a prefix that is already set, so an Unknown result does not depend
        // on an empty prefix.
        std::string prefix = "kept.";
        EXPECT_EQ(model.MapColumn(c.column, c.title, prefix, c.phoneType), ColumnKind::Unknown)
            << c.column << ' ' << c.title;
    }
}

TEST(CsvColumnPrefix, LeavingASubObjectRestoresTheEnclosingPrefix) {
    test::TempFolder folder;
    // Columns here are 1 "a" (the index), 2 "x", 3 "s" (the sub-object's index), 4 "y" and 5 "z".
    // Object t has no range, so it has no index column.
    test::writeFile(folder / "c.xml", R"(<CSVconfig>
        <object name="a" range="1-9"><item name="x"/>
            <object name="s" range="1-2"><item name="y"/></object>
            <object name="t"><item name="z"/></object>
        </object></CSVconfig>)");
    CsvColumnConfig model;
    ASSERT_TRUE(model.LoadCsvConfig(folder / "c.xml"));

    // Column 5 ("z") is the first after the columns of s: s leaves the prefix, t enters it.
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"a.2.s.1.", "a.2.t."},
        {"a.2.s.10.", "a.2.t."},
        {"a.2.phone.", "a.2.t."},     // a last segment that is no index: only it goes
        {"a.2.s.01.", "a.2.s.t."},    // "01" is no index value: only it goes
        {"a.2.s..", "a.2.s.t."},
        {"s.1.", "st."},    // nothing before the sub-object name: the shortened text stays
        {"7.", "t."},
        {"word", "t."},
        {"", "t."},
    };
    for (const Case& c : cases) {
        std::string prefix = c.before;
        EXPECT_EQ(model.MapColumn(5, "z", prefix, "P1"), ColumnKind::Item) << c.before;
        EXPECT_EQ(prefix, c.after) << c.before;
    }

    // An object without range gives no column of its own: its items are keyed object + "." + item.
    std::string prefix = "whatever.";
    // Column 4 is y inside s. MapColumn returns Item and leaves the prefix exactly as given.
    EXPECT_EQ(model.MapColumn(4, "y", prefix, "P1"), ColumnKind::Item);
    EXPECT_EQ(prefix, "whatever.");
}

TEST(CsvColumnPrefix, AColumnNamedLikeItsIndexedObjectKeepsItsPosition) {
    test::TempFolder folder;
    // The object and its first item share the name "line". Only the column number can tell the
    // index column from the item column.
    test::writeFile(folder / "c.xml", R"(<CSVconfig>
        <object name="line" range="1-2"><item name="line"/><item name="x"/></object></CSVconfig>)");
    CsvColumnConfig model;
    ASSERT_TRUE(model.LoadCsvConfig(folder / "c.xml"));
    Titles titles;
    ASSERT_TRUE(model.CollectColumns("P1", titles));
    EXPECT_EQ(titles, (Titles{"line", "line", "x"}));
    // Column 1 takes the value 4 as the index, and column 2, also titled "line", becomes an item
    // key.
    EXPECT_EQ(keysOfRow(model, titles, {{"line", "4"}}, "P1"), (std::vector<std::string>{"line.4.line", "line.4.x"}));
}

TEST(CsvColumnLoad, BadDocumentsFailAndLeaveTheModelEmpty) {
    test::TempFolder folder;
    std::string deep;
    // The document nests object elements 100000 deep, and it must fail like the other bad
    // documents.
    for (int i = 0; i < 100000; ++i) deep += "<object>";
    for (int i = 0; i < 100000; ++i) deep += "</object>";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"truncated", R"(<CSVconfig><object name="a"><item name="b")"},
        {"malformed", R"(<CSVconfig><object name="a"></CSVconfig>)"},
        {"wrong root", R"(<autopTranslator><object name="a"/></autopTranslator>)"},
        {"no object", R"(<CSVconfig><series name="s">P1</series></CSVconfig>)"},
        {"deep nesting", "<CSVconfig>" + deep + "</CSVconfig>"},
    };
    CsvColumnConfig model;
    for (const auto& [what, content] : cases) {
        // Each case first loads the good fixture, so the emptiness checks below show that a failed
        // load discards the earlier model.
        ASSERT_TRUE(model.LoadCsvConfig(kColumns));
        test::writeFile(folder / "c.xml", content);
        EXPECT_FALSE(model.LoadCsvConfig(folder / "c.xml")) << what;
        EXPECT_TRUE(model.objects().empty()) << what;
        Titles titles;
        EXPECT_FALSE(model.CollectColumns("P41", titles)) << what;
        std::string prefix;
        EXPECT_EQ(model.MapColumn(1, "account", prefix, "P41"), ColumnKind::Unknown) << what;
    }
    EXPECT_FALSE(model.LoadCsvConfig(folder / "missing.xml"));
    // A missing file and an empty path both fail.
    EXPECT_FALSE(model.LoadCsvConfig(""));
    // Instance returns the same object on every call.
    EXPECT_EQ(&CsvColumnConfig::Instance(), &CsvColumnConfig::Instance());
}

}    // namespace
}    // namespace ordalis
