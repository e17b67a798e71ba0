// The conversion page's destination folder: its name rule and cfgTool_config.txt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/base/programpaths.h"
#include "core/batch/conversiondestination.h"
#include "support/tempfolder.h"

namespace ordalis::test {
namespace {

// Each test gets its own program folder (home), which holds the setting file, and its own home
// folder (user), which HOME points to, so the fallback destination is built inside a scratch
// folder.
class ConversionDestination : public ::testing::Test {
protected:
    void SetUp() override {
        setProgramFolder(home.path());
        // The old HOME is saved before it is overridden; an unset HOME is saved as an empty
        // string.
        const char* previous = std::getenv("HOME");
        previousHome_ = previous != nullptr ? previous : "";
        setenv("HOME", user.path().c_str(), 1);
    }
    void TearDown() override {
        // Clearing the program folder and restoring HOME keeps this test's scratch folders out of
        // later tests.
        setProgramFolder({});
        setenv("HOME", previousHome_.c_str(), 1);
    }
    std::filesystem::path setting() const { return home / "cfgTool_config.txt"; }

    TempFolder home;
    TempFolder user;

private:
    std::string previousHome_;
};

TEST_F(ConversionDestination, NameRule) {
    struct Case {
        std::string text, folder;
    };
    // The name rule appends "Deploy_Generation/" unless the last part of the path is exactly that
    // name. For example, "/d/out" becomes "/d/out/Deploy_Generation/", while
    // "/d/x/Deploy_Generation" only gets its slash. A name that merely ends in it, or differs in
    // case, still gets the suffix, and an empty text stays empty.
    const Case cases[] = {
        {"/d/out", "/d/out/Deploy_Generation/"},
        {"/d/out/", "/d/out/Deploy_Generation/"},
        {"/d/x/Deploy_Generation", "/d/x/Deploy_Generation/"},
        {"/d/x/Deploy_Generation/", "/d/x/Deploy_Generation/"},
        {"/d/x/deploy_generation", "/d/x/deploy_generation/Deploy_Generation/"},    // exact case only
        {"/d/xDeploy_Generation", "/d/xDeploy_Generation/Deploy_Generation/"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(normaliseDestination(c.text), c.folder) << c.text;
}

TEST_F(ConversionDestination, LoadedFromTheSettingOrTheHomeFolder) {
    // With no setting file, loadDestination falls back to HOME followed by "/Deploy_Generation/".
    const std::string fallback = user.path().string() + "/Deploy_Generation/";
    EXPECT_EQ(loadDestination(), fallback);
    struct Case {
        std::string file, folder;
    };
    // The value after '=' is trimmed and taken as written, without the name rule: "/srv/a b" keeps
    // its inner space and gets no suffix, and a 301-character folder is not cut. A line with no
    // '=' or with an empty value gives the fallback.
    const Case cases[] = {
        {"dst_filePath = /srv/prov/Deploy_Generation/", "/srv/prov/Deploy_Generation/"},
        {"  path=\t/srv/a b \n", "/srv/a b"},
        {"dst_filepath = /srv/x", fallback},    // lower case p: not taken
        {"no equals sign", fallback},
        {"dst_filePath = ", fallback},
        {"dst_filePath = /" + std::string(300, 'a'), "/" + std::string(300, 'a')},    // long folders whole
    };
    for (const auto& c : cases) {
        writeFile(setting(), c.file);
        EXPECT_EQ(loadDestination(), c.folder) << c.file;
    }
}

TEST_F(ConversionDestination, CreatedFolderIsRemembered) {
    // One level only: a missing parent is not made, and nothing is remembered.
    const auto missingParent = prepareDestination((user / "no" / "such").string());
    EXPECT_FALSE(missingParent.exists);
    // The setting is written only for a folder that now exists, so the failed call leaves no
    // cfgTool_config.txt behind.
    EXPECT_FALSE(std::filesystem::exists(setting()));

    // The name rule is applied first, so the user folder gets Deploy_Generation appended, and that
    // one level is created. With no setting file yet, the line is written with the key
    // "dst_filePath = ".
    const auto made = prepareDestination(user.path().string());
    EXPECT_TRUE(made.exists);
    EXPECT_TRUE(made.created);
    EXPECT_EQ(made.folder, user.path().string() + "/Deploy_Generation/");
    EXPECT_EQ(readFile(setting()), "dst_filePath = " + made.folder);
    EXPECT_EQ(loadDestination(), made.folder);

    // An existing folder is used as it is; the setting keeps its own key text.
    writeFile(setting(), "  Folder = /elsewhere ");
    const auto again = prepareDestination(made.folder);
    EXPECT_TRUE(again.exists);
    EXPECT_FALSE(again.created);
    // Using a folder that already exists does not rewrite the setting.
    EXPECT_EQ(readFile(setting()), "  Folder = /elsewhere ");
    std::filesystem::create_directories(user / "p");
    // A newly created folder rewrites the setting while keeping the old key: the leading spaces of
    // "  Folder = /elsewhere " are dropped, the text up to '=' stays, and the new folder follows
    // '=' with no space.
    const auto other = prepareDestination((user / "p").string());
    EXPECT_TRUE(other.created);
    EXPECT_EQ(readFile(setting()), "Folder =" + other.folder);
}

}    // namespace
}    // namespace ordalis::test
