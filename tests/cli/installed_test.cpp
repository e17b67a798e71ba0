// ordalis-cli run from an installed tree: <prefix>/bin/ordalis-cli with the
// data set in <prefix>/share/ordalis and the .xls helper in
// <prefix>/libexec/ordalis, as a package or a DESTDIR staging lays it out,
// with HOME and the XDG folders pointed at private folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fixtures/ftp/ftptestserver.h"
#include "support/opensslreference.h"
#include "support/runcommand.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;

// The key the test uses to encipher the delivered CSV model at 185. The program must decipher it
// as it would in an installed tree.
constexpr char kResourceKey[] = "kopwuv4419dzrmth";
// Passed to generate --key. The expected bytes at 291 are built with the same key through the
// OpenSSL reference.
constexpr char kKey[] = "Abcdefgh12345678";

// A hard link where the file system allows it (the program is large), else a copy.
void place(const fs::path& from, const fs::path& to) {
    // Both the hard link and the copy need the parent folder to exist.
    fs::create_directories(to.parent_path());
    std::error_code error;
    // The error_code overload reports a failure, for example when the build and temporary folders
    // are on different file systems, without throwing. copy_file then makes a full copy.
    fs::create_hard_link(from, to, error);
    if (error) fs::copy_file(from, to);
}

// Every file and folder below `root` with its size and time, apart from the
// folders a run may write to.
std::map<std::string, std::string> snapshot(const fs::path& root, const std::vector<fs::path>& writable) {
    // Keys are paths relative to root. Values are "<size> <time>", or "folder <time>" for anything
    // that is not a regular file. Comparing two snapshots with == shows any entry that was added,
    // removed, resized or rewritten.
    std::map<std::string, std::string> entries;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        bool skip = false;
        // Only exact path matches are skipped.
        for (const fs::path& folder : writable) skip = skip || it->path() == folder;
        if (skip) {
            // The skipped folder is left out of the map, and nothing below it is visited either.
            it.disable_recursion_pending();
            continue;
        }
        const std::string size = it->is_regular_file() ? std::to_string(it->file_size()) : "folder";
        // The write time's tick count changes when a file is rewritten, even if its size stays the
        // same.
        entries[fs::relative(it->path(), root).string()] =
            size + " " + std::to_string(it->last_write_time().time_since_epoch().count());
    }
    return entries;
}

class InstalledTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The helper is taken from the build folder, next to the built program.
        const fs::path built = fs::path(ORDALIS_CLI_PATH).parent_path();
        place(ORDALIS_CLI_PATH, program_);
        place(built / "ordalis-xls-reader", root_ / "usr/libexec/ordalis/ordalis-xls-reader");
        // The engine fixture as the delivered data, its CSV model enciphered as
        // the build delivers it (so reading it needs a temporary copy).
        const fs::path fixture = fs::path(ORDALIS_SOURCE_DIR) / "tests/fixtures/engine/home";
        fs::create_directories(shared_);
        fs::copy(fixture, shared_, fs::copy_options::recursive);
        const fs::path csvModel = shared_ / "resource/Autop/Config/CSVcfg.xml";
        // The model is space-padded, enciphered under kResourceKey and saved as CSVcfg.res. The
        // XML is then removed, so only the enciphered form is delivered.
        writeFile(csvModel.parent_path() / "CSVcfg.res",
                  test::opensslEcb(test::spacePadded(readFile(csvModel)), kResourceKey, false));
        fs::remove(csvModel);
        // config_/ordalis is not made here, so the test at 262 can show that reading settings
        // creates no folder.
        for (const fs::path& folder : {home_, config_, data_, runtime_, systemTemp_, work_}) {
            fs::create_directories(folder);
        }
        // Mode replace leaves the runtime folder owner-only (0700).
        fs::permissions(runtime_, fs::perms::owner_all, fs::perm_options::replace);
    }

    // Runs the installed program with only the variables a desktop session sets.
    test::RunResult run(std::vector<std::string> args, bool withXdg = true) const {
        // env -u drops these variables if the test's own environment has them set. HOME and TMPDIR
        // always point into the tree, so no real user folder is reached.
        std::vector<std::string> command{"/usr/bin/env",
                                         "-u",
                                         "ORDALIS_HOME",
                                         "-u",
                                         "XDG_CONFIG_HOME",
                                         "-u",
                                         "XDG_DATA_HOME",
                                         "-u",
                                         "XDG_RUNTIME_DIR",
                                         "HOME=" + home_.string(),
                                         "TMPDIR=" + systemTemp_.string()};
        // With withXdg false the XDG variables stay unset, so the program falls back to HOME and
        // TMPDIR, as checked at 246.
        if (withXdg) {
            command.insert(command.end(), {"XDG_CONFIG_HOME=" + config_.string(), "XDG_DATA_HOME=" + data_.string(),
                                           "XDG_RUNTIME_DIR=" + runtime_.string()});
        }
        // env runs the program named after its assignments, with the remaining arguments.
        command.push_back(program_.string());
        command.insert(command.end(), args.begin(), args.end());
        return test::runCommand(command);
    }

    // Everything a run may not touch: the tree outside the output and per-user folders.
    std::map<std::string, std::string> untouchable() const {
        // home_ and systemTemp_ are not excluded, so anything written under HOME or TMPDIR also
        // counts as a change.
        return snapshot(root_.path(), {work_, config_, data_, runtime_});
    }

    // Declared first because the path members below are initialised from root_ in declaration
    // order.
    test::TempFolder root_;
    fs::path program_ = root_ / "usr/bin/ordalis-cli";
    fs::path shared_ = root_ / "usr/share/ordalis";
    fs::path home_ = root_ / "home";
    fs::path config_ = root_ / "config";
    fs::path data_ = root_ / "data";
    fs::path runtime_ = root_ / "run";
    fs::path systemTemp_ = root_ / "systmp";
    fs::path work_ = root_ / "work";
};

