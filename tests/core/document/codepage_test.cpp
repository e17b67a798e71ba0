#include "core/document/codepage.h"

#include <gtest/gtest.h>

namespace ordalis {
namespace {

const std::string kUtf8 = "\xE4\xB8\xAD\xE6\x96\x87 abc";    // 中文 abc
const std::string kGbk = "\xD6\xD0\xCE\xC4 abc";

TEST(ConvertCodePage, ConvertsBetweenGbkAndUtf8BothWays) {
    EXPECT_EQ(convertCodePage(kGbk, true), kUtf8);
    EXPECT_EQ(convertCodePage(kUtf8, false), kGbk);
    EXPECT_EQ(convertCodePage(convertCodePage(kUtf8, false), true), kUtf8);
    EXPECT_EQ(convertCodePage("", true), "");
    EXPECT_EQ(convertCodePage("plain ascii", false), "plain ascii");
}

TEST(ConvertCodePage, UnconvertibleCharactersBecomeOneQuestionMarkEach) {
    // An emoji has no GBK form; a stray byte is not UTF-8; a cut GBK pair ends the text.
    EXPECT_EQ(convertCodePage("a\xF0\x9F\x98\x80"
                              "b",
                              false),
              "a?b");
    EXPECT_EQ(convertCodePage("a\xFF"
                              "b",
                              false),
              "a?b");
    EXPECT_EQ(convertCodePage("a\xD6", true), "a?");
    // Long text crosses the converter's buffer.
    std::string longText;
    for (int i = 0; i < 5000; ++i) longText += kUtf8;
    EXPECT_EQ(convertCodePage(convertCodePage(longText, false), true), longText);
}

}    // namespace
}    // namespace ordalis
