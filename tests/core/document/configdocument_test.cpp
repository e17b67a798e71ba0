/*
 * Checks ConfigDocument, which holds the cfg lines, a saved flag and an observer that it tells
 * about changes. Each edit (addLine, replaceLineAt, eraseLineAt, eraseLinesUnder,
 * applyPreviewEdit) is checked for the lines it leaves, the saved flag, and what the observer
 * recorded: the list shown, refill and edit counts, blue rows and the top row. Keys are compared
 * whole, as the text before "=", never as substrings of a line. writeCfgFile sets saved only when
 * a file was really written, whichever list it wrote.
 */
#include "core/document/configdocument.h"

#include <gtest/gtest.h>

#include "recordingobserver.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

using Lines = std::vector<std::string>;

class ConfigDocumentTest : public ::testing::Test {
protected:
    // The observer is set before any test step, so every change in the test is recorded.
    ConfigDocumentTest() { document.setObserver(&preview); }
    ConfigDocument document;
    test::RecordingObserver preview;
};

// A new document counts as saved. Each accepted addLine refills the view (three lines, three
// refills) and keeps the lines sorted by key, so account.1.enable, added last, lands on row 0, is
// the blue row and is scrolled to the top.
TEST_F(ConfigDocumentTest, AddLineSortsMarksUnsavedAndHighlightsTheNewLine) {
    EXPECT_TRUE(document.saved());
    EXPECT_TRUE(document.addLine("linekey.1.type = 15"));
    EXPECT_TRUE(document.addLine("account.1.label = Reception"));
    EXPECT_TRUE(document.addLine("account.1.enable = 1"));
    EXPECT_FALSE(document.saved());
    EXPECT_EQ(document.cfgLines().lines(),
              (Lines{"account.1.enable = 1", "account.1.label = Reception", "linekey.1.type = 15"}));
    EXPECT_EQ(preview.shown, &document.cfgLines());
    EXPECT_EQ(preview.blueRows(), (std::vector<std::size_t>{0}));
    EXPECT_EQ(preview.topRow, 0u);
    EXPECT_EQ(preview.refills, 3);
}

// A repeated key is refused however it is spaced, and the saved flag set just before survives the
// refusals. The three refills are one for the accepted line and one for each refused line.
TEST_F(ConfigDocumentTest, AddLineKeepsTheFirstLineOfAKey) {
    document.addLine("account.1.label = a");
    document.setSaved(true);
    EXPECT_FALSE(document.addLine("account.1.label = b"));
    EXPECT_FALSE(document.addLine("account.1.label=c"));    // the same key written without spaces
    EXPECT_EQ(document.cfgLines().lines(), (Lines{"account.1.label = a"}));
    EXPECT_TRUE(document.saved());
    // The refused line is still shown as a refresh, without a blue line.
    EXPECT_EQ(preview.refills, 3);
    EXPECT_TRUE(preview.blueRows().empty());
    EXPECT_EQ(preview.topRow, 0u);
}

// Sorting is by bytes: "account.1 = bare" comes first because a space (0x20) sorts before ".", and
// account.1.label precedes account.10.label because "." (0x2E) sorts before "0" (0x30).
TEST_F(ConfigDocumentTest, AddLineComparesWholeKeysNotText) {
    document.addLine("account.10.label = ten");
    document.addLine("memo.note = account.1.label");
    // Neither a longer key nor a value containing the key stops this line.
    EXPECT_TRUE(document.addLine("account.1.label = one"));
    EXPECT_TRUE(document.addLine("account.1 = bare"));
    // A line without "=" is its own key: added once, into a non-empty document too.
    EXPECT_TRUE(document.addLine("flag.only"));
    EXPECT_FALSE(document.addLine("flag.only"));
    EXPECT_EQ(document.cfgLines().lines(), (Lines{"account.1 = bare", "account.1.label = one", "account.10.label = ten",
                                                  "flag.only", "memo.note = account.1.label"}));
}

// load keeps file order and marks the document saved; the next addLine sorts every line, and the
// new line at row 1 becomes blue and the top row.
TEST_F(ConfigDocumentTest, AddLineIntoAnOpenedUnsortedDocumentSortsEverything) {
    document.load({"z.1 = 1", "a.1 = 1", "m.1 = 1"});
    EXPECT_TRUE(document.saved());
    document.addLine("b.1 = 1");
    EXPECT_EQ(document.cfgLines().lines(), (Lines{"a.1 = 1", "b.1 = 1", "m.1 = 1", "z.1 = 1"}));
    EXPECT_EQ(preview.topRow, 1u);
    EXPECT_EQ(preview.blueRows(), (std::vector<std::size_t>{1}));
}