TEST_F(InstalledTreeTest, VersionShowsTheInstalledLayoutAndItsFolders) {
    const auto result = run({"--version"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with("ordalis-cli ")) << result.out;
    // The data line ends with "\n" so it matches the whole path, not the start of a longer one.
    for (const std::string& line :
         {std::string("layout: installed"), "data: " + shared_.string() + "\n",
          "refreshed data: " + (data_ / "ordalis").string(), "settings: " + (config_ / "ordalis").string(),
          "language setting: " + (config_ / "ordalis/Language.ini").string(),
          "temporary files: a private folder in " + runtime_.string(),
          "helper programs: " + (root_ / "usr/libexec/ordalis").string()}) {
        EXPECT_NE(result.out.find(line), std::string::npos) << line << "\n" << result.out;
    }

    // Without the XDG variables: below HOME, and the system's temporary folder.
    const auto plain = run({"--version"}, false);
    // Without XDG variables, settings and refreshed data go below HOME's .config and .local/share,
    // and temporary files go into TMPDIR.
    EXPECT_NE(plain.out.find("settings: " + (home_ / ".config/ordalis").string()), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find("refreshed data: " + (home_ / ".local/share/ordalis").string()), std::string::npos);
    EXPECT_NE(plain.out.find("temporary files: a private folder in " + systemTemp_.string()), std::string::npos);

    // --home still makes any folder a portable program folder.
    const auto portable = run({"--home", work_.string(), "--version"});
    // --home makes work_ the data folder, with "portable (--home)" as the layout.
    EXPECT_NE(portable.out.find("layout: portable (--home)\ndata: " + work_.string() + "\n"), std::string::npos)
        << portable.out;
}

TEST_F(InstalledTreeTest, ModelsReadsTheDeliveredDataAndARefreshedFileShadowsIt) {
    const auto before = untouchable();
    const auto delivered = run({"models"});
    ASSERT_EQ(delivered.status, 0) << delivered.err;
    EXPECT_NE(delivered.out.find("NV-X10"), std::string::npos) << delivered.out;
    // Listing models only reads settings, so the per-user settings folder must still be missing.
    EXPECT_FALSE(fs::exists(config_ / "ordalis")) << "reading settings creates no folder";

    // A file under data_/ordalis at the same relative path as a delivered one is read in its
    // place.
    const fs::path refreshed = data_ / "ordalis/resource/Autop/Image/PhoneConfig.xml";
    fs::create_directories(refreshed.parent_path());
    writeFile(refreshed, "<phoneconfig defaultDev=\"NV-R2\"><item dev=\"NV-R1\"/><item dev=\"NV-R2\"/></phoneconfig>");
    const auto shadowed = run({"models"});
    // Items without autopres print an empty family after the tab. The list's own default, NV-R2,
    // gets " *".
    EXPECT_EQ(shadowed.out, "NV-R1\t\nNV-R2\t *\n") << shadowed.err;

    // The user's own default device overrides the list's.
    fs::create_directories(config_ / "ordalis");
    // The user's DefaultDevice.ini moves the mark to NV-R1.
    writeFile(config_ / "ordalis/DefaultDevice.ini", "[phoneconfig]\ndefaultDev=NV-R1\n");
    EXPECT_EQ(run({"models"}).out, "NV-R1\t *\nNV-R2\t\n");
    // The folders written by the test itself are in config_ and data_, which the snapshot leaves
    // out.
    EXPECT_EQ(untouchable(), before);
}

TEST_F(InstalledTreeTest, GeneratingWritesOnlyTheOutputAndLeavesNoTemporaryFiles) {
    const auto before = untouchable();
    writeFile(work_ / "base.cfg", "#!version:1.0.0.1\naccount.1.label = base\n");
    writeFile(work_ / "table.csv",
              "Mac,account,label,display_name,password,vlan.id\r\n00aa00bbccdd,1,Desk,Smith,pw,7\r\n");
    const auto csv = run({"csv-generate", "--model", "nv-x", "--csv", (work_ / "table.csv").string(), "--base",
                          (work_ / "base.cfg").string(), "--out", (work_ / "csv").string()});
    ASSERT_EQ(csv.status, 0) << csv.err;
    // The CSV column vlan.id comes out as the key network.vlan.id.
    EXPECT_NE(readFile(work_ / "csv/00aa00bbccdd.cfg").find("network.vlan.id = 7"), std::string::npos);

    writeFile(work_ / "t.cfg", "#!version:1.0.0.1\naccount.1.label = x\n");
    const auto keyed = run({"generate", "--template", (work_ / "t.cfg").string(), "--out", (work_ / "gen").string(),
                            "--mac", "00aa00bbcc01", "--key", kKey});
    ASSERT_EQ(keyed.status, 0) << keyed.err;
    // The output is the template with CRLF line ends, space-padded and enciphered under kKey.
    EXPECT_EQ(readFile(work_ / "gen/00aa00bbcc01.cfg"),
              test::opensslEcb(test::spacePadded("#!version:1.0.0.1\r\naccount.1.label = x\r\n"), kKey, false));

    // Nothing beside the program or in the delivered data; the private
    // temporary folder went away with the program.
    EXPECT_EQ(untouchable(), before);
    // No tmp folder beside the program.
    EXPECT_FALSE(fs::exists(program_.parent_path() / "tmp"));
    // The runtime folder is empty again, so the private temporary folder was removed when the
    // program finished.
    EXPECT_TRUE(fs::is_empty(runtime_));
}

TEST_F(InstalledTreeTest, UploadKeepsItsSettingsInTheConfigFolderForTheOwnerOnly) {
    test::TempFolder served;
    test::FtpTestServer server(served.path());
    ASSERT_TRUE(server.started());
    writeFile(work_ / "a.cfg", "new a");
    // env passes this variable through to the program. It is set only around the run so later
    // tests do not inherit it.
    setenv("ORDALIS_FTP_PASSWORD", test::FtpTestServer::kPassword, 1);
    const auto before = untouchable();
    const auto result =
        run({"upload", "--user", test::FtpTestServer::kUser, "--server", server.address(), (work_ / "a.cfg").string()});
    unsetenv("ORDALIS_FTP_PASSWORD");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(served / "a.cfg"), "new a");
    const fs::path settings = config_ / "ordalis/FtpInfo.cfg";
    ASSERT_TRUE(fs::exists(settings));
    // The saved FTP settings file is readable and writable by the owner only (0600), and its
    // folder is owner-only (0700).
    EXPECT_EQ(fs::status(settings).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(settings.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(untouchable(), before);
}

TEST_F(InstalledTreeTest, RefreshDownloadsIntoTheDataFolderAndKeepsTheDeliveredFiles) {
    test::TempFolder served;
    test::FtpTestServer server(served.path());
    ASSERT_TRUE(server.started());
    fs::create_directories(served / "ODL/resource/Autop/Config");
    // The server lists Dsskey at 2.0 and M1 at 1.0. The delivered copy, written at 327, has Dsskey
    // at 1.0, so only Dsskey is newer.
    writeFile(served / "ODL/resource/Autop/Config/version.cfg", "[version]\nDsskey=2.0\nM1=1.0\n");
    writeFile(served / "ODL/resource/Autop/Config/Dsskey.xml", "remote dsskey");
    // Written before the snapshot at 332, so this change is part of the baseline.
    writeFile(shared_ / "resource/Autop/Config/version.cfg", "[version]\nDsskey=1.0\nM1=1.0\n");
    fs::create_directories(config_ / "ordalis");
    writeFile(config_ / "ordalis/FtpInfo.cfg", "[ftp_server]\nIP=" + server.address() +
                                                   "\nUserName=" + test::FtpTestServer::kUser +
                                                   "\nPassword=" + test::FtpTestServer::kPassword + "\n");
    const auto before = untouchable();
    const auto result = run({"refresh"});
    EXPECT_EQ(result.status, 0) << result.err;
    // The report names the downloaded file with backslash separators.
    EXPECT_NE(result.out.find("Downloaded \\resource\\Autop\\Config\\Dsskey.xml"), std::string::npos) << result.out;
    EXPECT_EQ(readFile(data_ / "ordalis/resource/Autop/Config/Dsskey.xml"), "remote dsskey");
    // The version file there began as the delivered one: M1 stays current.
    const std::string versions = readFile(data_ / "ordalis/resource/Autop/Config/version.cfg");
    EXPECT_NE(versions.find("Dsskey=2.0"), std::string::npos) << versions;
    EXPECT_NE(versions.find("M1=1.0"), std::string::npos) << versions;
    // The delivered version file and Dsskey data under shared_ are unchanged, because the download
    // went into data_ only.
    EXPECT_EQ(untouchable(), before);
    EXPECT_TRUE(fs::is_empty(runtime_));
}

}    // namespace
}    // namespace ordalis
