// Writing the generated document: file format, refusals, and never leaving a
// broken or half-written file behind.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "core/catalogue/translatorgenerator.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;

class WrittenDocument : public ::testing::Test {
protected:
    void SetUp() override {
        GeneratorHeader header;
        header.version = "2.0";
        header.dev = "Alder";
        header.series[0] = {"S1", "T20/T22"};
        generator.setHeader(header);
        // Both rows carry the placeholder X with range 1-6, so the range goes to account and the
        // items stay unranged. The rows' support texts differ, which gives account "CHECK".
        generator.setRows(
            {{.m7 = "account.X.label", .noSupDevs = {}, .widgetType = "edit", .range = "1-6", .cmdDisplay = {}},
             {.m7 = "account.X.enable",
              .noSupDevs = "N(T20)",
              .widgetType = "cmb",
              .range = "1-6",
              .cmdDisplay = "0:Off;1:On"}});
    }
    // Lists every entry in the temporary folder, so tests can check that a write leaves no other
    // file behind.
    std::vector<std::string> filesIn() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    test::TempFolder folder;
    TranslatorGenerator generator;
};

TEST_F(WrittenDocument, IsTabIndentedUtf8WithDeclarationAndNoBom) {
    GeneratedCounts counts;
    // The counts pointer is optional; when given, it is filled with the same object and item
    // counts as a build.
    ASSERT_TRUE(generator.WriteTranslatorDocument(folder / "ResCsv.xml", &counts));
    EXPECT_EQ(counts.objects, 1u);
    EXPECT_EQ(counts.items, 2u);
    // The exact bytes: an XML declaration naming utf-8, no byte-order mark, one tab per nesting
    // level, and self-closing elements written with a space before "/>". The series text is copied
    // as given, slashes and all.
    EXPECT_EQ(test::readFile(folder / "ResCsv.xml"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<autopTranslator version=\"2.0\" dev=\"Alder\">\n"
              "\t<series name=\"S1\">T20/T22</series>\n"
              "\t<object name=\"account\" range=\"1-6\" no_sup_devs=\"CHECK\">\n"
              "\t\t<item name=\"label\" type=\"edit\" range=\"\" default=\"\" tip=\"\" no_sup_devs=\"\">\n"
              "\t\t\t<edit maxlength=\"0\" range=\"\" regex=\"\" />\n"
              "\t\t</item>\n"
              "\t\t<item name=\"enable\" type=\"cmb\" range=\"\" default=\"\" tip=\"\" no_sup_devs=\"T20\">\n"
              "\t\t\t<cmb show=\"Off\" value=\"0\" no_sup_devs=\"\" />\n"
              "\t\t\t<cmb show=\"On\" value=\"1\" no_sup_devs=\"\" />\n"
              "\t\t</item>\n"
              "\t</object>\n"
              "</autopTranslator>\n");
    EXPECT_EQ(filesIn(), std::vector<std::string>{"ResCsv.xml"});
}

TEST_F(WrittenDocument, ReplacesAnEarlierFile) {
    // The old contents are deliberately non-empty, so a write that kept their tail would fail to
    // parse on reread.
    test::writeFile(folder / "ResCsv.xml", "old contents that are much longer than nothing at all");
    ASSERT_TRUE(generator.WriteTranslatorDocument(folder / "ResCsv.xml"));
    pugi::xml_document reread;
    ASSERT_TRUE(reread.load_file((folder / "ResCsv.xml").c_str()));
    EXPECT_TRUE(reread.child("autopTranslator").child("object"));
    EXPECT_EQ(filesIn(), std::vector<std::string>{"ResCsv.xml"});
}

TEST_F(WrittenDocument, RefusalsKeepTheEarlierFile) {
    const std::string earlier = "<autopTranslator><object name=\"kept\"/></autopTranslator>";
    test::writeFile(folder / "ResCsv.xml", earlier);

    // An empty path is refused before anything is written.
    EXPECT_FALSE(generator.WriteTranslatorDocument({}));

    TranslatorGenerator noRows;
    // A generator that was never given rows refuses to write.
    EXPECT_FALSE(noRows.WriteTranslatorDocument(folder / "ResCsv.xml"));

    // Rows that all lack a "." would give a document without objects.
    TranslatorGenerator keyless;
    keyless.setRows({{.m7 = "nodot", .noSupDevs = {}, .widgetType = {}, .range = {}, .cmdDisplay = {}}});
    GeneratedCounts counts;
    // Counts are still filled when the write is refused, which shows the skipped row.
    EXPECT_FALSE(keyless.WriteTranslatorDocument(folder / "ResCsv.xml", &counts));
    EXPECT_EQ(counts.skippedRows, 1u);

    // None of these refusals may change the existing file.
    EXPECT_EQ(test::readFile(folder / "ResCsv.xml"), earlier);

    // Unwritable targets: a folder, a path below a missing folder.
    fs::create_directory(folder / "adir");
    // The target is a folder, which must be left in place.
    EXPECT_FALSE(generator.WriteTranslatorDocument(folder / "adir"));
    // The parent folder does not exist and must not be created.
    EXPECT_FALSE(generator.WriteTranslatorDocument(folder / "missing" / "ResCsv.xml"));
    EXPECT_TRUE(fs::is_directory(folder / "adir"));
    // Only ResCsv.xml and adir remain, so the failed writes left no temporary files.
    EXPECT_EQ(filesIn().size(), 2u);
}

TEST_F(WrittenDocument, MarkupCharactersSurviveTheFile) {
    // XML markup characters, a CDATA terminator and multi-byte UTF-8 text must be escaped in the
    // file and read back unchanged.
    const std::string hostile = "<a & \"b\" 'c'> ]]> \xE4\xB8\xAD\xE6\x96\x87";
    generator.setRows({{.m7 = "o.h",
                        .noSupDevs = "N(" + hostile + ")",
                        .widgetType = "cmb",
                        .range = {},
                        .cmdDisplay = hostile + ";7:" + hostile}});
    ASSERT_TRUE(generator.WriteTranslatorDocument(folder / "ResCsv.xml"));
    pugi::xml_document reread;
    ASSERT_TRUE(reread.load_file((folder / "ResCsv.xml").c_str()));
    const pugi::xml_node item = reread.child("autopTranslator").child("object").child("item");
    EXPECT_EQ(std::string(item.attribute("no_sup_devs").value()), hostile);
    EXPECT_EQ(std::string(item.child("cmb").attribute("show").value()), hostile);
    EXPECT_EQ(std::string(item.child("cmb").next_sibling().attribute("show").value()), hostile);
    EXPECT_STREQ(item.child("cmb").next_sibling().attribute("value").value(), "7");
}

TEST(TranslatorGeneratorRun, StartUpStepsProduceTheFileFromTableAndHeader) {
    test::TempFolder folder;
    // The header lists phone types P1/P2/P3; the table has one list row whose choices have no
    // numbers.
    test::writeFile(folder / "GenerateRes.cfg", "[autopTranslator]\nversion=3\ndev=Birch\nphonetype=P1/P2/P3\n");
    test::writeFile(folder / "Res.csv",
                    "M7,no_sup_devs,range,WidgetType,CmdDisplay\n"
                    "lang.gui,Y(P1/P3),,cmb,English;Chinese\n");
    TranslatorGenerator generator;
    generator.LoadGeneratorHeader(folder / "GenerateRes.cfg");
    ASSERT_TRUE(generator.LoadParameterTable(folder / "Res.csv"));
    ASSERT_TRUE(generator.WriteTranslatorDocument(folder / "ResCsv.xml"));

    pugi::xml_document written;
    ASSERT_TRUE(written.load_file((folder / "ResCsv.xml").c_str()));
    const pugi::xml_node root = written.child("autopTranslator");
    EXPECT_STREQ(root.attribute("dev").value(), "Birch");
    // "Y(P1/P3)" leaves only P2 unsupported. With a single item, the object takes the same text.
    EXPECT_STREQ(root.child("object").attribute("no_sup_devs").value(), "P2");
    // "Chinese" is the second positional choice, so its value is 1.
    EXPECT_STREQ(root.child("object").child("item").child("cmb").next_sibling().attribute("value").value(), "1");
}

}    // namespace
}    // namespace ordalis
