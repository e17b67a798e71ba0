// The input rules of a conversion run that the page and ordalis-cli share.
#include <gtest/gtest.h>

#include <string>

#include "core/base/language.h"
#include "core/batch/macinput.h"

namespace ordalis {
namespace {

// The English messages; checkConversionKey returns them in the current language, so these match
// only while English is set.
constexpr char kKeyCharacters[] = "Key characters must be :0 ~ 9, A ~ Z, a ~ z";
constexpr char kKeyLength[] = "Please enter 16 characters for the password!";

// An empty key is accepted; any other key must be exactly 16 ASCII letters or digits. The
// characters are checked before the length, so "a b" reports characters, and the two bytes of "ä"
// fail the character check too.
TEST(MacInput, ConversionKeyIsEmptyOrSixteenLettersAndDigits) {
    struct Case {
        std::string key, message;
    };
    const Case cases[] = {
        {"", ""},
        {"Abcdefgh12345678", ""},
        {"Abcdefgh1234567", kKeyLength},
        {"Abcdefgh123456789", kKeyLength},
        // The characters are checked first, whatever the length.
        {"Abcdefgh-2345678", kKeyCharacters},
        {"a b", kKeyCharacters},
        {"\xC3\xA4", kKeyCharacters},
    };
    for (const auto& c : cases) EXPECT_EQ(checkConversionKey(c.key), c.message) << c.key;

    // Every character but ASCII letters and digits is removed, including both bytes of "ä". The
    // result is true only when something was removed, so a second call returns false.
    std::string key = "ab-c d_9\xC3\xA4";
    EXPECT_TRUE(removeNonKeyCharacters(key));
    EXPECT_EQ(key, "abcd9");
    EXPECT_FALSE(removeNonKeyCharacters(key));
    // 'G', ':' and '-' are dropped, leaving "00a0bcc"; letter case is kept.
    std::string mac = "00aG:0b-cc";
    EXPECT_TRUE(removeNonHexDigits(mac));
    EXPECT_EQ(mac, "00a0bcc");
}

// The message follows the global language, so the test switches to Chinese and back to English at
// its end.
TEST(MacInput, KeyMessagesInChinese) {
    setCurrentLanguage(Language::Chinese);
    EXPECT_EQ(checkConversionKey("short"), translate(kKeyLength));
    EXPECT_NE(checkConversionKey("short"), kKeyLength);
    setCurrentLanguage(Language::English);
}

// The characters are checked first, so "00aa00bbcc0g" reports characters although its length is
// right. A length message quotes the text, even when the text is empty.
TEST(MacInput, MacTextCharactersThenLength) {
    EXPECT_EQ(checkMacText("00aa00BBcc01"), "");
    EXPECT_EQ(checkMacText("00aa00bbcc0g"), kMacCharactersMessage);
    EXPECT_EQ(checkMacText("00aa00bbcc1"), "\"00aa00bbcc1\" is not 12 characters long");
    EXPECT_EQ(checkMacText(""), "\"\" is not 12 characters long");
}

// A range is written "FIRST-LAST". Blanks around each end are trimmed and case is kept, and the
// ends may descend. Each end is checked like a single MAC text, and both ends must share their
// first six characters. problem is empty exactly when a range is returned.
TEST(MacInput, RangeTextGivesTwoMacsOfOneSeries) {
    struct Case {
        std::string text, first, last, problem;
    };
    const Case cases[] = {
        {"00aa00bbcc03-00aa00bbcc01", "00aa00bbcc03", "00aa00bbcc01", ""},
        {" 00AA00bbcc01 - 00aa00bbcc0a ", "00AA00bbcc01", "00aa00bbcc0a", ""},
        {"00aa00bbcc01", "", "", "give the range as FIRST-LAST"},
        {"00aa00bbcc0g-00aa00bbcc01", "", "", kMacCharactersMessage},
        {"00aa00bbcc01-00aa00bbcc1", "", "", "\"00aa00bbcc1\" is not 12 characters long"},
        {"00aa00bbcc01-00ab00bbcc01", "", "", "Both ends of the range must share their first six characters."},
    };
    for (const auto& c : cases) {
        const ParsedRange parsed = parseRange(c.text);
        EXPECT_EQ(parsed.problem, c.problem) << c.text;
        EXPECT_EQ(parsed.range.has_value(), c.problem.empty()) << c.text;
        if (parsed.range) {
            EXPECT_EQ(parsed.range->first, c.first);
            EXPECT_EQ(parsed.range->last, c.last);
        }
    }
}

TEST(MacInput, SequenceCountAndMembership) {
    struct Case {
        std::string from, to;
        std::size_t count;
    };
    // The count includes both ends, so 01 to 0a is 10 in either order, and case is ignored. Ends
    // from different series or of the wrong length give 0. The widest series, 000000 to ffffff in
    // the last six characters, gives 0x1000000.
    const Case cases[] = {
        {"00aa00bbcc01", "00aa00bbcc0a", 10},        {"00aa00bbcc0a", "00aa00bbcc01", 10},
        {"00AA00bbcc01", "00aa00BBCC01", 1},    // the series ignores case
        {"00aa00bbcc01", "00ab00bbcc01", 0},    // another series
        {"00aa00bbcc01", "00aa00bbcc0", 0},          {"", "", 0},
        {"00aa00000000", "00aa00ffffff", 0x1000000},
    };
    for (const auto& c : cases) EXPECT_EQ(sequenceCount(c.from, c.to), c.count) << c.from << " " << c.to;

    // inSequence accepts ends in either order and compares case-insensitively, and both ends are
    // members.
    EXPECT_TRUE(inSequence("00aa00bbcc0a", "00aa00bbcc01", "00AA00BBCC05"));
    EXPECT_TRUE(inSequence("00aa00bbcc01", "00aa00bbcc0a", "00aa00bbcc0a"));
    EXPECT_FALSE(inSequence("00aa00bbcc01", "00aa00bbcc0a", "00aa00bbcc0b"));
    EXPECT_FALSE(inSequence("00aa00bbcc01", "00aa00bbcc0a", "00ab00bbcc05"));
    // No sequence at all (one end missing): no MAC belongs to it.
    EXPECT_FALSE(inSequence("00aa00bbcc01", "", "00aa00bbcc01"));
    EXPECT_FALSE(inSequence("00aa00bbcc01", "00ab00bbcc0a", "00aa00bbcc01"));
}

// Leading blanks are skipped and the next twelve characters are taken as the MAC. A line with
// fewer than twelve gives TooShort and no MAC. Twelve characters that are not all hex digits give
// NotAMac, but those twelve characters are still returned, so "00:aa:00:bb:" can be shown.
TEST(MacInput, ListingLinesTakeTheirFirstTwelveCharacters) {
    struct Case {
        std::string line;
        ListingLine kind;
        std::string mac;
    };
    const Case cases[] = {
        {"00aa00bbcc01", ListingLine::Mac, "00aa00bbcc01"},
        {"  00AA00BBCC20 desk in hall\r", ListingLine::Mac, "00AA00BBCC20"},
        {"00aa00bbcc1", ListingLine::TooShort, ""},
        {"", ListingLine::TooShort, ""},
        {"00aa00bbcc0g", ListingLine::NotAMac, "00aa00bbcc0g"},
        {"00:aa:00:bb:cc:01", ListingLine::NotAMac, "00:aa:00:bb:"},
    };
    for (const auto& c : cases) {
        std::string mac;
        EXPECT_EQ(readListingLine(c.line, mac), c.kind) << c.line;
        EXPECT_EQ(mac, c.mac) << c.line;
    }
}

}    // namespace
}    // namespace ordalis
