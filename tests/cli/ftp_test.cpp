/*
 * Runs the built command-line program as a child process against a local FTP test server and
 * checks its upload and refresh commands by exit status, by the text on standard output and error,
 * and by the files that land in the served folder and in the home folder's FtpInfo.cfg. The
 * fixture makes three temporary folders and starts a server on the served one. It hands the
 * password over through ORDALIS_FTP_PASSWORD, which TearDown clears so no later test inherits it.
 * Every run made through upload() also checks that the password shows up in neither stream. Status
 * 0 is success, 1 a failed transfer or login, and 2 a usage error.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/ftp/ftptestserver.h"
#include "support/runcommand.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;
using test::FtpTestServer;

// Members are built in declaration order, so served_ exists before server_ is given its path.
// Moving server_ above served_ would hand the server the path of a folder not yet constructed.
class UploadCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT in SetUp ends the test at once if the server did not start, so a dead server is
        // not misread as a failed upload.
        ASSERT_TRUE(server_.started());
        // The configs subfolder exists only so that the "\\configs" targets find it; the
        // missing-folder test relies on its own path not being created here.
        fs::create_directories(served_ / "configs");
        test::writeFile(work_ / "a.cfg", "new a");
        test::writeFile(work_ / "b.cfg", "new b");
        // The final 1 overwrites any value already set, such as the wrong password that one test
        // puts in.
        setenv("ORDALIS_FTP_PASSWORD", FtpTestServer::kPassword, 1);
    }
    void TearDown() override { unsetenv("ORDALIS_FTP_PASSWORD"); }

    // Builds argv as program, --home at the temporary home (so remembered settings never touch a
    // real one), the upload subcommand and the fixed user, then the test's own arguments. It
    // checks both streams for the password on every run and still returns the result, so callers
    // make their own checks.
    test::RunResult upload(std::vector<std::string> extra) {
        std::vector<std::string> args{ORDALIS_CLI_PATH, "--home", home_.path().string(),
                                      "upload",         "--user", FtpTestServer::kUser};
        args.insert(args.end(), extra.begin(), extra.end());
        auto result = test::runCommand(args);
        EXPECT_EQ(result.out.find(FtpTestServer::kPassword), std::string::npos);
        EXPECT_EQ(result.err.find(FtpTestServer::kPassword), std::string::npos);
        return result;
    }
    // Appends a folder written with backslashes to the server address, e.g. server("\\configs") is
    // the address followed by \configs; the missing-folder test expects the program to report such
    // a folder with forward slashes.
    std::string server(const char* folder = "") const { return server_.address() + folder; }

    test::TempFolder home_;
    test::TempFolder work_;
    test::TempFolder served_;
    FtpTestServer server_{served_.path()};
};

TEST_F(UploadCommandTest, UploadsAndRemembersWithoutTheClearPassword) {
    const auto result =
        upload({"--server", server("\\configs"), (work_ / "a.cfg").string(), (work_ / "b.cfg").string()});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("Files have been upload"), std::string::npos);
    EXPECT_NE(result.out.find("2 uploaded, 0 kept, 0 failed\n"), std::string::npos) << result.out;
    EXPECT_EQ(test::readFile(served_ / "configs/a.cfg"), "new a");
    EXPECT_EQ(test::readFile(served_ / "configs/b.cfg"), "new b");
    // No --no-save was given, so the run writes its settings into the temporary home; the user
    // name must be there and the password must not.
    const auto settings = test::readFile(home_ / "FtpInfo.cfg");
    EXPECT_NE(settings.find("UserName=tester"), std::string::npos);
    EXPECT_EQ(settings.find(FtpTestServer::kPassword), std::string::npos);
}

TEST_F(UploadCommandTest, ReplaceFlagAnswersTheQuestionAndAKeptFileIsNoFailure) {
    test::writeFile(served_ / "a.cfg", "old a");
    // The summary line counts uploaded, kept and failed files separately, and a kept file adds
    // nothing to failed.
    auto kept = upload({"--server", server(), (work_ / "a.cfg").string()});    // no terminal: defaults to no
    EXPECT_EQ(kept.status, 0) << kept.err;
    // The run still prints its general failure message on standard error even though the kept file
    // leaves the exit status at 0.
    EXPECT_NE(kept.err.find("Files upload failed"), std::string::npos) << "the run's own words stay";
    EXPECT_NE(kept.out.find("0 uploaded, 1 kept, 0 failed\n"), std::string::npos) << kept.out;
    EXPECT_NE(kept.err.find("had have the file a.cfg!\n Do you want to replace it? no (--replace no)"),
              std::string::npos)
        << "says why: " << kept.err;
    EXPECT_EQ(test::readFile(served_ / "a.cfg"), "old a");
    // A run that uploaded nothing leaves no FtpInfo.cfg behind, even without --no-save.
    EXPECT_FALSE(fs::exists(home_ / "FtpInfo.cfg"));

    auto replaced = upload({"--server", server(), "--replace", "yes", (work_ / "a.cfg").string()});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(test::readFile(served_ / "a.cfg"), "new a");

    // One kept, one sent, one that cannot be sent (a folder stands where the file would go).
    test::writeFile(work_ / "c.cfg", "new c");
    // A folder named c.cfg on the server blocks that one upload, which gives the third outcome in
    // one run: a.cfg is kept, b.cfg is sent and c.cfg fails.
    fs::create_directories(served_ / "c.cfg");
    auto mixed = upload({"--server", server(), "--replace", "no", (work_ / "a.cfg").string(),
                         (work_ / "b.cfg").string(), (work_ / "c.cfg").string()});
    EXPECT_EQ(mixed.status, 1) << "a failed transfer fails the run";
    EXPECT_NE(mixed.out.find("1 uploaded, 1 kept, 1 failed\n"), std::string::npos) << mixed.out;
    EXPECT_NE(mixed.err.find("Cannot upload to ftp://" + server() + "/c.cfg"), std::string::npos) << mixed.err;
}

// --no-save keeps this run from writing settings. Note that upload() only checks for the fixture's
// real password, so the wrong one is checked separately below.
TEST_F(UploadCommandTest, AWrongPasswordFails) {
    setenv("ORDALIS_FTP_PASSWORD", "not the password", 1);
    const auto result = upload({"--server", server(), "--no-save", (work_ / "a.cfg").string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("Files upload failed"), std::string::npos);
    // 530 is the FTP reply code for a refused login; the message passes the server's reply on.
    EXPECT_NE(result.err.find("Cannot log in to ftp://" + server() + " as tester: 530"), std::string::npos)
        << "says which server refused and what it answered: " << result.err;
    EXPECT_EQ(result.err.find("not the password"), std::string::npos);
    EXPECT_FALSE(fs::exists(served_ / "a.cfg"));
}

// Without --create-folders, a missing remote folder fails every file but is reported only once.
// With the flag, the whole nested path is created and both files arrive.
TEST_F(UploadCommandTest, AMissingFolderIsNamedOnceOrCreated) {
    const std::string a = (work_ / "a.cfg").string();
    const std::string b = (work_ / "b.cfg").string();
    const auto missing = upload({"--server", server("\\no\\folder"), "--no-save", a, b});
    EXPECT_EQ(missing.status, 1);
    const std::string named = "The server has no folder no/folder (" + server() + ")";
    const auto at = missing.err.find(named);
    EXPECT_NE(at, std::string::npos) << missing.err;
    // Searching again from one past the first hit finds a second copy if the message were
    // repeated, e.g. once per file.
    EXPECT_EQ(missing.err.find(named, at + 1), std::string::npos) << "said once: " << missing.err;
    // The file names appear nowhere in the errors, which shows the failure is reported for the
    // folder rather than for each file.
    EXPECT_EQ(missing.err.find("a.cfg"), std::string::npos) << "not per file: " << missing.err;
    EXPECT_NE(missing.out.find("0 uploaded, 0 kept, 2 failed\n"), std::string::npos) << missing.out;
    EXPECT_FALSE(fs::exists(served_ / "no"));

    const auto created = upload({"--server", server("\\no\\folder"), "--no-save", "--create-folders", a, b});
    EXPECT_EQ(created.status, 0) << created.err;
    EXPECT_NE(created.out.find("2 uploaded, 0 kept, 0 failed\n"), std::string::npos) << created.out;
    EXPECT_EQ(test::readFile(served_ / "no/folder/a.cfg"), "new a");
    EXPECT_EQ(test::readFile(served_ / "no/folder/b.cfg"), "new b");
}

TEST_F(UploadCommandTest, TheRememberedPasswordServesTheSameServerAndUser) {
    // This first run saves the settings, including the password in some form other than clear
    // text, for this server and user.
    ASSERT_EQ(upload({"--server", server(), (work_ / "a.cfg").string()}).status, 0);
    unsetenv("ORDALIS_FTP_PASSWORD");    // no password given, no terminal to type one

    // A different folder on the same server and user is still served by the remembered password.
    const auto again = upload({"--server", server("\\configs"), (work_ / "b.cfg").string()});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(test::readFile(served_ / "configs/b.cfg"), "new b");

    // Another user: the remembered password is not theirs.
    std::vector<std::string> args{ORDALIS_CLI_PATH, "--home", home_.path().string(),     "upload", "--user", "someone",
                                  "--server",       server(), (work_ / "b.cfg").string()};
    // This is built by hand because upload() always passes the fixture's user. With no password
    // and no terminal, status 2 asks for the environment variable.
    const auto other = test::runCommand(args);
    EXPECT_EQ(other.status, 2);
    EXPECT_NE(other.err.find("ORDALIS_FTP_PASSWORD"), std::string::npos) << other.err;
}

// Each call is a separate usage error, answered with status 2 before any transfer: a host
// containing a space, an unknown --replace answer, a missing local file, no files at all,
// --ca-file or --accept-self-signed on plain FTP, and finally no password anywhere.
TEST_F(UploadCommandTest, BadUsageIsStatusTwo) {
    const auto file = (work_ / "a.cfg").string();
    EXPECT_EQ(upload({"--server", "bad host", file}).status, 2);
    EXPECT_EQ(upload({"--server", server(), "--replace", "maybe", file}).status, 2);
    EXPECT_EQ(upload({"--server", server(), (work_ / "missing.cfg").string()}).status, 2);
    EXPECT_EQ(upload({"--server", server()}).status, 2);
    EXPECT_EQ(upload({"--server", server(), "--ca-file", file, file}).status, 2) << "a CA file needs ftps";
    EXPECT_EQ(upload({"--server", server(), "--accept-self-signed", file}).status, 2) << "plain FTP has no certificate";
    unsetenv("ORDALIS_FTP_PASSWORD");
    const auto noPassword = upload({"--server", server(), file});
    EXPECT_EQ(noPassword.status, 2);
    EXPECT_NE(noPassword.err.find("ORDALIS_FTP_PASSWORD"), std::string::npos);
    EXPECT_FALSE(fs::exists(served_ / "a.cfg"));
}

}    // namespace
}    // namespace ordalis

namespace ordalis {
namespace {

// Refresh takes its server, user and password only from FtpInfo.cfg in the home folder. The served
// ODL folder mirrors the home folder: version.cfg is 2.0 there and 1.0 at home, and the run is
// expected to fetch Birch.res and list it with a backslash path. A second run does not list it
// again. An empty IP, a refused login and a closed port each give status 1.
TEST(RefreshCommand, ListsWhatItDownloaded) {
    test::TempFolder home;
    test::TempFolder served;
    test::FtpTestServer server(served.path());
    ASSERT_TRUE(server.started());
    fs::create_directories(served / "ODL/resource/Config");
    fs::create_directories(home / "resource/Config");
    test::writeFile(served / "ODL/resource/Config/version.cfg", "[version]\nBirch=2.0\n");
    test::writeFile(served / "ODL/resource/Config/Birch.res", "remote birch");
    test::writeFile(home / "resource/Config/version.cfg", "[version]\nBirch=1.0\n");
    test::writeFile(home / "FtpInfo.cfg", "[ftp_server]\nIP=" + server.address() +
                                              "\nUserName=" + test::FtpTestServer::kUser +
                                              "\nPassword=" + test::FtpTestServer::kPassword + "\n");
    const std::vector<std::string> args{ORDALIS_CLI_PATH, "--home", home.path().string(), "refresh"};

    auto first = test::runCommand(args);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("Downloaded \\resource\\Config\\Birch.res"), std::string::npos) << first.out;
    EXPECT_EQ(test::readFile(home / "resource/Config/Birch.res"), "remote birch");

    auto second = test::runCommand(args);
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.out.find("Downloaded \\resource\\Config\\Birch.res"), std::string::npos) << second.out;

    // An [ftp_server] section whose IP is empty counts as having no server, and the error names
    // that section.
    test::writeFile(home / "FtpInfo.cfg", "[ftp_server]\nIP=\n");
    auto none = test::runCommand(args);
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("ftp_server"), std::string::npos);

    // A refused login says which server and what it answered.
    test::writeFile(home / "FtpInfo.cfg", "[ftp_server]\nIP=" + server.address() +
                                              "\nUserName=" + test::FtpTestServer::kUser + "\nPassword=wrong\n");
    auto refused = test::runCommand(args);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("Cannot log in to ftp://" + server.address() + " as tester: 530"), std::string::npos)
        << refused.err;

    // A closed port: the client's own error, with the server.
    const std::string closed = "127.0.0.1:" + std::to_string(test::closedLocalPort());
    test::writeFile(home / "FtpInfo.cfg", "[ftp_server]\nIP=" + closed + "\n");
    auto unreachable = test::runCommand(args);
    EXPECT_EQ(unreachable.status, 1);
    EXPECT_NE(unreachable.err.find("Cannot log in to ftp://" + closed), std::string::npos) << unreachable.err;
}

}    // namespace
}    // namespace ordalis
