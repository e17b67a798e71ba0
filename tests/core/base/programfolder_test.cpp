/*
 * Tests the program-folder helpers. joinBackslashPath puts a backslash-separated path under a base
 * folder. setProgramFolder overrides the folder, and an empty path clears the override. fileExists
 * is true only for regular files.
 */
#include "core/base/programfolder.h"

#include <gtest/gtest.h>

#include "support/tempfolder.h"

namespace ordalis {
namespace {

TEST(ProgramFolder, JoinsBackslashPathsUnderTheFolder) {
    const std::filesystem::path base = "/opt/ordalis";
    EXPECT_EQ(joinBackslashPath(base, "\\resource\\Autop\\Config\\Dsskey.xml"),
              std::filesystem::path("/opt/ordalis/resource/Autop/Config/Dsskey.xml"));
    EXPECT_EQ(joinBackslashPath(base, "resource/Config"), std::filesystem::path("/opt/ordalis/resource/Config"));
    EXPECT_EQ(joinBackslashPath(base, ""), base);
}

TEST(ProgramFolder, OverrideWinsAndCanBeDropped) {
    test::TempFolder folder;
    setProgramFolder(folder.path());
    EXPECT_EQ(programFolder(), folder.path());
    EXPECT_EQ(dataPath("\\resource\\x.xml"), folder.path() / "resource" / "x.xml");
    // An empty path drops the override, so later tests see the folder found without it.
    setProgramFolder({});
    EXPECT_NE(programFolder(), folder.path());
}

TEST(ProgramFolder, FileExistsOnlyForRegularFiles) {
    test::TempFolder folder;
    test::writeFile(folder / "a.cfg", "x");
    EXPECT_TRUE(fileExists(folder / "a.cfg"));
    EXPECT_FALSE(fileExists(folder / "missing.cfg"));
    EXPECT_FALSE(fileExists(folder.path()));
}

}    // namespace
}    // namespace ordalis
