/*
 * Tests the startup refresh of resource files from the resource server named in the info file.
 * Each test runs a local FTP server over a served folder and points the program folder at a
 * temporary home holding the info file and both local resource folders. updateResources logs in,
 * compares the local version.cfg with the remote one under ODL, downloads what is not current and
 * records versions. It reports downloads, failures and the login outcome, and the tests check
 * files, versions and leftovers on disk afterwards.
 */
#include "core/ftp/resourceupdate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/profile.h"
#include "core/base/programpaths.h"
#include "core/ftp/ftpclient.h"
#include "fixtures/ftp/ftptestserver.h"
#include "support/filesizelimit.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::FtpTestServer;

// Longer than any login on a loaded test machine; the refresh itself is what is tested.
constexpr auto kPatientWait = 60s;

TEST(VersionRule, RemoteMustBeginWithLocal) {
    struct Case {
        const char* local;
        const char* remote;
        bool current;
    };
    // A remote version is current when it begins with the local one, ignoring case: "1.2" accepts
    // "1.2.7", but "1.2.7" rejects "1.2"; either side empty is never current.
    const Case cases[] = {
        {"1.2", "1.2.7", true},     {"1.2.7", "1.2", false}, {"1.2", "1.2", true}, {"1.2", "1.3", false},
        {"v1.0a", "V1.0A.3", true}, {"", "1.2", false},      {"1.2", "", false},   {"", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(versionIsCurrent(c.local, c.remote), c.current) << c.local << " / " << c.remote;
    }
}

// Working files of a download left in `folder`: none of our own names
// (".ordalis-…") and no fixed "<file>.download" name.
std::vector<std::string> workingLeftovers(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // A leading dot catches our own working names; the suffix catches the fixed one.
        if (name.starts_with(".") || name.ends_with(".download")) names.push_back(name);
    }
    return names;
}

class ResourceUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.started());
        setProgramFolder(home_.path());
        // The refresh reads its server, user and password from this section.
        test::writeFile(home_ / "FtpInfo.cfg", "[ftp_server]\r\nIP=" + server_.address() +
                                                   "\r\nUserName=" + FtpTestServer::kUser +
                                                   "\r\nPassword=" + FtpTestServer::kPassword + "\r\n");
        // Both local resource folders exist so downloads have a place to land.
        fs::create_directories(home_ / "resource/Config");
        fs::create_directories(home_ / "resource/Autop/Config");
    }
    void TearDown() override {
        FtpClose();
        setProgramFolder({});
    }

    void remote(const std::string& path, const std::string& content) {
        fs::create_directories((served_ / path).parent_path());
        test::writeFile(served_ / path, content);
    }
    void local(const std::string& path, const std::string& content) { test::writeFile(home_ / path, content); }
    std::string localText(const std::string& path) { return test::readFile(home_ / path); }
    std::string localVersion(const char* file, const char* key) {
        return readProfileString(home_ / file, "version", key, "<missing>");
    }

    test::TempFolder home_;
    test::TempFolder served_;
    FtpTestServer server_{served_.path()};
};