// Given a list, replace and erase act on that list in place and clear the document's saved flag.
// The observer is switched to that list, and the erase leaves no highlight.
TEST_F(ConfigDocumentTest, ReplaceAndEraseWorkInPlaceOnAnyListAndClearSaved) {
    document.load({"b.1 = 1", "a.1 = 1"});
    LineList other;
    other.append("x.1 = 1");
    other.append("y.1 = 1");

    EXPECT_TRUE(document.replaceLineAt(0, "c.1 = 2", other));
    EXPECT_FALSE(document.saved());
    EXPECT_EQ(other.lines(), (Lines{"c.1 = 2", "y.1 = 1"}));
    EXPECT_EQ(preview.shown, &other);
    EXPECT_EQ(preview.blueRows(), (std::vector<std::size_t>{0}));

    document.setSaved(true);
    EXPECT_TRUE(document.eraseLineAt(1, other));
    EXPECT_FALSE(document.saved());
    EXPECT_EQ(other.lines(), (Lines{"c.1 = 2"}));
    EXPECT_TRUE(preview.highlight.empty());

    // Without refresh the view is only told the rows changed.
    const int refills = preview.refills;
    // Replacing row 0 does not re-sort: "zz.1 = 1" stays ahead of "a.1 = 1".
    EXPECT_TRUE(document.replaceLineAt(0, "zz.1 = 1", false));
    EXPECT_EQ(document.cfgLines().lines(), (Lines{"zz.1 = 1", "a.1 = 1"}));
    EXPECT_EQ(preview.refills, refills);
    EXPECT_EQ(preview.edits, 1);

    document.setSaved(true);
    // An out-of-range row fails and leaves saved untouched.
    EXPECT_FALSE(document.eraseLineAt(5));
    EXPECT_FALSE(document.replaceLineAt(5, "q.1 = 1"));
    EXPECT_TRUE(document.saved());
}

TEST_F(ConfigDocumentTest, EraseLinesUnderTakesWholeKeySegmentsOnly) {
    // In byte order, as addLine keeps the document.
    const Lines lines{"account.1 = x",
                      "account.1.label = a",
                      "account.1.sip.1.port = 5060",
                      "account.10.label = b",
                      "account.11.label = c",
                      "account.2.label = account.1",
                      "accountx.1.label = d",
                      "network.vlan = account.1.label",
                      "xaccount.1.label = e"};
    struct Case {
        const char* prefix;
        Lines left;
    };
    // A prefix removes the key equal to it and keys that continue it after a "." only. So
    // "account.1" keeps account.10, account.11, accountx and lines that merely hold it in a value,
    // while "account" removes every account key.
    const Case cases[] = {
        {"account.1",
         {"account.10.label = b", "account.11.label = c", "account.2.label = account.1", "accountx.1.label = d",
          "network.vlan = account.1.label", "xaccount.1.label = e"}},
        {"account", {"accountx.1.label = d", "network.vlan = account.1.label", "xaccount.1.label = e"}},
        {"account.1.sip",
         {"account.1 = x", "account.1.label = a", "account.10.label = b", "account.11.label = c",
          "account.2.label = account.1", "accountx.1.label = d", "network.vlan = account.1.label",
          "xaccount.1.label = e"}},
    };
    // Each case reloads, then checks the count removed, the cleared saved flag, the rows the
    // observer was shown, the sort order and the key lookup.
    for (const Case& c : cases) {
        document.load(lines);
        EXPECT_EQ(document.eraseLinesUnder(c.prefix), lines.size() - c.left.size()) << c.prefix;
        EXPECT_EQ(document.cfgLines().lines(), c.left) << c.prefix;
        EXPECT_FALSE(document.saved()) << c.prefix;
        EXPECT_EQ(preview.rows, c.left) << c.prefix;
        EXPECT_TRUE(document.cfgLines().isSorted()) << c.prefix;
        // The key index follows: a removed key is gone, a kept one still found.
        EXPECT_FALSE(document.cfgLines().containsKey(std::string(c.prefix) + ".label", Match::Key)) << c.prefix;
        EXPECT_TRUE(document.cfgLines().containsKey("xaccount.1.label", Match::Key)) << c.prefix;
    }
}

