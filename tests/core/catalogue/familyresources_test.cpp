/*
 * Tests for the loaders that read a family's translator document and the CSV column model from
 * data files under a temporary program folder. loadFamilyTranslator uses a plain
 * autopTranslator_<family>.xml beside the .res for some families only; otherwise it reads the
 * .res. loadCsvModel chooses between CSVcfg.xml and CSVcfg.res in the same way. Each failure shows
 * "Invalid Xml File" through the queued interface, empties the target and leaves no temporary file
 * behind. SetUp points the program folder at the temporary home, and TearDown clears it again.
 */
#include "core/catalogue/familyresources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/programpaths.h"
#include "core/catalogue/csvcolumnconfig.h"
#include "core/catalogue/translatorconfig.h"
#include "core/cipher/cipherkeys.h"
#include "core/cipher/filecipher.h"
#include "support/queueduserinterface.h"
#include "support/startupdatafiles.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;

// A document with one object is enough, because the loaded object's name shows which file was
// actually read.
std::string translatorNamed(std::string_view objectName) {
    return "<autopTranslator><object name=\"" + std::string(objectName) + "\"/></autopTranslator>";
}

class FamilyResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { setProgramFolder(home.path()); }
    // Clearing the program folder keeps this fixture's temporary path from leaking into later
    // tests.
    void TearDown() override { setProgramFolder({}); }

    void place(std::string_view backslashPath, std::string_view content) {
        ASSERT_TRUE(test::placeDataFile(backslashPath, content));
    }

    // These are the temporary files a loader left under home. Every load, successful or not, must
    // leave none.
    std::vector<fs::path> leftovers() const { return test::temporaryLeftovers(home.path()); }

    std::string loadedObject() const { return test::firstObjectName(catalogue); }

    test::TempFolder home;
    test::QueuedUserInterface ui;
    TranslatorConfig catalogue;
    CsvColumnConfig columns;
};

