/*
 * Tests how the program decides where its data, settings and temporary files live.
 * decideProgramPaths takes its inputs in LayoutInputs, so the LayoutDecisionTest cases stage
 * folders under a temporary root and check the chosen Layout, the reason and each folder.
 * describeProgramPaths turns the result into text. The InstalledPaths tests use
 * test::InstalledLayout so that the process-wide programPaths() reports an installed tree. They
 * then check the lookups built on it: refreshed data, settings folders, the temporary folder of a
 * run, and where helper programs live.
 */
#include "core/base/programpaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/installedlayout.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;

// A leading backslash is dropped and each backslash becomes a path separator; forward slashes pass
// through, and an empty path gives the base itself.
TEST(ProgramPaths, JoinsBackslashPathsUnderTheFolder) {
    const fs::path base = "/opt/ordalis";
    EXPECT_EQ(joinBackslashPath(base, "\\resource\\Autop\\Config\\Dsskey.xml"),
              fs::path("/opt/ordalis/resource/Autop/Config/Dsskey.xml"));
    EXPECT_EQ(joinBackslashPath(base, "resource/Config"), fs::path("/opt/ordalis/resource/Config"));
    EXPECT_EQ(joinBackslashPath(base, ""), base);
}

TEST(ProgramPaths, OverrideWinsAndCanBeDropped) {
    test::TempFolder folder;
    // Once the override is set, every lookup below resolves inside the temporary folder.
    setProgramFolder(folder.path());
    EXPECT_EQ(programFolder(), folder.path());
    EXPECT_EQ(dataPath("\\resource\\x.xml"), folder.path() / "resource" / "x.xml");
    EXPECT_EQ(refreshedDataPath("\\resource\\x.xml"), folder.path() / "resource" / "x.xml");
    EXPECT_EQ(settingsPath("FtpInfo.cfg"), folder.path() / "FtpInfo.cfg");
    EXPECT_EQ(languageSettingsPath(), fs::path("Language.ini")) << "portable: the current folder, as always";
    EXPECT_EQ(defaultDeviceSettingsPath(), std::nullopt) << "portable: PhoneConfig.xml records it";
    // With an override, TempFolder() is the tmp folder inside it, and the call creates that
    // folder.
    EXPECT_EQ(TempFolder(), folder.path() / "tmp");
    EXPECT_TRUE(fs::is_directory(folder / "tmp"));
    // Clearing the override keeps it from reaching later tests.
    setProgramFolder({});
    EXPECT_NE(programFolder(), folder.path());
}

TEST(ProgramPaths, FileExistsOnlyForRegularFiles) {
    test::TempFolder folder;
    test::writeFile(folder / "a.cfg", "x");
    EXPECT_TRUE(fileExists(folder / "a.cfg"));
    EXPECT_FALSE(fileExists(folder / "missing.cfg"));
    EXPECT_FALSE(fileExists(folder.path()));
}

// A staged file system: <root>/portable/resource, an installed tree
// <root>/usr/bin + <root>/usr/share/ordalis, and a bare folder <root>/bare.
class LayoutDecisionTest : public ::testing::Test {
protected:
    // Stages three trees. portable/ has resource/ where a program's folder would be. usr/ has bin/
    // with share/ordalis as an installed tree. bare/ has neither. run/ is an existing runtime
    // folder.
    void SetUp() override {
        fs::create_directories(root / "portable/resource");
        fs::create_directories(root / "usr/bin");
        fs::create_directories(root / "usr/share/ordalis/resource");
        fs::create_directories(root / "bare");
        fs::create_directories(root / "run");
    }
    // These inputs describe a program in usr/bin, with fixed home and system temp folders and no
    // overrides; decideProgramPaths treats this as installed.
    LayoutInputs installed() const {
        LayoutInputs in;
        in.executableFolder = root / "usr/bin";
        in.userHome = "/home/ann";
        in.systemTemp = "/tmp";
        return in;
    }
    test::TempFolder root;
};

