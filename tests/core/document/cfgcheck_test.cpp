/*
 * Checks CfgChecker and checkItemValue against a small catalogue that SetUp writes to a temporary
 * folder and loads. checker() builds a checker for one model name, with a range callback that sets
 * how many accounts and line keys the model has. The same table of lines is run one line at a time
 * and then as one whole file, so both paths must give the same messages, and the file path must
 * also give the right line numbers. Other tests cover single values, the message language, model
 * support lists, key suggestions, the header, repeated keys, CR LF endings and empty text.
 */
#include "core/document/cfgcheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/language.h"
#include "core/catalogue/translatorconfig.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

// Series S1 holds M1 and M2, so the "Auto" choice (no_sup_devs="S1") and the wallpaper object
// (no_sup_devs="M1") are withheld from M1. label's maxlength 5 gives the length rule, while
// wallpaper's maxlength 0 gives none. codec2 puts a digit inside a fixed part of a key.
constexpr const char* kCatalogue = R"(<autopTranslator>
  <series name="S1">M1,M2</series>
  <object name="account" range="1-16">
    <item name="enable" type="cmb"><cmb show="Disabled" value="0"/><cmb show="Enabled" value="1"/><cmb show="Auto" value="2" no_sup_devs="S1"/></item>
    <item name="label" type="edit"><edit maxlength="5"/></item>
    <item name="user_name" type="edit"/>
    <item name="note" type="text"/>
    <object name="sip_server" range="1-2"><item name="address" type="edit"/></object>
  </object>
  <object name="linekey" range="1-30"><item name="type" type="cmb"><cmb show="Line" value="15"/></item></object>
  <object name="wallpaper" no_sup_devs="M1"><item name="url" type="edit"><edit maxlength="0"/></item></object>
  <object name="codec2"><item name="rate8k" type="edit"/></object>
</autopTranslator>)";

class CfgCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::writeFile(folder / "t.xml", kCatalogue);
        // A fatal failure in SetUp stops the test body, so no test runs against a half-loaded
        // catalogue.
        ASSERT_TRUE(catalogue.LoadTranslator(folder / "t.xml"));
    }

    // The callback overrides catalogue ranges by object kind: account gets 4, so M1's message
    // reads "1-4" rather than the catalogue's 1-16, and linekey gets 6 instead of 1-30. Any other
    // kind gets -1, and the tests then expect the catalogue range, as sip_server index 3 reports
    // "1-2".
    CfgChecker checker(const std::string& model) const {
        return CfgChecker(
            catalogue,
            [](std::string_view kind) {
                if (kind == "account") return 4;
                return kind == "linekey" ? 6 : -1;
            },
            model);
    }

    test::TempFolder folder;
    TranslatorConfig catalogue;
};

// One input line with the exact message it must produce.
struct LineCase {
    const char* line;
    const char* message;    // "" for a good line
};

// One line of each kind of mistake, and good lines whose numbers are written
// in every way a key may hold them.
const LineCase kLineCases[] = {
    {"account.1.label = abc", ""},
    {"account.4.sip_server.2.address=pbx", ""},
    {"account.1.enable =", ""},    // an empty value leaves the phone's default
    {"account.1.label = \xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97\xE7\xAC\xA6\xE4\xB8\xB2", ""},    // 5 characters
    {"account.1.note = anything", ""},    // no value control: no value rule
    {"acount.1.label = x", "acount.1.label: unknown key; did you mean account.1.label?"},
    {"account.1.lable = x", "account.1.lable: unknown key; did you mean account.1.label?"},
    {"account.5.label = x", "account.5.label: index 5 is beyond M1's range (1-4)"},
    {"account.1.sip_server.3.address = h", "account.1.sip_server.3.address: index 3 is beyond M1's range (1-2)"},
    {"linekey.7.type = 15", "linekey.7.type: index 7 is beyond M1's range (1-6)"},
    {"account.1.enable = 2", "account.1.enable: value \"2\" is not one of 0 (Disabled), 1 (Enabled)"},
    {"account.1.enable = on", "account.1.enable: value \"on\" is not one of 0 (Disabled), 1 (Enabled)"},
    {"account.1.label = abcdef", "account.1.label: value is 6 characters long, at most 5 allowed"},
    {"wallpaper.url = x", "wallpaper.url: not offered for M1"},
    {"just some words", "line without \"=\": \"just some words\""},
    {" = 1", "line without a key before \"=\""},
    {"zzz = 1", "zzz: unknown key"},
    {"account.01.label = abc", ""},    // a leading zero: the index is 1
    {"account.004.sip_server.02.address = h", ""},
    {"account.0017.label = x", "account.0017.label: index 0017 is beyond M1's range (1-4)"},
    {"account.99999999999999999999.label = x", "account.99999999999999999999.label: unknown key"},
    {"codec2.rate8k = 1", ""},    // digits in the fixed parts of a key
    {"codec3.rate8k = 1", "codec3.rate8k: unknown key; did you mean codec2.rate8k?"},
    {"codec2.rate08k = 1", "codec2.rate08k: unknown key; did you mean codec2.rate8k?"},
};

// Each case is checked alone for M1, and any non-empty message must also be an Error. Worked
// cases: "account.0017.label" is index 17, beyond 4, and the message keeps the key's own spelling
// "0017". The twenty nines give a plain unknown key with no suggestion, not a range message.
TEST_F(CfgCheckTest, EachKindOfMistakeInALineHasItsMessage) {
    const CfgChecker check = checker("M1");
    for (const LineCase& c : kLineCases) {
        const CfgFinding finding = check.checkLine(c.line);
        EXPECT_EQ(finding.message, c.message) << c.line;
        if (*c.message != '\0') {
            EXPECT_EQ(finding.severity, FindingSeverity::Error) << c.line;
        }
    }
}

