/*
 * Checks the program's translation layer. translate looks up whole English texts,
 * case-sensitively, in the current process-wide language set by setCurrentLanguage. The fixed
 * table is consulted first, then the supplement. Texts without an entry, and every text in
 * English, come back unchanged. The language setting file holds four bytes. readLanguageFile falls
 * back to English when the file is missing, too short or unrecognised, and writeLanguageFile
 * reports failure with false.
 */
#include "core/base/language.h"

#include <gtest/gtest.h>

#include <set>

#include "core/base/languagetable.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

// Restores English after each test so the process-wide language never leaks.
class LanguageTest : public ::testing::Test {
protected:
    // Runs after every test, even one that fails, so later tests start in English.
    void TearDown() override { setCurrentLanguage(Language::English); }
};

TEST_F(LanguageTest, EnglishReturnsEveryTextUnchanged) {
    setCurrentLanguage(Language::English);
    EXPECT_EQ(translate("Save"), "Save");
    EXPECT_EQ(translate("Configured-"), "Configured-");
    EXPECT_EQ(translate(""), "");
}

TEST_F(LanguageTest, ChineseLooksUpWholeCaseSensitiveTexts) {
    setCurrentLanguage(Language::Chinese);
    // Each pair is an English input and the expected output, including texts with line breaks,
    // punctuation and a dash.
    const std::pair<const char*, const char*> cases[] = {
        {"Save", "保存"},
        {"save", "save"},            // case matters
        {"Private Hold", "保持"},    // the first of two equal English texts wins
        {"Convert Break!", "转换失败！"},
        {"Configured-", "已配置-"},
        {"Do you want to save your change?", "您需要保存变更吗？"},
        {"The Csv/Excel File Is Not Exist!\nPlease Check!", "CSV/Excel文件不存在！\n请检查！"},
        {"Click to configure – Hold", "点击配置 – 保持"},
        {"T46-Damson", "T46-Damson"},    // no entry: unchanged
        {"", ""},
    };
    for (const auto& [english, expected] : cases) EXPECT_EQ(translate(english), expected) << english;
}

TEST_F(LanguageTest, TableHasEveryRowTranslated) {
    const auto table = translationTable();
    // Any row added or removed changes this count.
    ASSERT_EQ(table.size(), 203u);
    for (const auto& pair : table) {
        EXPECT_FALSE(pair.english.empty());
        EXPECT_FALSE(pair.chinese.empty()) << pair.english;
    }
    // Table indexes are zero-based, one less than the row numbers in the comments.
    EXPECT_EQ(table[19].chinese, "话机配置");     // row 20
    EXPECT_EQ(table[177].chinese, "私有保持");    // row 178, never found by translate
}

TEST_F(LanguageTest, ProgramMessagesBesideTheFixedTable) {
    setCurrentLanguage(Language::Chinese);
    EXPECT_EQ(translate("An FTP upload is still running. Please wait until it has finished."),
              "FTP上传仍在进行中，请等待上传完成。");
    EXPECT_EQ(translate("The FTP settings could not be saved in "), "无法将FTP设置保存到");
    // An extra text whose English repeated a fixed-table entry would never be reached, because the
    // fixed table is searched first.
    for (const auto& extra : supplementTable()) {
        EXPECT_FALSE(extra.chinese.empty()) << extra.english;
        for (const auto& fixed : translationTable())
            EXPECT_NE(extra.english, fixed.english) << "hidden by the fixed table";
    }
}

TEST_F(LanguageTest, LanguageFileValues) {
    test::TempFolder folder;
    const auto file = folder / "Language.ini";
    // Only the first four bytes are compared. Two exact values are recognised, and a short file or
    // any other value reads as English.
    const std::pair<std::string, Language> cases[] = {
        {std::string("\x04\x00\x00\x00", 4), Language::Chinese},
        {std::string("\x09\x00\x00\x00", 4), Language::English},
        {std::string("\x00\x00\x00\x00", 4), Language::English},
        {std::string("\x04\x00", 2), Language::English},    // short file
        {std::string("\x04\x00\x00\x01", 4), Language::English},
        {std::string("\x04\x00\x00\x00garbage", 11), Language::Chinese},    // only 4 bytes count
    };
    for (const auto& [bytes, expected] : cases) {
        test::writeFile(file, bytes);
        EXPECT_EQ(readLanguageFile(file), expected);
    }
    // A missing file reads as English.
    EXPECT_EQ(readLanguageFile(folder / "missing.ini"), Language::English);
}

TEST_F(LanguageTest, WritingSwitchesBetweenTheTwoLanguages) {
    test::TempFolder folder;
    const auto file = folder / "Language.ini";
    // otherLanguage(English) gives Chinese, so one write switches the file to the Chinese bytes
    // checked at 741.
    ASSERT_TRUE(writeLanguageFile(otherLanguage(Language::English), file));
    EXPECT_EQ(test::readFile(file), std::string("\x04\x00\x00\x00", 4));
    EXPECT_EQ(readLanguageFile(file), Language::Chinese);
    ASSERT_TRUE(writeLanguageFile(otherLanguage(Language::Chinese), file));
    EXPECT_EQ(test::readFile(file), std::string("\x09\x00\x00\x00", 4));
    // Writing into a folder that does not exist returns false instead of creating it.
    EXPECT_FALSE(writeLanguageFile(Language::Chinese, folder / "no" / "such" / "Language.ini"));
}

}    // namespace
}    // namespace ordalis
