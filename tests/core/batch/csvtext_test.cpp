/*
 * Tests the text helpers beneath CSV reading. Strict UTF-8 validation is checked both at once and
 * through a validator fed in pieces. GB18030 decoding to UTF-8 is checked, with each broken byte
 * sequence marked by U+FFFD. CsvRecordSplitter takes one line at a time and tells when a record is
 * complete, since a quoted field may span lines. joinCsvRecord and splitCsvRecord must give back
 * the same fields.
 */
#include "core/batch/csvtext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ordalis {
namespace {

using Fields = std::vector<std::string>;

// Strict means overlong forms, surrogates, code points above U+10FFFF and sequences cut short are
// all refused; an empty string is valid.
TEST(Utf8Validator, AcceptsStrictUtf8AndRefusesEverythingElse) {
    struct Case {
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain ascii, eight+ bytes long", true},
        {"\xE4\xB8\xAD\xE6\x96\x87", true},    // 中文
        {"\xF0\x9F\x98\x80", true},            // emoji
        {"\xD6\xD0\xCE\xC4", false},           // 中文 in GBK
        {"\xC0\xAF", false},                   // overlong
        {"\xED\xA0\x80", false},               // surrogate
        {"\xF4\x90\x80\x80", false},           // above U+10FFFF
        {"abc\xE4\xB8", false},                // cut short
        {"\x80", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.bytes;
}

// The validator keeps an unfinished sequence across feed() calls. finish() reports false while a
// sequence is still open, and feeding can go on after that call.
TEST(Utf8Validator, CharacterSplitAcrossPiecesStaysValid) {
    Utf8Validator validator;
    validator.feed("ab\xE4");
    validator.feed("\xB8");
    EXPECT_FALSE(validator.finish());    // still one byte short
    validator.feed("\xAD");
    EXPECT_TRUE(validator.finish());
}

// Each byte sequence that cannot be decoded becomes the UTF-8 form of U+FFFD, and the bytes after
// it decode as usual.
TEST(Gb18030Decoder, DecodesChineseAndMarksBrokenBytes) {
    EXPECT_EQ(decodeGb18030("\xD5\xC5\xC8\xFD,1"), "\xE5\xBC\xA0\xE4\xB8\x89,1");    // 张三
    EXPECT_EQ(decodeGb18030("ok"), "ok");
    // A lone lead byte at the end and a byte no character starts with.
    EXPECT_EQ(decodeGb18030("a\xD5"), "a\xEF\xBF\xBD");
    EXPECT_EQ(decodeGb18030("\xFF"
                            "b"),
              "\xEF\xBF\xBD"
              "b");
    // Four-byte GB18030 (U+00E4, ä) comes through as well.
    EXPECT_EQ(decodeGb18030("\x81\x30\x8A\x31"), "\xC3\xA4");
}

// addLine replaces the whole field list, so none of the six "stale" entries survive. Unquoted
// fields are kept with their blanks, because trimming happens in the table reader and not here.
// Blanks around a quoted field are dropped, and text after a closing quote is appended, so
// "\"a\"b" gives "ab". An empty line is one empty field.
TEST(CsvRecordSplitter, SplitsLinesTheWayEachFieldIsWritten) {
    struct Case {
        std::string line;
        Fields fields;
    };
    const Case cases[] = {
        {"", {""}},
        {"a,b,c", {"a", "b", "c"}},
        {"a,,c,", {"a", "", "c", ""}},
        {" a , b ", {" a ", " b "}},    // unquoted fields stand as they are
        {"\"Smith, John\",2001", {"Smith, John", "2001"}},
        {"x,\"say \"\"hi\"\"\",y", {"x", "say \"hi\"", "y"}},
        {"  \"quoted\"  ,next", {"quoted", "next"}},    // blanks around quotes dropped
        {"ab\"c,d\"", {"ab\"c", "d\""}},                // quotes inside a field are text
        {"\"a\"b,c", {"ab", "c"}},
        {"\"\",x", {"", "x"}},
        {"\"whole line\"", {"whole line"}},
    };
    for (const auto& c : cases) {
        CsvRecordSplitter splitter;
        Fields fields{"stale", "stale", "stale", "stale", "stale", "stale"};
        EXPECT_TRUE(splitter.addLine(c.line, fields)) << c.line;
        EXPECT_EQ(fields, c.fields) << c.line;
    }
}

// addLine returns false while a quoted field is still open. Each line break inside the field
// becomes "\n", so the empty second line adds a second "\n". wasQuoted reports for each field
// index whether that field was written in quotes.
TEST(CsvRecordSplitter, QuotedFieldRunsOverLines) {
    CsvRecordSplitter splitter;
    Fields fields;
    EXPECT_FALSE(splitter.addLine("001122334455,\"first line", fields));
    EXPECT_TRUE(splitter.insideQuotes());
    EXPECT_FALSE(splitter.addLine("", fields));
    EXPECT_TRUE(splitter.addLine("third\",end", fields));
    EXPECT_EQ(fields, (Fields{"001122334455", "first line\n\nthird", "end"}));
    EXPECT_FALSE(splitter.wasQuoted(0));
    EXPECT_TRUE(splitter.wasQuoted(1));
    EXPECT_FALSE(splitter.wasQuoted(2));
}

// Only fields with a comma, a quote or a line break are quoted, with inner quotes doubled; empty
// fields stay empty and unquoted.
TEST(CsvFields, JoinQuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(joinCsvRecord({"001122334455", "Smith, John", "say \"hi\"", "two\r\nlines", "plain text"}),
              "001122334455,\"Smith, John\",\"say \"\"hi\"\"\",\"two\r\nlines\",plain text");
    EXPECT_EQ(joinCsvRecord({"a", "", "b"}), "a,,b");
}

TEST(CsvFields, JoinedRecordSplitsBackToTheSameFields) {
    const std::vector<Fields> records = {
        {"001122334455", "Smith, John", "pa,ss\"word\"", ""},
        {"\"", ",", "\n", " lead and trail "},
        {"\xE5\xBC\xA0\xE4\xB8\x89", "x"},
    };
    // The records cover a lone quote, a lone comma, a line break, leading and trailing blanks and
    // multi-byte UTF-8, all of which must come back unchanged.
    for (const auto& record : records) EXPECT_EQ(splitCsvRecord(joinCsvRecord(record)), record);
}

TEST(CsvFields, UnclosedQuoteSplitsThePlainWay) {
    // On a single line, a quote that never closes makes the whole line split at every comma and
    // keeps the quote as text.
    EXPECT_EQ(splitCsvRecord("001122334455,\"open,end"), (Fields{"001122334455", "\"open", "end"}));
}

}    // namespace
}    // namespace ordalis
