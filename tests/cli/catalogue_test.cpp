/*
 * Runs the command-line tool's params and columns commands against a home folder built fresh for
 * each test, holding a phone config, layouts and catalogues, some written enciphered. Each test
 * checks standard output, standard error and the exit status. Status 0 is success, 2 a usage or
 * model-name problem, and 1 a catalogue that cannot be read or lacks what was asked. Several tests
 * also check that the tool leaves the home's tmp folder empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/opensslreference.h"
#include "support/runcommand.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;

// Key placeEnciphered writes the .res files with, which the tool must read back.
constexpr const char* kResourceKey = "kopwuv4419dzrmth";

// NV-A2 and NV-A20 share the AlderNew family, and NV-E5 reads the enciphered Elder.res. NV-B1 has
// no layout config, NV-E5's none.xml is never placed, and NV-X points at a resource that is never
// placed.
constexpr const char* kPhoneConfig = R"(<phoneconfig defaultDev="NV-A2" commondir="\resource\Autop\Image\">
  <item dev="NV-A2" config="a2.xml" autopres="\resource\Config\AlderNew.res"/>
  <item dev="NV-A20" config="a20.xml" autopres="\resource\Config\AlderNew.res"/>
  <item dev="NV-E5" config="none.xml" autopres="\resource\Config\Elder.res"/>
  <item dev="NV-B1" autopres="\resource\Config\AlderNew.res"/>
  <item dev="NV-X" autopres="\resource\Config\Nowhere.res"/>
</phoneconfig>)";

// The A2x series lists NV-A20 and NV-A21. The expected outputs show three things: the nameless
// object gives no keys, an item with range -1 (shared) gets no index, and an edit without
// maxlength is listed as edit(512).
constexpr const char* kAlderNew = R"(<autopTranslator>
  <series name="A2x">NV-A20,NV-A21</series>
  <object name="account" range="1-16">
    <item name="enable" type="cmb" default="1"><cmb show="Off" value="0"/><cmb show="On" value="1"/><cmb show="Auto" value="2" no_sup_devs="A2x"/></item>
    <item name="label" type="edit"><edit maxlength="99"/></item>
    <item name="shared" type="edit" range="-1"/>
    <object name="sip_server" range="1-2"><item name="address" type="edit"/></object>
  </object>
  <object name="">
    <item name="nameless" type="edit"/>
  </object>
  <object name="wallpaper" no_sup_devs="NV-A20">
    <item name="url" type="edit"><edit maxlength="0"/></item>
  </object>
  <object name="features" range="2-5">
    <item name="dnd" type="cmb"/>
    <item name="note" type="text"/>
  </object>
</autopTranslator>)";

// Written only enciphered, so NV-E5's output proves the .res file was deciphered.
constexpr const char* kElder = R"(<autopTranslator>
  <object name="account" range="1-4"><item name="user" type="edit"/></object>
</autopTranslator>)";

// The CSV model for the columns command, written as CSVcfg.res. For NV-A20, hotdesk is dropped by
// name and the codec object through its series.
constexpr const char* kCsvModel = R"(<CSVconfig>
  <series name="A2x">NV-A20</series>
  <object name="account" range="1-16">
    <item name="label"/>
    <item name="sip_server.1.address"/>
    <item name="hotdesk" no_sup_devs="NV-A20"/>
    <object name="codec" range="1-4" no_sup_devs="A2x"><item name="name"/></object>
  </object>
  <object name="network"><item name="vlan"/></object>
</CSVconfig>)";

class CatalogueCommandTest : public ::testing::Test {
protected:
    // The layouts give NV-A2 an AccountNum of 2 and NV-A20 an AccountNum of 0, which decides
    // whether account keys get an index.
    void SetUp() override {
        place("resource/Autop/Image/PhoneConfig.xml", kPhoneConfig);
        place("resource/Autop/Image/a2.xml", R"(<BitMap dev="NV-A2"><data AccountNum="2"/><object/></BitMap>)");
        place("resource/Autop/Image/a20.xml", R"(<BitMap dev="NV-A20"><data AccountNum="0"/><object/></BitMap>)");
        place("resource/Autop/Config/AutoDST.xml", R"(<DSTData><DST szTime="+1" szZone="Oslo"/></DSTData>)");
        place("resource/Autop/Config/Dsskey.xml",
              "<Dsskey><LineKey><key name=\"Line\" value=\"15\"/></LineKey></Dsskey>");
        place("resource/Config/autopTranslator_AlderNew.xml", kAlderNew);
        placeEnciphered("resource/Config/Elder.res", kElder);
        placeEnciphered("resource/Autop/Config/CSVcfg.res", kCsvModel);
    }

    void place(const std::string& relative, std::string_view content) {
        fs::create_directories((home / relative).parent_path());
        test::writeFile(home / relative, content);
    }

    void placeEnciphered(const std::string& relative, std::string_view content) {
        place(relative, test::opensslEcb(test::spacePadded(std::string(content)), kResourceKey, false));
    }

    // Prepends the tool path and --home, so every run reads only this test's folder.
    test::RunResult run(std::vector<std::string> args) {
        args.insert(args.begin(), {ORDALIS_CLI_PATH, "--home", home.path().string()});
        return test::runCommand(args);
    }

    // A tmp folder that was never made counts as empty; on a directory error, is_empty reports
    // false.
    bool temporaryFolderIsEmpty() const {
        std::error_code error;
        return !fs::exists(home / "tmp") || fs::is_empty(home / "tmp", error);
    }

    test::TempFolder home;
};

TEST_F(CatalogueCommandTest, ParamsListsTheKeysOfTheModelsFamily) {
    // The name is lower case and only a prefix of NV-B1; the single match is taken.
    const auto result = run({"params", "--model", "nv-b"});    // the first model the name starts
    ASSERT_EQ(result.status, 0) << result.err;
    // NV-B1 has no layout: the account index list follows the range.
    EXPECT_EQ(result.out,
              "account.1.enable\t0:Off;1:On;2:Auto\n"
              "account.1.label\tedit(99)\n"
              "account.shared\tedit(512)\n"
              "account.1.sip_server.1.address\tedit(512)\n"
              "wallpaper.url\tedit(0)\n"
              "features.1.dnd\t\n"
              "features.1.note\t\n");
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(temporaryFolderIsEmpty());
}

TEST_F(CatalogueCommandTest, ParamsAppliesTheSupportListsOfTheModel) {
    // NV-A20 is in series A2x and has no accounts in its layout: its account keys have no index.
    auto result = run({"params", "--model", "NV-A20"});
    ASSERT_EQ(result.status, 0) << result.err;
    // The cmb option Auto goes because A2x lists NV-A20 in no_sup_devs, and the wallpaper object
    // goes because it names NV-A20 directly.
    EXPECT_EQ(result.out,
              "account.enable\t0:Off;1:On\n"
              "account.label\tedit(99)\n"
              "account.shared\tedit(512)\n"
              "account.sip_server.1.address\tedit(512)\n"
              "features.1.dnd\t\n"
              "features.1.note\t\n");

    // Names are searched as substrings: NV-A2 is part of the series text "NV-A20,NV-A21" and of
    // the wallpaper's "NV-A20", so it loses the same things; its layout gives it two accounts.
    result = run({"params", "--model", "NV-A2"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              "account.1.enable\t0:Off;1:On\n"
              "account.1.label\tedit(99)\n"
              "account.shared\tedit(512)\n"
              "account.1.sip_server.1.address\tedit(512)\n"
              "features.1.dnd\t\n"
              "features.1.note\t\n");
}

TEST_F(CatalogueCommandTest, ParamsReadsTheDecipheredResourceAndOneObject) {
    auto result = run({"params", "--model", "NV-E5"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "account.1.user\tedit(512)\n");    // no layout: the index list follows the range
    EXPECT_TRUE(temporaryFolderIsEmpty());

    // --object limits the listing to that object's keys.
    result = run({"params", "--model", "NV-A2", "--object", "features"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "features.1.dnd\t\nfeatures.1.note\t\n");
}

TEST_F(CatalogueCommandTest, ParamsFailures) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    // An empty --object value counts as an object name, not a missing value, so it fails with 1
    // and not 2.
    const std::vector<Case> cases = {
        {{"params", "--model", "NV-Q"}, 2, "No device model matches \"NV-Q\""},
        {{"params", "--model", "NV-A2", "--object", "network"}, 1, "has no object \"network\""},
        {{"params", "--model", "NV-A2", "--object", ""}, 1, "has no object \"\""},
        {{"params", "--model", "NV-A20", "--object", "wallpaper"}, 1, "is not offered for NV-A20"},
        {{"params", "--model", "NV-X"}, 1, "Invalid Xml File"},    // the family resource is missing
        {{"params", "--model", ""}, 2, "--model"},
        {{"params"}, 2, "--model"},
        {{"params", "--model", "NV-A2", "extra"}, 2, "extra"},
    };
    for (const Case& c : cases) {
        const auto result = run(c.args);
        // The last argument labels each failure, so the case that broke can be told apart.
        EXPECT_EQ(result.status, c.status) << c.args.back() << '\n' << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "") << c.args.back();
    }
    EXPECT_TRUE(temporaryFolderIsEmpty());
}

TEST_F(CatalogueCommandTest, ParamsReportsABrokenCatalogue) {
    // An unclosed element makes the family catalogue unreadable.
    place("resource/Config/autopTranslator_AlderNew.xml", "<autopTranslator><object name='a'>");
    auto result = run({"params", "--model", "NV-A2"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("Invalid Xml File"), std::string::npos) << result.err;

    // A broken phone config is reported with a message of its own.
    place("resource/Autop/Image/PhoneConfig.xml", "<phoneconfig>");
    result = run({"params", "--model", "NV-A2"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("Init Phone Config Data Fail!"), std::string::npos) << result.err;
}

TEST_F(CatalogueCommandTest, ColumnsListsTheCsvColumnsOfTheModel) {
    auto result = run({"columns", "--model", "NV-B1"});
    ASSERT_EQ(result.status, 0) << result.err;
    // For NV-B1 nothing is dropped, and the columns come out in the order of the CSV model.
    EXPECT_EQ(result.out, "account\nlabel\nsip_server.1.address\nhotdesk\ncodec\nname\nvlan\n");
    EXPECT_TRUE(temporaryFolderIsEmpty());

    result = run({"columns", "--model", "NV-A20"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "account\nlabel\nsip_server.1.address\nvlan\n");

    // A plain CSVcfg.xml takes precedence over the resource file.
    place("resource/Autop/Config/CSVcfg.xml",
          R"(<CSVconfig><object name="o"><item name="only"/></object></CSVconfig>)");
    result = run({"columns", "--model", "NV-A20"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "only\n");
}

TEST_F(CatalogueCommandTest, ModelIsTheExactNameElseTheOnlyOneItBegins) {
    // NV-A2 is also the start of NV-A20: the exact name wins, in any case.
    auto result = run({"params", "--model", "nv-a2"});
    // The exact match is checked through the index: NV-A2's two accounts give account.1.enable,
    // and NV-A20's none give account.enable.
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("account.1.enable"), std::string::npos) << result.out;
    result = run({"params", "--model", "nv-a20"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("account.enable"), std::string::npos) << result.out;

    // A start shared by several models names them and picks none.
    result = run({"params", "--model", "nv-a"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    // The candidates are named in phone-config order, joined by a comma and a space.
    EXPECT_NE(result.err.find("NV-A2, NV-A20"), std::string::npos) << result.err;

    // No model at all: every model is listed.
    result = run({"params", "--model", "NV-Q"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("NV-A2, NV-A20, NV-E5, NV-B1, NV-X"), std::string::npos) << result.err;
}

TEST_F(CatalogueCommandTest, ColumnsFailures) {
    auto result = run({"columns", "--model", "NV-Q"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("No device model matches"), std::string::npos) << result.err;

    // With the resource gone and no plain CSVcfg.xml, columns has nothing to read and fails with
    // status 1.
    fs::remove(home / "resource/Autop/Config/CSVcfg.res");
    result = run({"columns", "--model", "NV-A2"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("Invalid Xml File"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");

    result = run({"columns"});
    EXPECT_EQ(result.status, 2);
    // --help prints usage to standard output with status 0, unlike a missing --model, which gives
    // 2.
    result = run({"columns", "--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("--model"), std::string::npos);
}

}    // namespace
}    // namespace ordalis
