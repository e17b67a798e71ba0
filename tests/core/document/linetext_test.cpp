/*
 * Tests the line text helpers: trimText trims white space in place, and lineKey and lineValue
 * split a "key = value" line at its first "=". lineMatches decides whether a line matches a key in
 * one of three Match forms. Each case checks an exact result on small strings, covering spacing
 * variants, lines without "=", and empty keys.
 */
#include "core/document/linetext.h"

#include <gtest/gtest.h>

namespace ordalis {
namespace {

TEST(TrimText, RemovesEveryKindOfWhiteSpaceAtBothEndsOnly) {
    // All six standard white space characters appear at both ends, while the spaces inside the
    // line must stay.
    std::string text = " \t\r\n\v\fkey = a b \t\r\n\v\f";
    trimText(text);
    EXPECT_EQ(text, "key = a b");
    // A line of white space only trims down to an empty string.
    std::string blank = " \t\n";
    trimText(blank);
    EXPECT_EQ(blank, "");
    std::string kept = "x";
    trimText(kept);
    EXPECT_EQ(kept, "x");
}

TEST(LineKey, IsTheTrimmedTextBeforeTheFirstEquals) {
    EXPECT_EQ(lineKey("account.1.label = x"), "account.1.label");
    EXPECT_EQ(lineKey("account.1.label=x"), "account.1.label");
    // Only the first "=" splits the line, so "a=b" belongs to the value, and the leading space and
    // tab are trimmed from the key.
    EXPECT_EQ(lineKey("  account.1.label\t= a=b"), "account.1.label");
    // Without any "=" the whole trimmed line is the key.
    EXPECT_EQ(lineKey("no_equals_here "), "no_equals_here");
    EXPECT_EQ(lineKey(" = value"), "");
    // The value keeps its own "=" and loses only the trailing space.
    EXPECT_EQ(lineValue("url = http://h/p?a=b "), "http://h/p?a=b");
    // The value is empty both when nothing follows "=" and when there is no "=".
    EXPECT_EQ(lineValue("key ="), "");
    EXPECT_EQ(lineValue("key"), "");
}

// One row of the table: a line, the key searched for, the match form and the expected answer.
struct MatchCase {
    const char* line;
    const char* key;
    Match match;
    bool expected;
};

TEST(LineMatches, KeyPrefixAndTextForms) {
    const MatchCase cases[] = {
        // A key names exactly one key, however the line is spaced.
        {"account.1.label = x", "account.1.label", Match::Key, true},
        {"account.1.label=x", "account.1.label", Match::Key, true},
        {"account.10.label = x", "account.1.label", Match::Key, false},
        {"account.1.label_x = x", "account.1.label", Match::Key, false},
        {"other.key = account.1.label", "account.1.label", Match::Key, false},
        {"account.1.label = x", "", Match::Key, false},
        // A prefix takes the key itself and everything under it, not account.10.
        {"account.1.label = x", "account.1", Match::Prefix, true},
        {"account.1 = x", "account.1", Match::Prefix, true},
        {"account.10.label = x", "account.1", Match::Prefix, false},
        {"account.1x.label = x", "account.1", Match::Prefix, false},
        {"linekey.3.type=15", "linekey.3", Match::Prefix, true},
        {"memo = linekey.3.type", "linekey.3", Match::Prefix, false},
        {"account.1.label = x", "account.1.", Match::Prefix, true},
        {"account.1.label = x", "", Match::Prefix, false},
        // Plain text search: anywhere in the line, an empty text everywhere.
        {"account.10.label = x", "account.1", Match::Text, true},
        {"memo = linekey.3.type", "linekey.3", Match::Text, true},
        {"account.1.label = x", "", Match::Text, true},
        {"account.1.label = x", "Account", Match::Text, false},
    };
    for (const auto& c : cases) {
        // The failure message prints the match form as its integer value.
        EXPECT_EQ(lineMatches(c.line, c.key, c.match), c.expected)
            << "line '" << c.line << "' key '" << c.key << "' form " << static_cast<int>(c.match);
    }
}

}    // namespace
}    // namespace ordalis