TEST_F(ResourceUpdateTest, FamilyTableFollowsTheVersions) {
    // A comment block pushes the keys beyond the first kilobyte of the remote file.
    std::string remoteVersions = "; versions of the family catalogues\n";
    while (remoteVersions.size() < 3000) remoteVersions += "; padding padding padding padding padding padding\n";
    remoteVersions += "[version]\nAlderOld=1.2.7\nAlderNew=1.2\nBirch=2.0\nCedar=3.1\nElder=5\nElder-DECT=V7.0A.1\n";
    remote("ODL/resource/Config/version.cfg", remoteVersions);
    // Damson has a remote file but no remote version, and Cedar has no local version; Elder, added
    // next, has no remote file.
    for (const char* family : {"AlderOld", "AlderNew", "Birch", "Cedar", "Damson", "Elder-DECT"}) {
        remote(std::string("ODL/resource/Config/") + family + ".res", std::string("remote ") + family);
        local(std::string("resource/Config/") + family + ".res", std::string("local ") + family);
    }
    local("resource/Config/Elder.res", "local Elder");    // no remote file
    local("resource/Config/version.cfg",
          "[version]\nAlderOld=1.2\nAlderNew=1.2.7\nBirch=2.0\nDamson=1.0\nElder=4\nElder-DECT=v7.0a\n");

    const auto report = updateResources(kPatientWait);
    EXPECT_EQ(report.login, StartupLoginOutcome::Ready);

    const char* file = "resource/Config/version.cfg";
    // Older local version: downloaded, version taken over.
    EXPECT_EQ(localText("resource/Config/AlderNew.res"), "remote AlderNew");
    EXPECT_EQ(localVersion(file, "AlderNew"), "1.2");
    // Remote version extends the local one, or equals it: left alone.
    EXPECT_EQ(localText("resource/Config/AlderOld.res"), "local AlderOld");
    EXPECT_EQ(localVersion(file, "AlderOld"), "1.2");
    EXPECT_EQ(localText("resource/Config/Birch.res"), "local Birch");
    EXPECT_EQ(localText("resource/Config/Elder-DECT.res"), "local Elder-DECT");
    // Local version missing: downloaded, remote version recorded.
    EXPECT_EQ(localText("resource/Config/Cedar.res"), "remote Cedar");
    EXPECT_EQ(localVersion(file, "Cedar"), "3.1");
    // Remote version missing: downloaded, version written empty.
    EXPECT_EQ(localText("resource/Config/Damson.res"), "remote Damson");
    EXPECT_EQ(localVersion(file, "Damson"), "");
    // Remote file missing: the local one stays, the version is taken over.
    EXPECT_EQ(localText("resource/Config/Elder.res"), "local Elder");
    EXPECT_EQ(localVersion(file, "Elder"), "5");

    std::vector<std::string> downloaded = report.downloaded;
    std::sort(downloaded.begin(), downloaded.end());
    // Reported names are relative to the program folder, with a leading backslash and backslash
    // separators.
    EXPECT_EQ(downloaded, (std::vector<std::string>{"\\resource\\Config\\AlderNew.res", "\\resource\\Config\\Cedar.res",
                                                    "\\resource\\Config\\Damson.res"}));
    EXPECT_TRUE(report.failed.empty());
    EXPECT_FALSE(fs::exists(remoteTextCopyPath())) << "the copy of the remote version file is removed";
    EXPECT_EQ(workingLeftovers(home_ / "resource/Config"), std::vector<std::string>{});
    // When done, the refresh closes its connection and gives up the client lease.
    EXPECT_FALSE(FtpIsConnected());
    EXPECT_TRUE(FtpClientLease::tryAcquire()) << "the client is free for an upload";
}

TEST_F(ResourceUpdateTest, CommonTableWithoutARemoteVersionFileFetchesEverything) {
    remote("ODL/resource/Autop/Config/Dsskey.xml", "<remote dsskey/>");
    remote("ODL/resource/Autop/Config/phonesetting.cfg", "remote settings");
    local("resource/Autop/Config/Dsskey.xml", "<local dsskey/>");
    local("resource/Autop/Config/M1.res", "local M1");
    local("resource/Autop/Config/version.cfg", "[version]\nAutoDST=8\nDsskey=1.0\nM1=1.0\n");

    const auto report = updateResources(kPatientWait);
    EXPECT_EQ(report.login, StartupLoginOutcome::Ready);
    const char* file = "resource/Autop/Config/version.cfg";
    // With no remote version.cfg, every file the server holds is fetched, and each key in the loop
    // below is written empty, including keys the local file never had.
    EXPECT_EQ(localText("resource/Autop/Config/Dsskey.xml"), "<remote dsskey/>");
    EXPECT_EQ(localText("resource/Autop/Config/phonesetting.cfg"), "remote settings");
    EXPECT_EQ(localText("resource/Autop/Config/M1.res"), "local M1") << "no remote file: kept";
    for (const char* key : {"AutoDST", "Dsskey", "M1", "M2", "PhoneSetting", "CSV"}) {
        EXPECT_EQ(localVersion(file, key), "") << key;
    }
}

TEST_F(ResourceUpdateTest, AFailedDownloadKeepsTheFileAndItsVersion) {
    remote("ODL/resource/Autop/Config/version.cfg", "[version]\nAutoDST=9\nCSV=2.0\n");
    remote("ODL/resource/Autop/Config/CSVcfg.res", "remote csv");
    // The local file cannot be replaced: a folder stands in its way.
    fs::create_directories(home_ / "resource/Autop/Config/CSVcfg.res/inside");
    local("resource/Autop/Config/version.cfg", "[version]\nAutoDST=8\nCSV=1.0\n");

    const auto report = updateResources(kPatientWait);
    ASSERT_EQ(report.failed.size(), 1u);
    EXPECT_EQ(report.failed[0].file, "\\resource\\Autop\\Config\\CSVcfg.res");
    EXPECT_NE(report.failed[0].reason.find((home_ / "resource/Autop/Config/CSVcfg.res").string()), std::string::npos)
        << "names the file that could not be replaced: " << report.failed[0].reason;
    EXPECT_EQ(localVersion("resource/Autop/Config/version.cfg", "CSV"), "1.0") << "tried again next time";
    EXPECT_EQ(localVersion("resource/Autop/Config/version.cfg", "AutoDST"), "9") << "version-only entry";
    // No fixed-name working file is left behind either.
    EXPECT_FALSE(fs::exists(home_ / "resource/Autop/Config/CSVcfg.res.download"));
}

