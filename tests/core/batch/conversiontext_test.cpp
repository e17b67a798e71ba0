/*
 * Unit tests of the conversion text helpers, plus engine calls for the template preview and for
 * loading and clearing an imported MAC list.
 */
#include <gtest/gtest.h>

#include "conversionfixture.h"
#include "core/batch/conversiontext.h"

namespace ordalis::test {
namespace {

TEST(ConversionText, HexValueCountsHexDigitsOnly) {
    // Each hex digit shifts the total by one hex place and adds its value.
    EXPECT_EQ(HexValue("00bbcc"), 0xbbccu);
    EXPECT_EQ(HexValue("FFffFF"), 0xffffffu);
    EXPECT_EQ(HexValue(""), 0u);
    // A character that is not a hex digit adds 0, so "g1" gives 0x01.
    EXPECT_EQ(HexValue("g1"), 0x01u);    // a non-digit only shifts
}

TEST(ConversionText, NormaliseColumnName) {
    // A trailing 1 or 2 picks that server. Any other number, including 0, 5 or -3, falls back to
    // server 1. A suffix that is not a number leaves the name unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"sip_server_host", "sip_server.1.address"},  {"sip_server_host1", "sip_server.1.address"},
        {"sip_server_host2", "sip_server.2.address"}, {"sip_server_host5", "sip_server.1.address"},
        {"sip_server_host0", "sip_server.1.address"}, {"sip_server_host-3", "sip_server.1.address"},
        {"sip_server_hostx", "sip_server_hostx"},     {"label", "label"},
        {"sip_server_port", "sip_server_port"},       {"", ""},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(NormaliseColumnName(name), expected) << name;
}

TEST(ConversionText, ReplaceAccountValue) {
    struct Case {
        std::string line, key, value;
        bool replaced;
        std::string after;
    };
    // The key is matched against the trimmed text before "=" without regard to case, and a
    // replaced line is rewritten in lower case with no spaces. A line with no "=" is not replaced
    // but comes back trimmed. A commented line and a longer key are left alone.
    const Case cases[] = {
        {"account.3.label = x", "account.3.label", "Desk", true, "account.3.label=Desk"},
        {"  Account.3.LABEL   =x ", "account.3.label", "", true, "account.3.label="},
        {"account.3.label = x", "ACCOUNT.3.label", "v", true, "account.3.label=v"},
        {"account.3.label_x = x", "account.3.label", "v", false, "account.3.label_x = x"},
        {" account.3.label ", "account.3.label", "v", false, "account.3.label"},
        {"# account.3.label = x", "account.3.label", "v", false, "# account.3.label = x"},
    };
    for (const auto& c : cases) {
        std::string line = c.line;
        EXPECT_EQ(ReplaceAccountValue(line, c.key, c.value), c.replaced) << c.line;
        EXPECT_EQ(line, c.after) << c.line;
    }
}

TEST_F(ConversionTest, TemplatePreviewLeavesOutCommentsAndLeadingEmptyLines) {
    // The preview drops the mark, leading blank lines, the version line and comment lines, and
    // trims each line, but keeps an empty line that sits between others.
    writeFile(templatePath, "\xEF\xBB\xBF\r\n   \n#!version:1.0.0.1\r\n  # note\n\taccount.1.label = x\t\n\nlast = 1");
    engine.LoadTemplatePreview(templatePath);
    EXPECT_EQ(engine.previewLines(), (std::vector<std::string>{"account.1.label = x", "", "last = 1"}));
    // When the template cannot be read, the preview is left empty.
    engine.LoadTemplatePreview(work / "missing.cfg");
    EXPECT_TRUE(engine.previewLines().empty());
}

TEST_F(ConversionTest, ImportRowsAreClearedAndCounted) {
    writeFile(work / "l.csv", "MAC,label\n00aa00bbccdd,a\n00aa00bbccde,b\n");
    // LoadMacFile returns 3, the header plus two data rows. ImportCount gives only the 2 data
    // rows, and the header comes back in lower case.
    EXPECT_EQ(engine.LoadMacFile(work / "l.csv"), 3);
    EXPECT_EQ(engine.ImportCount(), 2u);
    EXPECT_EQ(engine.importHeader(), (std::vector<std::string>{"mac", "label"}));
    engine.ClearImportRows();
    EXPECT_EQ(engine.ImportCount(), 0u);
    EXPECT_TRUE(ConversionEngine::IsMac("00AAbbCC0099"));
    EXPECT_FALSE(ConversionEngine::IsMac("00AAbbCC009"));
}

}    // namespace
}    // namespace ordalis::test
