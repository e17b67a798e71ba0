/*
 * Tests ModelResourceSet start-up and device switching against a copy of the fixture program
 * folder. SetUp copies the fixture home, points program paths at it and writes the .res files.
 * Each test then drives set.start or startQuietly, followed by switchDevice,
 * resetDocumentResources, menuState or the combo-entry builders. The set fills the four catalogues
 * passed to it at construction, and the tests read the results back through those same objects,
 * through the StartupReport and through the queued user interface's messages. Models are named by
 * their index in the fixture's list, and several tests check that no temporary files remain in the
 * home folder afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/language.h"
#include "core/base/programpaths.h"
#include "core/catalogue/csvcolumnconfig.h"
#include "core/catalogue/parameterpage.h"
#include "core/catalogue/phonedatacatalog.h"
#include "core/catalogue/translatorconfig.h"
#include "core/catalogue/translatorgenerator.h"
#include "core/cipher/cipherkeys.h"
#include "core/cipher/filecipher.h"
#include "core/shell/resourceset.h"
#include "support/queueduserinterface.h"
#include "support/startupdatafiles.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;

// Compared exactly with the question asked before a switch that changes family.
constexpr const char* kSwitchQuestion =
    "Some of configurations  you have created may not work on this new phone model. Are you sure to switch the "
    "model?";

// Indexes of the fixture's model list.
constexpr int kA10 = 0;    // AlderNew, picture and layout
constexpr int kA12 = 1;    // AlderNew, layout only; the default device
constexpr int kE30 = 2;    // Elder, picture only

// A minimal translator document whose only object is named objectName, so firstObject() shows
// which file was loaded.
std::string translatorNamed(std::string_view objectName) {
    return "<autopTranslator><object name=\"" + std::string(objectName) +
           "\"><item name=\"i\"/></object></autopTranslator>";
}

// A throwaway program folder holding a copy of the fixture data set, plus the
// .res files every family needs, enciphered here under the resource key.
class ResourceSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ORDALIS_SOURCE_DIR points at the source tree, so every test starts from the same copied
        // fixture data.
        fs::copy(fs::path(ORDALIS_SOURCE_DIR) / "tests/fixtures/startup/home", home.path(),
                 fs::copy_options::recursive);
        setProgramFolder(home.path());
        place("\\resource\\Config\\Elder.res", translatorNamed("elder"));
        // Never read while the plain AlderNew document exists.
        place("\\resource\\Config\\AlderNew.res", translatorNamed("alder-res"));
        // Elder has no plain alternative: this file must be ignored.
        place("\\resource\\Config\\autopTranslator_Elder.xml", translatorNamed("elder-plain"));
    }
    // The language is reset as well, because some tests switch it to Chinese.
    void TearDown() override {
        setProgramFolder({});
        setCurrentLanguage(Language::English);
    }

    void place(std::string_view backslashPath, std::string_view content) {
        ASSERT_TRUE(test::placeDataFile(backslashPath, content));
    }

    std::vector<fs::path> temporaryLeftovers() const { return test::temporaryLeftovers(home.path()); }

    std::string firstObject() const { return test::firstObjectName(translator); }

    // Passes an empty refreshResources. A plain set.start() instead tries the resource server from
    // FtpInfo.cfg, as the last test shows.
    StartupReport startQuietly() { return set.start(StartupOptions{.refreshResources = {}}); }

    fs::path imageFolder(std::string_view device) const { return home / "resource/Autop/Image" / device; }

    test::TempFolder home;
    test::QueuedUserInterface ui;
    PhoneDataCatalog phoneData;
    TranslatorConfig translator;
    CsvColumnConfig csvColumns;
    TranslatorGenerator generator;
    // Built last, after the catalogues whose addresses it is given, because members are
    // initialised in declaration order.
    ModelResourceSet set{ui, {&phoneData, &translator, &csvColumns, &generator}};
};

TEST_F(ResourceSetTest, StartupLoadsTheWholeSetInOrder) {
    bool refreshedBeforeCatalogue = false;
    StartupOptions options;
    // Records whether the device list is still empty when the refresh runs, which shows that the
    // refresh comes before the catalogue loads.
    options.refreshResources = [&] {
        refreshedBeforeCatalogue = phoneData.devices().empty();
        return RefreshReport{};
    };
    const StartupReport report = set.start(options);

    EXPECT_TRUE(refreshedBeforeCatalogue);
    EXPECT_EQ(report.programFolder, home.path());
    EXPECT_TRUE(report.catalogueLoaded);
    EXPECT_EQ(set.modelNames(), (std::vector<std::string>{"NV-A10", "NV-A12", "NV-E30"}));
    // NV-A12 is chosen because the fixture's PhoneConfig.xml names it as defaultDev.
    EXPECT_EQ(set.selectedIndex(), kA12);
    EXPECT_EQ(set.modelIndex(), kA12);
    EXPECT_EQ(set.currentDevice(), "NV-A12");

    // The plain AlderNew document wins over AlderNew.res.
    EXPECT_EQ(set.familyResource(), "\\resource\\Config\\AlderNew.res");
    EXPECT_TRUE(report.translatorLoaded);
    EXPECT_EQ(firstObject(), "network");

    // NV-A12 has a layout but no picture.
    EXPECT_TRUE(report.device.found);
    EXPECT_TRUE(report.device.picture.empty());
    EXPECT_TRUE(fs::equivalent(report.device.hotSpotFolder, imageFolder("A12")));

    EXPECT_TRUE(report.csvModelLoaded);
    EXPECT_FALSE(csvColumns.objects().empty());

    EXPECT_TRUE(report.generatorWritten);
    // The generated ResCsv.xml is read back with a second TranslatorConfig, to check its objects
    // and its version.
    EXPECT_EQ(generator.header().version, "2.0.0.1");
    TranslatorConfig generated;
    ASSERT_TRUE(generated.LoadTranslator(home / "resource/Config/ResCsv.xml"));
    ASSERT_NE(generated.FindObject("account"), nullptr);
    EXPECT_EQ(generated.version(), "2.0.0.1");

    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(temporaryLeftovers().empty());
}

TEST_F(ResourceSetTest, BrokenCatalogueIsReportedAndStartupGoesOn) {
    // Truncated XML makes the catalogue fail to load.
    place("\\resource\\Autop\\Image\\PhoneConfig.xml", "<phoneconfig defaultDev=\"NV-A10\"><item dev=");
    const StartupReport report = startQuietly();

    EXPECT_FALSE(report.catalogueLoaded);
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Init Phone Config Data Fail!"});
    EXPECT_TRUE(set.modelNames().empty());
    EXPECT_EQ(set.selectedIndex(), -1);
    EXPECT_EQ(set.currentDevice(), "");
    // No device: no translator is tried, so no second message.
    EXPECT_FALSE(report.device.found);
    EXPECT_FALSE(report.translatorLoaded);
    EXPECT_EQ(set.familyResource(), "");
    // The rest of start-up still ran.
    EXPECT_TRUE(report.csvModelLoaded);
    EXPECT_TRUE(report.generatorWritten);
    // Even without a translator the object list keeps its leading "Option" entry.
    EXPECT_EQ(set.objectComboEntries(), std::vector<std::string>{"Option"});
    const MenuState menus = set.menuState(false);
    EXPECT_TRUE(menus.documentCommands);
    // Document commands stay on, but every menu that depends on the device is off when no device
    // is selected.
    EXPECT_FALSE(menus.lineKey || menus.memoryKey || menus.extKey || menus.account);
}

TEST_F(ResourceSetTest, TheMessageIsTranslated) {
    setCurrentLanguage(Language::Chinese);
    // A missing catalogue shows the same message as a broken one, here in the current language.
    fs::remove(home / "resource/Autop/Image/PhoneConfig.xml");
    startQuietly();
    EXPECT_EQ(ui.texts(), std::vector<std::string>{translate("Init Phone Config Data Fail!")});
    EXPECT_NE(ui.texts()[0], "Init Phone Config Data Fail!");
}

TEST_F(ResourceSetTest, DefaultDeviceSelection) {
    struct Case {
        const char* defaultDev;    // null: attribute left out
        int expected;
        const char* firstObject;
    };
    const Case cases[] = {
        {"NV-E30", kE30, "elder"},                                   // Elder always uses its .res file
        {"NV-A10", kA10, "network"}, {"nv-e30", kA10, "network"},    // the default name is compared case-sensitively
        {"NV-X99", kA10, "network"},                                 // unknown: the first entry
        {nullptr, kA10, "network"},
    };
    // Each case edits a copy of the original catalogue. It swaps the defaultDev attribute for the
    // case's value, or removes it when the value is null.
    const std::string original = test::readFile(home / "resource/Autop/Image/PhoneConfig.xml");
    for (const Case& c : cases) {
        std::string config = original;
        const std::string attribute = "defaultDev=\"NV-A12\"";
        config.replace(config.find(attribute), attribute.size(),
                       c.defaultDev ? "defaultDev=\"" + std::string(c.defaultDev) + "\"" : std::string());
        place("\\resource\\Autop\\Image\\PhoneConfig.xml", config);

        // Start-up runs again for each case, so the selection comes only from the catalogue placed
        // just before.
        const StartupReport report = startQuietly();
        EXPECT_EQ(set.selectedIndex(), c.expected) << (c.defaultDev ? c.defaultDev : "none");
        EXPECT_EQ(set.modelIndex(), c.expected);
        EXPECT_EQ(firstObject(), c.firstObject);
        EXPECT_TRUE(report.translatorLoaded);
        EXPECT_TRUE(temporaryLeftovers().empty());
    }
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ResourceSetTest, TranslatorFailureIsToldOnceAndStartupGoesOn) {
    // The plain AlderNew document is broken here, so the translator for the default NV-A12 fails
    // to load.
    place("\\resource\\Config\\autopTranslator_AlderNew.xml", "<autopTranslator><object name=");
    const StartupReport report = startQuietly();
    EXPECT_FALSE(report.translatorLoaded);
    EXPECT_FALSE(set.translatorLoaded());
    EXPECT_TRUE(translator.objects().empty());
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"Invalid Xml File"});
    EXPECT_TRUE(report.csvModelLoaded);
    EXPECT_EQ(set.objectComboEntries(), std::vector<std::string>{"Option"});
}

TEST_F(ResourceSetTest, MissingGeneratorTableWritesNothing) {
    // Without Res.csv nothing is generated, and no message is shown.
    fs::remove(home / "resource/Config/Res.csv");
    const StartupReport report = startQuietly();
    EXPECT_FALSE(report.generatorWritten);
    EXPECT_FALSE(fs::exists(home / "resource/Config/ResCsv.xml"));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ResourceSetTest, DeviceSwitchDecisions) {
    struct Case {
        const char* what;
        int to;
        bool documentEmpty;
        Answer answer;    // given when asked
        bool asked;
        DeviceSwitch::Outcome outcome;
        bool familyChanged;
        const char* objectAfter;
    };
    using Outcome = DeviceSwitch::Outcome;
    const Case cases[] = {
        {"same family, document not empty", kA10, false, Answer::Cancel, false, Outcome::Switched, false, "network"},
        {"other family, empty document", kE30, true, Answer::Cancel, false, Outcome::Switched, true, "elder"},
        {"other family, accepted", kE30, false, Answer::Yes, true, Outcome::Switched, true, "elder"},
        {"other family, declined", kE30, false, Answer::No, true, Outcome::Declined, false, "network"},
        {"other family, box closed", kE30, false, Answer::Closed, true, Outcome::Declined, false, "network"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case restarts so it begins from kA12 with the original translator.
        startQuietly();
        ASSERT_EQ(set.selectedIndex(), kA12);
        ui.shown.clear();
        if (c.asked) ui.queueAnswer(c.answer);    // an unexpected question gets Cancel

        const DeviceSwitch result = set.switchDevice(c.to, c.documentEmpty);

        // Only a switch across families with a non-empty document asks the question; every other
        // case is silent.
        ASSERT_EQ(ui.shown.size(), c.asked ? 1U : 0U);
        if (c.asked) {
            EXPECT_TRUE(ui.shown[0].question);
            EXPECT_EQ(ui.shown[0].text, kSwitchQuestion);
            EXPECT_EQ(ui.shown[0].buttons, Buttons::YesNo);
            EXPECT_EQ(ui.shown[0].icon, Icon::Question);
        }
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.familyChanged, c.familyChanged);
        EXPECT_EQ(firstObject(), c.objectAfter);
        // A declined switch keeps kA12 as both the selection and the model in effect, and keeps
        // its family resource.
        if (c.outcome == Outcome::Declined) {
            EXPECT_EQ(result.restoreIndex, kA12);
            EXPECT_EQ(set.selectedIndex(), kA12);
            EXPECT_EQ(set.modelIndex(), kA12);
            EXPECT_EQ(set.familyResource(), "\\resource\\Config\\AlderNew.res");
        } else {
            EXPECT_EQ(set.selectedIndex(), c.to);
            EXPECT_EQ(set.modelIndex(), c.to);
            EXPECT_EQ(set.currentDevice(), set.modelNames()[static_cast<std::size_t>(c.to)]);
        }
        EXPECT_TRUE(temporaryLeftovers().empty());
    }
}

TEST_F(ResourceSetTest, SameFamilyKeepsTheLoadedTranslator) {
    startQuietly();
    // Changed on disk after start-up: only a reload would show it.
    place("\\resource\\Config\\autopTranslator_AlderNew.xml", translatorNamed("changed"));
    // A switch within the family keeps the translator already loaded, so the file changed on disk
    // is not seen.
    set.switchDevice(kA10, false);
    EXPECT_EQ(firstObject(), "network");

    set.switchDevice(kE30, true);
    EXPECT_EQ(firstObject(), "elder");
    // Returning to AlderNew from another family reloads the translator from disk, and that is
    // where the change shows.
    set.switchDevice(kA12, true);
    EXPECT_EQ(firstObject(), "changed");
}

TEST_F(ResourceSetTest, SwitchTellsWhichPictureAndLayoutToLoad) {
    startQuietly();
    const DeviceSwitch toA10 = set.switchDevice(kA10, true);
    EXPECT_TRUE(fs::equivalent(toA10.resources.picture, imageFolder("A10") / "a10.bmp"));
    EXPECT_TRUE(fs::equivalent(toA10.resources.hotSpotFolder, imageFolder("A10")));

    // Picture but no layout file.
    const DeviceSwitch toE30 = set.switchDevice(kE30, true);
    EXPECT_TRUE(fs::equivalent(toE30.resources.picture, imageFolder("E30") / "e30.bmp"));
    EXPECT_TRUE(toE30.resources.hotSpotFolder.empty());

    // An index outside the list is no device: nothing to load.
    const DeviceSwitch nowhere = set.switchDevice(7, true);
    EXPECT_EQ(nowhere.outcome, DeviceSwitch::Outcome::Switched);
    EXPECT_FALSE(nowhere.resources.found);
    EXPECT_TRUE(nowhere.resources.picture.empty());
    EXPECT_TRUE(nowhere.resources.hotSpotFolder.empty());
    EXPECT_EQ(set.currentDevice(), "");
}

TEST_F(ResourceSetTest, DeclinedSwitchReturnsToTheModelInEffect) {
    startQuietly();
    set.switchDevice(kA10, false);    // same family: no question
    ui.queueAnswer(Answer::No);
    const DeviceSwitch declined = set.switchDevice(kE30, false);
    EXPECT_EQ(declined.outcome, DeviceSwitch::Outcome::Declined);
    // The restore index is the model in effect, kA10 after the earlier switch, not the default
    // kA12.
    EXPECT_EQ(declined.restoreIndex, kA10);
    EXPECT_EQ(set.currentDevice(), "NV-A10");
}

TEST_F(ResourceSetTest, NewDocumentReloadsTheCurrentDevice) {
    startQuietly();
    set.switchDevice(kE30, true);
    // File > New reloads the translator even though the family stays.
    place("\\resource\\Config\\Elder.res", translatorNamed("elder-new"));
    // The family resource and translator are loaded again from the current device, even though the
    // family has not changed.
    const DeviceResources resources = set.resetDocumentResources();
    EXPECT_EQ(firstObject(), "elder-new");
    EXPECT_EQ(set.familyResource(), "\\resource\\Config\\Elder.res");
    EXPECT_TRUE(fs::equivalent(resources.picture, imageFolder("E30") / "e30.bmp"));
    EXPECT_TRUE(temporaryLeftovers().empty());

    // The entry in effect is still the selected one, so a declined switch
    // keeps the model whose resources are loaded.
    EXPECT_EQ(set.modelIndex(), kE30);
    ui.queueAnswer(Answer::No);
    EXPECT_EQ(set.switchDevice(kA10, false).restoreIndex, kE30);
}

TEST_F(ResourceSetTest, MenuStatePerDevice) {
    startQuietly();
    struct Case {
        int device;
        bool lineKey, memoryKey, extKey, account;
    };
    const Case cases[] = {
        {kA10, true, false, true, true},       // expansion keys and one module
        {kA12, false, true, false, true},      // expansion keys but no module
        {kE30, false, false, false, false},    // no layout
    };
    for (const Case& c : cases) {
        set.switchDevice(c.device, true);
        // With false, the menus follow the current device's layout.
        const MenuState open = set.menuState(false);
        EXPECT_TRUE(open.documentCommands) << c.device;
        EXPECT_TRUE(open.phoneSetting) << c.device;
        EXPECT_FALSE(open.configuredItems) << c.device;
        EXPECT_EQ(open.lineKey, c.lineKey) << c.device;
        EXPECT_EQ(open.memoryKey, c.memoryKey) << c.device;
        EXPECT_EQ(open.extKey, c.extKey) << c.device;
        EXPECT_EQ(open.account, c.account) << c.device;

        // With true, every menu is off whatever the device.
        const MenuState locked = set.menuState(true);
        EXPECT_FALSE(locked.documentCommands || locked.phoneSetting || locked.configuredItems || locked.lineKey ||
                     locked.memoryKey || locked.extKey || locked.account)
            << c.device;
    }
}

TEST_F(ResourceSetTest, ObjectListSortedByByteWithOptionFirst) {
    startQuietly();
    // NV-A12 is excluded from "hotdesk"; the nameless object is left out.
    EXPECT_EQ(set.objectComboEntries(), (std::vector<std::string>{"Option", "Zone", "account", "network", "écran"}));
    set.switchDevice(kA10, true);
    EXPECT_EQ(set.objectComboEntries(),
              (std::vector<std::string>{"Option", "Zone", "account", "hotdesk", "network", "écran"}));

    setCurrentLanguage(Language::Chinese);
    // Only the "Option" entry is translated; it follows the current language.
    EXPECT_EQ(set.objectComboEntries().front(), translate("Option"));
    EXPECT_NE(set.objectComboEntries().front(), "Option");
}

TEST_F(ResourceSetTest, IndexListCountsTheDevicesKeysOrTheObjectsRange) {
    startQuietly();
    // Account, line-key and memory-key entries follow the device's own counts. Other objects use
    // their range attribute.
    set.switchDevice(kA10, true);    // 3 accounts, 2 line keys, no memory keys
    test::writeFile(home / "objects.xml", R"(<autopTranslator>
        <object name="account" range="1-6"><item name="a"/></object>
        <object name="linekey" range="1-30"><item name="a"/></object>
        <object name="memorykey" range="1-10"><item name="a"/></object>
        <object name="features" range="2-5"><item name="a"/></object>
        <object name="wide" range="1-99999999999"><item name="a"/></object>
        <object name="network"><item name="a"/></object>
        <object name="odd" range="7"><item name="a"/></object>
        <object name="minus" range="-1"><item name="a"/></object>
    </autopTranslator>)");
    ASSERT_TRUE(translator.LoadTranslator(home / "objects.xml"));
    using Entries = std::vector<std::string>;
    struct Case {
        const char* object;
        Entries entries;
    };
    const Case cases[] = {
        {"account", {"account 1", "account 2", "account 3"}},                      // the device's count, not the range
        {"linekey", {"linekey 1", "linekey 2"}},                                   //
        {"memorykey", {}},                                                         // the device has none
        {"features", {"features 1", "features 2", "features 3", "features 4"}},    // b - a + 1, numbered from 1
        {"network", {}},                                                           // no range
        {"odd", {}},                                                               // a range that does not split
        {"minus", {}},                                                             //
        {"unknown", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(set.indexComboEntries(c.object), c.entries) << c.object;
    const Entries wide = set.indexComboEntries("wide");
    // A range wider than kMaxIndexEntries is cut to that many entries, numbered from 1.
    ASSERT_EQ(wide.size(), std::size_t(kMaxIndexEntries));
    EXPECT_EQ(wide.front(), "wide 1");
    EXPECT_EQ(wide.back(), "wide " + std::to_string(kMaxIndexEntries));
}

TEST_F(ResourceSetTest, DefaultRefreshUsesTheResourceServerOfFtpInfo) {
    // No FtpInfo.cfg: nothing is tried.
    EXPECT_EQ(set.start().refresh.login, StartupLoginOutcome::NoServer);

    // A refused connection fails at once and start-up goes on without a message.
    test::writeFile(home / "FtpInfo.cfg", "[ftp_server]\nIP=127.0.0.1:1\nUserName=u\nPassword=p\n");
    const StartupReport report = set.start();
    EXPECT_EQ(report.refresh.login, StartupLoginOutcome::Failed);
    EXPECT_TRUE(report.refresh.downloaded.empty());
    EXPECT_TRUE(report.catalogueLoaded);
    EXPECT_TRUE(report.translatorLoaded);
    EXPECT_TRUE(ui.shown.empty());
}

}    // namespace
}    // namespace ordalis
