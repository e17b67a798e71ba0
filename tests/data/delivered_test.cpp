// The smaller delivered files: version lists, resource server settings and
// the generator's sample table.

#include <gtest/gtest.h>

#include <string>

#include "core/base/profile.h"
#include "core/base/programpaths.h"
#include "core/catalogue/translatorconfig.h"
#include "core/catalogue/translatorgenerator.h"
#include "dataset.h"
#include "support/tempfolder.h"

namespace ordalis::test {
namespace {

// Maps a backslash resource path under the build's program folder.
std::filesystem::path shipped(std::string_view backslashPath) {
    return joinBackslashPath(dataset::programFolder(), backslashPath);
}

TEST(DataSetDelivered, VersionFilesNameEveryRefreshableFile) {
    const auto families = shipped("\\resource\\Config\\version.cfg");
    for (const std::string& family : dataset::families()) {
        // Every family must have a non-empty entry in the version section of the families'
        // version.cfg.
        EXPECT_FALSE(readProfileString(families, "version", family).empty()) << family;
    }
    const auto common = shipped("\\resource\\Autop\\Config\\version.cfg");
    // The shared version file must name these four common resources.
    for (const char* key : {"AutoDST", "Dsskey", "PhoneSetting", "CSV"}) {
        EXPECT_FALSE(readProfileString(common, "version", key).empty()) << key;
    }
}

TEST(DataSetDelivered, NoResourceServerIsSetUp) {
    const auto ftp = shipped("\\FtpInfo.cfg");
    ASSERT_TRUE(fileExists(ftp));
    // The "unset" default tells a missing key apart from an empty one, so IP and Password must
    // both be present and empty.
    EXPECT_EQ(readProfileString(ftp, "ftp_server", "IP", "unset"), "");
    EXPECT_EQ(readProfileString(ftp, "ftp_server", "Password", "unset"), "");
}

TEST(DataSetDelivered, SampleTableMakesALoadableCatalogue) {
    TranslatorGenerator generator;
    // The header gives the phone types; Res.csv is the parameter table the generator turns into a
    // translator document.
    generator.LoadGeneratorHeader(shipped("\\resource\\Config\\GenerateRes.cfg"));
    EXPECT_FALSE(generator.header().phoneTypes.empty());
    ASSERT_TRUE(generator.LoadParameterTable(shipped("\\resource\\Config\\Res.csv")));
    TempFolder temp;
    GeneratedCounts counts;
    ASSERT_TRUE(generator.WriteTranslatorDocument(temp / "ResCsv.xml", &counts));
    // Every row of the sample table must be used; skippedRows counts those that were not.
    EXPECT_EQ(counts.skippedRows, 0u);
    TranslatorConfig config;
    ASSERT_TRUE(config.LoadTranslator(temp / "ResCsv.xml"));
    ASSERT_NE(config.FindObject("account"), nullptr);
    // The generated account object must have range "1-6", and the catalogue must have exactly 2
    // series.
    EXPECT_EQ(config.FindObject("account")->range, "1-6");
    EXPECT_EQ(config.series().size(), 2u);
}

}    // namespace
}    // namespace ordalis::test