TEST_F(ConfigDocumentTest, EraseLinesUnderNothingLeavesTheDocumentAlone) {
    // These prefixes match no whole key: the empty one, an absent object, one deeper than any key,
    // and "account.1.lab", which ends inside a segment. Each removes nothing, keeps saved and
    // causes no refill.
    for (const char* prefix : {"", "linekey.1", "account.1.label.x", "account.1.lab"}) {
        document.load({"account.1.label = a", "account.10.label = b"});
        const int refills = preview.refills;
        EXPECT_EQ(document.eraseLinesUnder(prefix), 0u) << prefix;
        EXPECT_TRUE(document.saved()) << prefix;
        EXPECT_EQ(preview.refills, refills) << prefix;
        EXPECT_EQ(document.cfgLines().size(), 2u) << prefix;
    }
    // Any list: the conversion page's template preview the same way, told without a refill.
    LineList other(Lines{"a.1.x = 1", "a.1.y = 2", "a.2.x = 3"});
    EXPECT_EQ(document.eraseLinesUnder("a.1", other, false), 2u);
    EXPECT_EQ(other.lines(), Lines{"a.2.x = 3"});
    EXPECT_EQ(preview.rows, Lines{"a.2.x = 3"});
    EXPECT_FALSE(document.saved());
}

TEST_F(ConfigDocumentTest, ShowLinesScrollsToTheLastEqualLine) {
    // Every row equal to the text turns blue (rows 0 and 2), and the view scrolls to the last one;
    // text found nowhere scrolls back to row 0.
    document.load({"a.1 = 1", "b.1 = 1", "a.1 = 1", "c.1 = 1"});
    document.showLines("a.1 = 1");
    EXPECT_EQ(preview.blueRows(), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(preview.topRow, 2u);
    document.showLines("nothing");
    EXPECT_EQ(preview.topRow, 0u);
}

TEST_F(ConfigDocumentTest, PreviewEditReplacesOrRemovesTheEditedLine) {
    document.load({"a.1 = 1", "a.1 = 1.5", "b.1 = 2"});
    // The row still holds the old text: that row changes, even with an equal-looking earlier line.
    EXPECT_TRUE(document.applyPreviewEdit(document.cfgLines(), 1, "a.1 = 9", "a.1 = 1.5"));
    EXPECT_EQ(document.cfgLines().lines(), (Lines{"a.1 = 1", "a.1 = 9", "b.1 = 2"}));
    EXPECT_FALSE(document.saved());
    EXPECT_EQ(preview.edits, 1);
    // A stale row: the first line equal to the old text is taken; a line that
    // merely contains it is not.
    EXPECT_TRUE(document.applyPreviewEdit(document.cfgLines(), 7, "", "b.1 = 2"));
    EXPECT_EQ(document.cfgLines().lines(), (Lines{"a.1 = 1", "a.1 = 9"}));
    // A line that only starts with the old text is no match, so the call returns false.
    EXPECT_FALSE(document.applyPreviewEdit(document.cfgLines(), 0, "x", "a.1 ="));
    document.setSaved(true);
    // New text equal to the old changes nothing: false, and saved stays set.
    EXPECT_FALSE(document.applyPreviewEdit(document.cfgLines(), 0, "a.1 = 1", "a.1 = 1"));
    EXPECT_TRUE(document.saved());
}

TEST_F(ConfigDocumentTest, WriteSetsSavedOnlyOnSuccessWhicheverListWasWritten) {
    test::TempFolder folder;
    LineList perMac;
    perMac.append("account.1.user_name = 2001");
    document.addLine("account.1.label = x");
    // Writing another list still marks the document saved.
    EXPECT_TRUE(document.writeCfgFile(folder / "001565000001.cfg", perMac));
    EXPECT_TRUE(document.saved());

    document.addLine("account.2.label = y");
    // A missing folder or an empty path fails and leaves the document unsaved.
    EXPECT_FALSE(document.writeCfgFile(folder / "missing" / "x.cfg"));
    EXPECT_FALSE(document.writeCfgFile(""));
    EXPECT_FALSE(document.saved());
    ConfigDocument empty;
    // An empty document writes no file.
    EXPECT_FALSE(empty.writeCfgFile(folder / "empty.cfg"));
    EXPECT_FALSE(std::filesystem::exists(folder / "empty.cfg"));
}

}    // namespace
}    // namespace ordalis