TEST_F(FamilyResourcesTest, ChoosesThePlainDocumentOnlyForTheFamiliesThatHaveOne) {
    struct Case {
        const char* resource;
        const char* plain;    // written next to the .res when not null
        const char* expected;
    };
    const Case cases[] = {
        {"\\resource\\Config\\AlderNew.res", "\\resource\\Config\\autopTranslator_AlderNew.xml", "plain"},
        {"\\resource\\Config\\Damson.res", "\\resource\\Config\\autopTranslator_Damson.xml", "plain"},
        {"\\resource\\Config\\Birch.res", nullptr, "deciphered"},
        // Elder has no plain alternative, even when such a file exists.
        {"\\resource\\Config\\Elder.res", "\\resource\\Config\\autopTranslator_Elder.xml", "deciphered"},
        {"\\resource\\Config\\Elder-DECT.res", nullptr, "deciphered"},
        // The family table is compared case-sensitively.
        {"\\resource\\Config\\ALDERNEW.res", "\\resource\\Config\\autopTranslator_AlderNew.xml", "deciphered"},
    };
    for (const Case& c : cases) {
        // The .res and the plain file hold different object names, so the check below tells which
        // one was loaded.
        place(c.resource, translatorNamed("deciphered"));
        if (c.plain != nullptr) place(c.plain, translatorNamed("plain"));
        EXPECT_TRUE(loadFamilyTranslator(c.resource, ui, catalogue)) << c.resource;
        EXPECT_EQ(loadedObject(), c.expected) << c.resource;
        EXPECT_TRUE(leftovers().empty()) << c.resource;
        // The resource tree is removed between cases, so a plain file written for one family
        // cannot be picked up by the next.
        fs::remove_all(home / "resource");
    }
    // Successful loads show no message at all.
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(FamilyResourcesTest, APlainDocumentSparesTheResourceFile) {
    // No Cedar.res at all.
    place("\\resource\\Config\\autopTranslator_Cedar.xml", translatorNamed("plain"));
    // Cedar.res does not exist, so this success proves the plain document is read before the .res
    // is ever opened.
    EXPECT_TRUE(loadFamilyTranslator("\\resource\\Config\\Cedar.res", ui, catalogue));
    EXPECT_EQ(loadedObject(), "plain");
}

TEST_F(FamilyResourcesTest, FailuresSayInvalidXmlFileAndLeaveNoCopy) {
    place("\\resource\\Config\\Birch.res", "<autopTranslator><object name='cut'");
    place("\\resource\\Config\\Cedar.res", "<CSVconfig><object name='a'/></CSVconfig>");
    place("\\resource\\Config\\autopTranslator_AlderOld.xml", "<autopTranslator>");
    fs::create_directories(home / "resource/Config");
    // Damson.res is written directly rather than through place, which is why it fails as not
    // enciphered under the resource key.
    test::writeFile(home / "resource/Config/Damson.res", "plain text that was never enciphered, 1234567");
    // outside.res really exists, so the "\..\" case fails because the path leaves the program
    // folder, not because the file is missing.
    test::writeFile(home / "outside.res", "x");
    test::writeFile(home / "good.xml", translatorNamed("earlier"));

    const char* resources[] = {
        "\\resource\\Config\\Elder.res",       // missing
        "\\resource\\Config\\Birch.res",       // truncated document
        "\\resource\\Config\\Cedar.res",       // wrong root
        "\\resource\\Config\\AlderOld.res",    // broken plain document
        "\\resource\\Config\\Damson.res",      // not enciphered under the resource key
        "\\resource\\..\\outside.res",         // leaves the program folder
        "",
    };
    for (const char* resource : resources) {
        // The good document is reloaded before each case, so an empty catalogue afterwards shows
        // the failed load cleared the earlier content.
        ASSERT_TRUE(catalogue.LoadTranslator(home / "good.xml"));
        ui.shown.clear();
        EXPECT_FALSE(loadFamilyTranslator(resource, ui, catalogue)) << resource;
        EXPECT_TRUE(catalogue.objects().empty()) << resource;
        EXPECT_EQ(ui.texts(), std::vector<std::string>{"Invalid Xml File"}) << resource;
        EXPECT_TRUE(leftovers().empty()) << resource;
    }
}

TEST_F(FamilyResourcesTest, CsvModelFromThePlainDocumentOrTheResourceFile) {
    const std::string plain = R"(<CSVconfig><object name="plain"><item name="a"/></object></CSVconfig>)";
    const std::string enciphered = R"(<CSVconfig><object name="res"><item name="b"/></object></CSVconfig>)";
    place("\\resource\\Autop\\Config\\CSVcfg.res", enciphered);

    std::vector<std::string> titles;
    // No CSVcfg.xml exists yet, so the model comes from the .res and yields the title "b".
    EXPECT_TRUE(loadCsvModel(csvModelPlainPath(), ui, columns));
    EXPECT_TRUE(columns.CollectColumns("P1", titles));
    EXPECT_EQ(titles, std::vector<std::string>{"b"});
    EXPECT_TRUE(leftovers().empty());

    place("\\resource\\Autop\\Config\\CSVcfg.xml", plain);
    // Once the plain document exists, it takes precedence over the .res and yields "a".
    EXPECT_TRUE(loadCsvModel(csvModelPlainPath(), ui, columns));
    EXPECT_TRUE(columns.CollectColumns("P1", titles));
    EXPECT_EQ(titles, std::vector<std::string>{"a"});
    EXPECT_TRUE(ui.shown.empty());

    // A broken plain document is not replaced by the resource file.
    place("\\resource\\Autop\\Config\\CSVcfg.xml", "<CSVconfig>");
    // A broken CSVcfg.xml fails the load even though a good .res is present.
    EXPECT_FALSE(loadCsvModel(csvModelPlainPath(), ui, columns));
    EXPECT_TRUE(columns.objects().empty());
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Invalid Xml File"});
}

TEST_F(FamilyResourcesTest, CsvModelFailuresLeaveItEmpty) {
    const std::string good = R"(<CSVconfig><object name="o"><item name="a"/></object></CSVconfig>)";
    struct Case {
        const char* what;
        const char* resContent;    // null: no CSVcfg.res at all
    };
    const Case cases[] = {
        {"no file at all", nullptr},
        {"wrong root", "<autopTranslator><object name='o'/></autopTranslator>"},
        {"no object", "<CSVconfig/>"},
    };
    fs::create_directories(home / "elsewhere");
    // The good document lives outside the resource tree, so the remove_all in each case leaves it
    // in place for reloading.
    test::writeFile(home / "elsewhere/good.xml", good);
    for (const Case& c : cases) {
        fs::remove_all(home / "resource");
        if (c.resContent != nullptr) place("\\resource\\Autop\\Config\\CSVcfg.res", c.resContent);
        // The model is refilled before each attempt, so its emptiness afterwards comes from the
        // failed loadCsvModel.
        ASSERT_TRUE(columns.LoadCsvConfig(home / "elsewhere/good.xml"));
        ui.shown.clear();
        EXPECT_FALSE(loadCsvModel(csvModelPlainPath(), ui, columns)) << c.what;
        EXPECT_TRUE(columns.objects().empty()) << c.what;
        EXPECT_EQ(ui.texts(), std::vector<std::string>{"Invalid Xml File"}) << c.what;
        EXPECT_TRUE(leftovers().empty()) << c.what;
    }
}

}    // namespace
}    // namespace ordalis