// The table is joined into one file after a header, so each case's line number is its table
// position plus 2 and the results can be compared with the single-line ones.
TEST_F(CfgCheckTest, AWholeFileFindsWhatEachOfItsLinesFinds) {
    const CfgChecker check = checker("M1");
    std::string text = "#!version:1.0.0.1\n";
    std::vector<std::pair<std::size_t, std::string>> expected;
    std::size_t line = 1;
    for (const LineCase& c : kLineCases) {
        text += std::string(c.line) + "\n";
        if (*c.message != '\0')
            expected.emplace_back(++line, c.message);
        else
            ++line;
    }
    std::vector<std::pair<std::size_t, std::string>> errors;
    // Only errors are kept, because the table repeats keys such as account.1.label, and the file
    // check reports those repeats as warnings.
    for (const CfgFinding& finding : check.check(text)) {
        if (finding.severity == FindingSeverity::Error) errors.emplace_back(finding.line, finding.message);
    }
    EXPECT_EQ(errors, expected);
}

// items.at(0) is "enable", the first item of account in the catalogue. M1 loses choice 2 through
// S1, while M9 is in no series and may use it. An empty value gives no message.
TEST_F(CfgCheckTest, OneValueIsCheckedByTheRuleOfTheWholeFile) {
    const ItemInfo& enable = catalogue.FindObject("account")->items.at(0);
    EXPECT_EQ(checkItemValue(catalogue, "M1", enable, "account.2.enable", "2"),
              "account.2.enable: value \"2\" is not one of 0 (Disabled), 1 (Enabled)");
    EXPECT_EQ(checkItemValue(catalogue, "M9", enable, "account.2.enable", "2"), "");    // offered beyond the series
    EXPECT_EQ(checkItemValue(catalogue, "M1", enable, "account.2.enable", ""), "");
}

TEST_F(CfgCheckTest, MessagesInTheInterfaceLanguage) {
    // The language is switched before the checker is built and both messages are taken before
    // English is restored, so later tests see English whatever these expectations find.
    setCurrentLanguage(Language::Chinese);
    const CfgChecker check = checker("M1");
    const std::string tooLong = check.checkLine("account.1.label = abcdef").message;
    const std::string twice = check.check("#!version:1.0.0.1\nzzz = 1\nzzz = 2\n").back().message;
    setCurrentLanguage(Language::English);
    EXPECT_EQ(tooLong, "account.1.label：值有 6 个字符，最多允许 5 个");
    EXPECT_EQ(twice, "zzz：配置项重复（首次出现在第 2 行）");
}

TEST_F(CfgCheckTest, ChoicesAndObjectsFollowTheModelsSupportLists) {
    // M9 belongs to no series, so no no_sup_devs list removes anything for it.
    const CfgChecker other = checker("M9");    // in no series: offered everything
    EXPECT_EQ(other.checkLine("account.1.enable = 2").message, "");
    EXPECT_EQ(other.checkLine("wallpaper.url = " + std::string(600, 'u')).message, "");    // maxlength 0: no limit
}

// A suggestion keeps the indexes the user typed (3 stays 3, 2 stays 2) and only corrects the
// misspelled segment; text near no offered key gives an empty list.
TEST_F(CfgCheckTest, SuggestionsAreTheNearestOfferedKeysWithTheKeysOwnIndexes) {
    const CfgChecker check = checker("M1");
    EXPECT_EQ(check.suggestions("account.3.user_nme"), std::vector<std::string>{"account.3.user_name"});
    EXPECT_EQ(check.suggestions("account.2.sip_sever.2.address"),
              std::vector<std::string>{"account.2.sip_server.2.address"});
    EXPECT_TRUE(check.suggestions("something.else.entirely").empty());
}

TEST_F(CfgCheckTest, AWholeFileReportsLineNumbersHeaderAndRepeatedKeys) {
    const CfgChecker check = checker("M1");
    const std::vector<CfgFinding> findings = check.check(
        "\xEF\xBB\xBF#!version:1.0.0.1\r\n"
        "## a comment\r\n"
        "\r\n"
        "account.1.label = a\r\n"
        "account.9.label = b\r\n"
        "account.1.label = c\r\n");
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].line, 5u);
    EXPECT_EQ(findings[0].message, "account.9.label: index 9 is beyond M1's range (1-4)");
    EXPECT_EQ(findings[1].line, 6u);
    EXPECT_EQ(findings[1].severity, FindingSeverity::Warning);
    EXPECT_EQ(findings[1].message, "account.1.label: key given twice (first on line 4)");

    const std::vector<CfgFinding> noHeader = check.check("account.1.label = a\n");
    ASSERT_EQ(noHeader.size(), 1u);
    EXPECT_EQ(noHeader[0].line, 1u);
    EXPECT_EQ(noHeader[0].message, "missing header \"#!version:1.0.0.1\"");

    // A header with another version text is only a warning.
    const std::vector<CfgFinding> otherVersion = check.check("#!version:2.0\naccount.1.label = a\n");
    ASSERT_EQ(otherVersion.size(), 1u);
    EXPECT_EQ(otherVersion[0].severity, FindingSeverity::Warning);

    const std::vector<CfgFinding> empty = check.check("");
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].line, 0u);
}

}    // namespace
}    // namespace ordalis
