/*
 * Runs the models command against a copy of the phone data fixture. Each device appears as one
 * line: its name, a tab, its family resource path, and " *" on the default. Other tests cover a
 * default that names no device, device lists that cannot be loaded, a missing zone file, unknown
 * or missing commands, and --help. Each Home gives one test its own copy, so tests can overwrite
 * PhoneConfig.xml freely.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/runcommand.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;

// A program folder with a copy of the phone data fixture.
struct Home {
    // Every Home copies the fixture into a new temporary folder.
    Home() {
        fs::copy(fs::path(ORDALIS_SOURCE_DIR) / "tests/fixtures/phonedata/home", folder.path(),
                 fs::copy_options::recursive);
    }
    fs::path phoneConfig() const { return folder / "resource/Autop/Image/PhoneConfig.xml"; }
    test::TempFolder folder;
};

// Only --home and the command are passed, so the listing depends on nothing but the folder's
// files.
test::RunResult models(const Home& home) {
    return test::runCommand({ORDALIS_CLI_PATH, "--home", home.folder.path().string(), "models"});
}

TEST(ModelsCommand, ListsDevicesWithTheirFamilyAndMarksTheDefault) {
    Home home;
    const test::RunResult result = models(home);
    EXPECT_EQ(result.status, 0) << result.err;
    // Devices keep the order of the file, and NV-T41 is the default.
    EXPECT_EQ(result.out,
              "NV-T4\tresource/Config/T4X.res\n"
              "NV-T41\tresource/Config/T4X.res *\n"
              "NV-C10\tresource/Config/C1X.res\n"
              "NV-D20\tresource/Config/D2X.res\n");
    EXPECT_EQ(result.err, "");
}

TEST(ModelsCommand, MarksTheFirstDeviceWhenTheDefaultNamesNone) {
    Home home;
    // defaultDev names NV-Q, which is not in the list, so the first item, B, gets the mark. A has
    // no autopres, so its family is empty.
    test::writeFile(
        home.phoneConfig(),
        "<phoneconfig defaultDev=\"NV-Q\"><item dev=\"B\" autopres=\"b.res\"/><item dev=\"A\"/></phoneconfig>");
    const test::RunResult result = models(home);
    EXPECT_EQ(result.out, "B\tb.res *\nA\t\n");
}

TEST(ModelsCommand, FailsWhenTheDeviceListCannotBeLoaded) {
    Home home;
    // An empty file, a phoneconfig with no items and a different root element each exit with
    // status 1 and print nothing on standard output.
    for (const char* content : {"", "<phoneconfig/>", "<devices><item dev=\"A\"/></devices>"}) {
        SCOPED_TRACE(content);
        test::writeFile(home.phoneConfig(), content);
        const test::RunResult result = models(home);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("Init Phone Config Data Fail!"), std::string::npos) << result.err;
    }
}

TEST(ModelsCommand, ListsWhatLoadedWhenOnlyTheZonesAreMissing) {
    Home home;
    // With only the zone file missing, the device list still prints in full, but the run still
    // ends with status 1.
    fs::remove(home.folder / "resource/Autop/Config/AutoDST.xml");
    const test::RunResult result = models(home);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("NV-T41\tresource/Config/T4X.res *\n"), std::string::npos);
    EXPECT_NE(result.err.find("Init Phone Config Data Fail!"), std::string::npos);
}

TEST(CommandLine, AnUnknownOrMissingCommandListsTheCommands) {
    // A misspelled command and no command at all both exit with status 2 and list the commands on
    // standard error.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{ORDALIS_CLI_PATH, "modles"}, std::vector<std::string>{ORDALIS_CLI_PATH}}) {
        const test::RunResult result = test::runCommand(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("Commands: format encrypt decrypt upload refresh models"), std::string::npos)
            << result.err;
    }
}

TEST(ModelsCommand, HasHelp) {
    const test::RunResult result = test::runCommand({ORDALIS_CLI_PATH, "models", "--help"});
    EXPECT_EQ(result.status, 0);
    // The help names the file it reads.
    EXPECT_NE(result.out.find("PhoneConfig.xml"), std::string::npos);
}

}    // namespace
}    // namespace ordalis