TEST_F(LayoutDecisionTest, PortableWhenAskedOrWhenResourceIsBesideTheProgram) {
    struct Case {
        const char* name;
        fs::path homeOption;
        std::string homeVariable;
        fs::path executable;
        LayoutReason reason;
        fs::path folder;
    };
    // The cases check the order of precedence: --home, then ORDALIS_HOME, then a resource/ folder
    // beside the executable, then the executable's own folder. Every one of them gives the
    // portable layout.
    const Case cases[] = {
        {"--home beats everything", root / "bare", "/elsewhere", root / "portable", LayoutReason::HomeOption,
         root / "bare"},
        {"--home beats an installed tree", root / "bare", "", root / "usr/bin", LayoutReason::HomeOption,
         root / "bare"},
        {"ORDALIS_HOME next", "", "/elsewhere", root / "usr/bin", LayoutReason::HomeVariable, "/elsewhere"},
        {"resource/ beside the program", "", "", root / "portable", LayoutReason::ResourceBesideProgram,
         root / "portable"},
        {"nothing found: the program's folder", "", "", root / "bare", LayoutReason::ExecutableFolder, root / "bare"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutInputs in = installed();
        in.homeOption = c.homeOption;
        in.homeVariable = c.homeVariable;
        in.executableFolder = c.executable;
        in.xdgConfigHome = "/xdg/config";
        const ProgramPaths paths = decideProgramPaths(in);
        EXPECT_EQ(paths.layout, Layout::Portable);
        EXPECT_EQ(paths.reason, c.reason);
        // One folder for everything, whatever the XDG variables say.
        EXPECT_EQ(paths.dataFolder, c.folder);
        EXPECT_EQ(paths.refreshedFolder, c.folder);
        EXPECT_EQ(paths.settingsFolder, c.folder);
        // Temporary files go to tmp inside that one folder; in the first case that is
        // <root>/bare/tmp.
        EXPECT_EQ(paths.temporaryBase, c.folder / "tmp");
    }
}

TEST_F(LayoutDecisionTest, InstalledTreeTakesTheXdgFoldersOrTheirDefaults) {
    struct Case {
        const char* name;
        std::string config, data, runtime;
        fs::path settings, refreshed, temporary;
    };
    const std::string runtime = (root / "run").string();
    // Settings go to the config home plus ordalis, refreshed data to the data home plus ordalis,
    // and temporary files to the runtime folder. Each falls back when its value is empty or
    // relative, or, for the runtime folder, names a missing folder. The fallbacks are
    // .config/ordalis and .local/share/ordalis under the home folder, and the system temp folder.
    const Case cases[] = {
        {"unset: below HOME", "", "", "", "/home/ann/.config/ordalis", "/home/ann/.local/share/ordalis", "/tmp"},
        {"set", "/xdg/config", "/xdg/data", runtime, "/xdg/config/ordalis", "/xdg/data/ordalis", runtime},
        {"relative values are ignored", "config", "data", "run", "/home/ann/.config/ordalis",
         "/home/ann/.local/share/ordalis", "/tmp"},
        {"a runtime folder that does not exist", "", "", (root / "gone").string(), "/home/ann/.config/ordalis",
         "/home/ann/.local/share/ordalis", "/tmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutInputs in = installed();
        in.xdgConfigHome = c.config;
        in.xdgDataHome = c.data;
        in.xdgRuntimeDir = c.runtime;
        const ProgramPaths paths = decideProgramPaths(in);
        EXPECT_EQ(paths.layout, Layout::Installed);
        EXPECT_EQ(paths.reason, LayoutReason::InstalledTree);
        // The delivered data is share/ordalis beside the executable's parent folder, so usr/bin
        // gives usr/share/ordalis.
        EXPECT_EQ(paths.dataFolder, root / "usr/share/ordalis");
        EXPECT_EQ(paths.settingsFolder, c.settings);
        EXPECT_EQ(paths.refreshedFolder, c.refreshed);
        EXPECT_EQ(paths.temporaryBase, c.temporary);
    }
}

TEST_F(LayoutDecisionTest, DescriptionNamesTheLayoutAndEveryFolder) {
    LayoutInputs in = installed();
    in.xdgRuntimeDir = (root / "run").string();
    // The text starts with a layout line that gives the reason, followed by one "name: path" line
    // per folder.
    const std::string text = describeProgramPaths(decideProgramPaths(in));
    EXPECT_TRUE(text.starts_with("layout: installed (share/ordalis beside the executable's folder)\n")) << text;
    EXPECT_NE(text.find("data: " + (root / "usr/share/ordalis").string() + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("settings: /home/ann/.config/ordalis\n"), std::string::npos) << text;
    EXPECT_NE(text.find("language setting: /home/ann/.config/ordalis/Language.ini\n"), std::string::npos) << text;
    // For an installed tree, the temporary line names a private folder inside the runtime folder,
    // not the runtime folder itself.
    EXPECT_NE(text.find("a private folder in " + (root / "run").string()), std::string::npos) << text;

    LayoutInputs portable = installed();
    // Setting ORDALIS_HOME alone makes the same inputs portable: /srv/ordalis holds the data, and
    // tmp inside it holds temporary files.
    portable.homeVariable = "/srv/ordalis";
    const std::string portableText = describeProgramPaths(decideProgramPaths(portable));
    EXPECT_TRUE(portableText.starts_with("layout: portable (ORDALIS_HOME)\ndata: /srv/ordalis\n")) << portableText;
    EXPECT_NE(portableText.find("temporary files: /srv/ordalis/tmp\n"), std::string::npos) << portableText;
}

}    // namespace
}    // namespace ordalis

namespace ordalis {
namespace {

namespace fs = std::filesystem;

TEST(InstalledPaths, DataIsReadRefreshedFirstAndWrittenToTheUsersFolders) {
    test::InstalledLayout installed;
    // Once the tree is staged, programPaths() reports the installed layout and programFolder() is
    // the shared data folder.
    ASSERT_EQ(programPaths().layout, Layout::Installed);
    EXPECT_EQ(programFolder(), installed.shared());
    const char* const dsskey = "\\resource\\Autop\\Config\\Dsskey.xml";
    const fs::path delivered = installed.shared() / "resource/Autop/Config/Dsskey.xml";
    const fs::path refreshed = installed.data() / "ordalis/resource/Autop/Config/Dsskey.xml";
    fs::create_directories(delivered.parent_path());
    test::writeFile(delivered, "delivered");
    // With no refreshed copy, dataPath gives the delivered file under the shared folder.
    EXPECT_EQ(dataPath(dsskey), delivered);

    // refreshedDataPath maps into the ordalis folder under the data folder and creates the parent
    // folders.
    EXPECT_EQ(refreshedDataPath(dsskey), refreshed);
    EXPECT_TRUE(fs::is_directory(refreshed.parent_path())) << "a refresh can write there at once";
    test::writeFile(refreshed, "refreshed");
    // Once a refreshed copy exists, dataPath returns it instead of the delivered one.
    EXPECT_EQ(dataPath(dsskey), refreshed);
}

TEST(InstalledPaths, SettingsLiveInAnOwnerOnlyFolderOfTheConfigFolder) {
    test::InstalledLayout installed;
    const fs::path folder = installed.config() / "ordalis";
    EXPECT_EQ(settingsPath("FtpInfo.cfg"), folder / "FtpInfo.cfg");
    EXPECT_EQ(languageSettingsPath(), folder / "Language.ini");
    EXPECT_EQ(defaultDeviceSettingsPath(), std::optional<fs::path>(folder / "DefaultDevice.ini"));
    // Lookups for reading create no folders, so the config folder is still absent.
    EXPECT_FALSE(fs::exists(installed.config())) << "reading a setting creates nothing";
    // SettingsAccess::Write creates the settings folder with mode 0700.
    EXPECT_EQ(settingsPath("FtpInfo.cfg", SettingsAccess::Write), folder / "FtpInfo.cfg");
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

    // cipher.cfg: the user's own, else the one delivered with the data.
    EXPECT_EQ(settingsPathWithDelivered("cipher.cfg"), folder / "cipher.cfg");
    test::writeFile(installed.shared() / "cipher.cfg", "[cipher]\n");
    // When only the delivered copy exists, that copy is chosen; when neither exists, the user's
    // path is returned.
    EXPECT_EQ(settingsPathWithDelivered("cipher.cfg"), installed.shared() / "cipher.cfg");
    test::writeFile(folder / "cipher.cfg", "[cipher]\n");
    EXPECT_EQ(settingsPathWithDelivered("cipher.cfg"), folder / "cipher.cfg");

    // An existing folder keeps the permissions its owner gave it.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    // Write access to an existing folder leaves its mode at 0750, as its owner set it.
    settingsPath("cfgTool_config.txt", SettingsAccess::Write);
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

TEST(InstalledPaths, TemporaryFilesGoToOnePrivateFolderInTheRuntimeFolder) {
    test::InstalledLayout installed;
    // In an installed layout, TempFolder() creates a folder named ordalis-… inside the runtime
    // folder, with mode 0700.
    const fs::path folder = TempFolder();
    EXPECT_EQ(folder.parent_path(), installed.runtime());
    EXPECT_TRUE(folder.filename().string().starts_with("ordalis-")) << folder;
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    // A second call returns the same folder instead of making another.
    EXPECT_EQ(TempFolder(), folder) << "one folder for the whole run";
    // Nothing is created beside the program or in the shared data.
    EXPECT_FALSE(fs::exists(installed.bin() / "tmp"));
    EXPECT_FALSE(fs::exists(installed.shared() / "tmp"));
}

TEST(InstalledPaths, HelperProgramsAreInLibexecWhenTheTreeHasIt) {
    test::InstalledLayout installed;
    EXPECT_EQ(helperFolder(), installed.bin()) << "no libexec/ordalis: beside the program";
    fs::create_directories(installed.root() / "usr/libexec/ordalis");
    // helperFolder notices usr/libexec/ordalis as soon as it is created, without caching the
    // earlier answer.
    EXPECT_EQ(helperFolder(), installed.root() / "usr/libexec/ordalis");
    // --home changes where the data is, not where the program's helpers are.
    setProgramFolder(installed.root());
    EXPECT_EQ(helperFolder(), installed.root() / "usr/libexec/ordalis");
    // Clearing the override keeps later tests from seeing it.
    setProgramFolder({});
}

}    // namespace
}    // namespace ordalis