TEST_F(ResourceUpdateTest, ATransferThatFailsHalfWayKeepsTheOldFile) {
    remote("ODL/resource/Autop/Config/version.cfg", "[version]\nM2=2.0\n");
    remote("ODL/resource/Autop/Config/M2.res", std::string(1 << 20, 'r'));
    local("resource/Autop/Config/M2.res", "local M2");
    local("resource/Autop/Config/version.cfg", "[version]\nM2=1.0\n");
    RefreshReport report;
    {
        // A 64 KiB file size limit against the 1 MiB remote file makes the write fail part way;
        // the scope ends the limit before the assertions.
        const test::ScopedFileSizeLimit diskFull(64 * 1024);    // the download stops part of the way through
        report = updateResources(kPatientWait);
    }
    ASSERT_EQ(report.failed.size(), 1u);
    EXPECT_EQ(report.failed[0].file, "\\resource\\Autop\\Config\\M2.res");
    EXPECT_NE(report.failed[0].reason.find((home_ / "resource/Autop/Config/M2.res").string()), std::string::npos)
        << "names the file that could not be written: " << report.failed[0].reason;
    // The old file and its version stay, and the partial download is cleaned away.
    EXPECT_EQ(localText("resource/Autop/Config/M2.res"), "local M2");
    EXPECT_EQ(localVersion("resource/Autop/Config/version.cfg", "M2"), "1.0");
    EXPECT_EQ(workingLeftovers(home_ / "resource/Autop/Config"), std::vector<std::string>{});
}

TEST_F(ResourceUpdateTest, VersionsAreRecordedEvenWithoutALocalResourceFolder) {
    // With the whole local resource tree gone, the version files are still created.
    fs::remove_all(home_ / "resource");
    remote("ODL/resource/Config/version.cfg", "[version]\nAlderOld=1.0\nAlderNew=2.0\n");
    remote("ODL/resource/Autop/Config/version.cfg", "[version]\nAutoDST=3\n");
    updateResources(kPatientWait);
    EXPECT_EQ(localVersion("resource/Config/version.cfg", "AlderOld"), "1.0");
    EXPECT_EQ(localVersion("resource/Config/version.cfg", "AlderNew"), "2.0");
    EXPECT_EQ(localVersion("resource/Autop/Config/version.cfg", "AutoDST"), "3");
}

TEST_F(ResourceUpdateTest, FetchRemoteTextCopiesTheWholeFile) {
    std::string big;
    for (int i = 0; big.size() < 5000; ++i) big += "line " + std::to_string(i) + "\n";
    remote("big.cfg", big);
    // fetchRemoteText needs an open connection, so the test logs in itself.
    auto login = loginWithin(loadResourceServer(), kPatientWait);
    ASSERT_EQ(login.outcome, StartupLoginOutcome::Ready);

    const auto copy = fetchRemoteText("big.cfg");
    // The copy always goes to the one fixed path.
    ASSERT_EQ(copy, remoteTextCopyPath());
    EXPECT_EQ(test::readFile(copy), big);
    EXPECT_EQ(test::readFile(fetchRemoteText("missing.cfg")), "") << "unreadable: an empty copy";
}

TEST_F(ResourceUpdateTest, NothingHappensWithoutAServer) {
    local("resource/Config/version.cfg", "[version]\nBirch=1\n");
    // An empty IP means no server, giving NoServer even without a wait argument.
    test::writeFile(home_ / "FtpInfo.cfg", "[ftp_server]\nIP=\n");
    EXPECT_EQ(updateResources().login, StartupLoginOutcome::NoServer);

    test::writeFile(home_ / "FtpInfo.cfg",
                    "[ftp_server]\nIP=127.0.0.1:" + std::to_string(test::closedLocalPort()) + "\n");
    const auto report = updateResources(kPatientWait);
    EXPECT_EQ(report.login, StartupLoginOutcome::Failed);
    EXPECT_NE(report.loginFailure.find("Cannot log in to ftp://127.0.0.1:"), std::string::npos) << report.loginFailure;
    EXPECT_TRUE(report.downloaded.empty());
    EXPECT_EQ(localText("resource/Config/version.cfg"), "[version]\nBirch=1\n");
}

}    // namespace
}    // namespace ordalis
