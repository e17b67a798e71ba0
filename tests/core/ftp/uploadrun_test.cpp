/*
 * Tests the upload run end to end against a local FTP test server. Each test builds an UploadJob
 * whose server string is the server's address plus a backslash-separated folder, runs it through
 * runUpload or an UploadWorker, and then checks three things: the files in the served folder, the
 * messages recorded by the queued user interface, and whether settings were written to
 * ftpInfoFile(). The fixture points the program folder at a temporary home that holds two local
 * files, and clears it again after each test. A question from the run is answered from a queue, or
 * held open by a gate so that a second run can be tried while the first is still going.
 */
#include "core/ftp/uploadrun.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "core/base/programpaths.h"
#include "core/ftp/ftpclient.h"
#include "core/ftp/ftpsettings.h"
#include "fixtures/ftp/ftptestserver.h"
#include "support/queueduserinterface.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;
using test::FtpTestServer;

// These texts are compared exactly against the recorded messages: the first is shown after a
// successful run, the second when every file was kept on the server.
constexpr const char* kDone = "Files have been upload";
constexpr const char* kKeptAll = "No file was sent: the server's files were kept.";

// Whether a run ran and succeeded.
std::optional<bool> succeeded(const std::optional<Status>& result) {
    // An empty result gives nullopt, so comparing with true separates a run that never produced a
    // result from one that failed.
    if (!result) return std::nullopt;
    return result->ok();
}

// The result box of a failed run: the message, then the reason.
std::string failed(const std::string& reason) { return "Files upload failed\n" + reason; }

// Members are built in declaration order, so served_ exists before server_ is constructed from its
// path.
class UploadRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // If the test server did not start, the test stops here, before the program folder is
        // changed.
        ASSERT_TRUE(server_.started());
        // Program paths now point at home_, so ftpInfoFile() and the stored settings land in this
        // test's temporary folder.
        setProgramFolder(home_.path());
        // configs/phones exists before every test, so a job aimed at \configs\phones finds its
        // folder; any other folder needs createFolders.
        fs::create_directories(served_ / "configs/phones");
        test::writeFile(home_ / "a.cfg", "new a");
        test::writeFile(home_ / "b.cfg", "new b");
    }
    // Clears the program folder so that no later code writes into this test's deleted home.
    void TearDown() override { setProgramFolder({}); }

    // The folder string is appended to the address as it is, so an empty folder leaves the bare
    // address and files go to the login folder.
    UploadJob job(std::string folder, std::vector<fs::path> files) const {
        UploadJob result;
        result.server = server_.address() + folder;
        result.user = FtpTestServer::kUser;
        result.password = FtpTestServer::kPassword;
        result.files = std::move(files);
        return result;
    }

    test::TempFolder home_;
    test::TempFolder served_;
    FtpTestServer server_{served_.path()};
    test::QueuedUserInterface ui_;
};

TEST_F(UploadRunTest, SendsIntoTheFolderAndRemembersTheSettings) {
    EXPECT_TRUE(runUpload(job("\\configs\\phones", {home_ / "a.cfg", home_ / "b.cfg"}), ui_));
    EXPECT_EQ(ui_.texts(), std::vector<std::string>{kDone});
    EXPECT_EQ(test::readFile(served_ / "configs/phones/a.cfg"), "new a");
    EXPECT_EQ(test::readFile(served_ / "configs/phones/b.cfg"), "new b");
    // The run must close the FTP client itself before it returns.
    EXPECT_FALSE(FtpIsConnected()) << "the run closes the client";

    const auto stored = loadFtpUserSettings();
    // The folder part is dropped before saving: only server_.address() is stored as the server.
    EXPECT_EQ(stored.server, server_.address()) << "stored without the folder";
    EXPECT_EQ(stored.user, FtpTestServer::kUser);
    EXPECT_EQ(stored.password, FtpTestServer::kPassword);
}

TEST_F(UploadRunTest, WithoutAFolderFilesGoToTheLoginFolder) {
    EXPECT_TRUE(runUpload(job("", {home_ / "a.cfg"}), ui_));
    EXPECT_EQ(test::readFile(served_ / "a.cfg"), "new a");
}

TEST_F(UploadRunTest, AsksBeforeReplacing) {
    struct Case {
        Answer answer;
        bool replaced;
    };
    // Yes replaces the file. No and Cancel keep the server's copy, and because nothing was sent
    // the run fails with kKeptAll.
    for (const Case c : {Case{Answer::Yes, true}, Case{Answer::No, false}, Case{Answer::Cancel, false}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        test::writeFile(served_ / "configs/phones/a.cfg", "old a");
        // Removing the settings file makes each case prove on its own that settings are saved, or
        // not.
        fs::remove(ftpInfoFile());
        test::QueuedUserInterface ui;
        ui.queueAnswer(c.answer);
        EXPECT_EQ(runUpload(job("\\configs\\phones", {home_ / "a.cfg"}), ui).ok(), c.replaced);

        // Exactly two boxes are shown: the replace question, then the result box.
        ASSERT_EQ(ui.shown.size(), 2u);
        EXPECT_TRUE(ui.shown[0].question);
        EXPECT_EQ(ui.shown[0].buttons, Buttons::YesNoCancel);
        EXPECT_EQ(ui.shown[0].text,
                  "The Ftp server had have the file configs/phones/a.cfg!\n Do you want to replace it?");
        EXPECT_EQ(ui.shown[1].text, c.replaced ? std::string(kDone) : failed(kKeptAll));
        EXPECT_EQ(test::readFile(served_ / "configs/phones/a.cfg"), c.replaced ? "new a" : "old a");
        EXPECT_EQ(fs::exists(ftpInfoFile()), c.replaced) << "settings are saved only after success";
    }
}

TEST_F(UploadRunTest, AFileThatCannotBeSentFailsTheRun) {
    // The first file cannot be read, the second goes through: a later
    // success does not hide the failure.
    const Status first = runUpload(job("", {home_ / "missing.cfg", home_ / "b.cfg"}), ui_);
    EXPECT_FALSE(first);
    EXPECT_EQ(first.reason(), "Cannot read the local file " + (home_ / "missing.cfg").string());
    EXPECT_EQ(ui_.texts(), std::vector<std::string>{failed(first.reason())});
    EXPECT_EQ(test::readFile(served_ / "b.cfg"), "new b");
    EXPECT_FALSE(fs::exists(ftpInfoFile()));

    // The first goes through, the second cannot be read.
    test::QueuedUserInterface second;
    fs::remove(ftpInfoFile());
    const Status last = runUpload(job("", {home_ / "a.cfg", home_ / "missing.cfg"}), second);
    EXPECT_FALSE(last);
    EXPECT_EQ(last.reason(), "Cannot read the local file " + (home_ / "missing.cfg").string());
    EXPECT_EQ(second.texts(), std::vector<std::string>{failed(last.reason())});
    EXPECT_FALSE(fs::exists(ftpInfoFile()));

    // Every failed file is listed, the first ten by reason.
    std::vector<fs::path> many;
    // Twelve unreadable files give a reason that names missing0 to missing9, each followed by a
    // newline, then "+2 more files not sent"; missing10 and missing11 are never named.
    for (int i = 0; i < 12; ++i) many.push_back(home_ / ("missing" + std::to_string(i) + ".cfg"));
    test::QueuedUserInterface listed;
    const Status all = runUpload(job("", many), listed);
    EXPECT_NE(all.reason().find("missing0.cfg\n"), std::string::npos) << all.reason();
    EXPECT_NE(all.reason().find("missing9.cfg\n+2 more files not sent"), std::string::npos) << all.reason();
    EXPECT_EQ(all.reason().find("missing10.cfg"), std::string::npos);

    // A file kept on the server is no failure.
    fs::remove(served_ / "b.cfg");
    test::writeFile(served_ / "a.cfg", "old a");
    test::QueuedUserInterface third;
    third.queueAnswer(Answer::No);
    // b.cfg is sent and a.cfg is kept through No. One sent file beside a kept one makes the run
    // succeed, unlike the case where every file was kept.
    EXPECT_TRUE(runUpload(job("", {home_ / "b.cfg", home_ / "a.cfg"}), third));
    EXPECT_EQ(test::readFile(served_ / "a.cfg"), "old a");
}

TEST_F(UploadRunTest, AFailedLoginSendsNothing) {
    auto wrong = job("", {home_ / "a.cfg"});
    wrong.password = "wrong";
    const Status refused = runUpload(wrong, ui_);
    EXPECT_FALSE(refused);
    // 530 is the FTP reply to a refused login; the reason carries it after the server URL and the
    // user name.
    EXPECT_NE(refused.reason().find("ftp://" + server_.address() + " as tester: 530"), std::string::npos)
        << refused.reason();
    EXPECT_EQ(ui_.texts(), std::vector<std::string>{failed(refused.reason())});
    EXPECT_FALSE(fs::exists(served_ / "a.cfg"));
    EXPECT_FALSE(fs::exists(ftpInfoFile()));

    auto unreachable = job("", {home_ / "a.cfg"});
    // Nothing listens on this port, so the login fails before any file is touched.
    unreachable.server = "127.0.0.1:" + std::to_string(test::closedLocalPort());
    test::QueuedUserInterface ui;
    const Status unanswered = runUpload(unreachable, ui);
    EXPECT_FALSE(unanswered);
    EXPECT_NE(unanswered.reason().find("Cannot log in to ftp://" + unreachable.server), std::string::npos)
        << unanswered.reason();
    EXPECT_EQ(ui.texts(), std::vector<std::string>{failed(unanswered.reason())});
}

// The upload succeeds, then a warning follows kDone, and no settings file is written at all.
TEST_F(UploadRunTest, APasswordTooLongToRememberStillServesTheUpload) {
    auto long_ = job("", {home_ / "a.cfg"});
    long_.user = FtpTestServer::kLongUser;
    long_.password = FtpTestServer::longPassword();
    EXPECT_TRUE(runUpload(long_, ui_));
    EXPECT_EQ(test::readFile(served_ / "a.cfg"), "new a");
    ASSERT_EQ(ui_.shown.size(), 2u);
    EXPECT_EQ(ui_.shown[0].text, kDone);
    EXPECT_EQ(ui_.shown[1].icon, Icon::Warning);
    EXPECT_EQ(ui_.shown[1].text, "The password is too long to be remembered: at most 126 characters.");
    EXPECT_FALSE(fs::exists(ftpInfoFile())) << "nothing half-stored";
}

TEST_F(UploadRunTest, CountsSentKeptAndFailedFilesAndNamesAMissingFolderOnce) {
    test::writeFile(served_ / "a.cfg", "old a");
    UploadTally tally;
    test::QueuedUserInterface ui;
    ui.queueAnswer(Answer::No);
    // a.cfg is kept through No, b.cfg is sent and missing.cfg fails, giving one of each; the
    // failure makes the whole run false.
    EXPECT_FALSE(runUpload(job("", {home_ / "a.cfg", home_ / "b.cfg", home_ / "missing.cfg"}), ui, &tally));
    EXPECT_TRUE(tally.loggedIn);
    EXPECT_EQ(tally.uploaded, 1u);
    EXPECT_EQ(tally.kept, 1u);
    EXPECT_EQ(tally.failed, 1u);

    test::QueuedUserInterface missing;
    // The same tally is passed again and uploaded goes back to 0, so each run sets its counts
    // afresh. A missing folder counts both files as failed, yet the reason names the folder only
    // once.
    const Status none = runUpload(job("\\none", {home_ / "a.cfg", home_ / "b.cfg"}), missing, &tally);
    EXPECT_EQ(none.reason(), "The server has no folder none (" + server_.address() + ")");
    EXPECT_EQ(tally.failed, 2u);
    EXPECT_EQ(tally.uploaded, 0u);

    auto create = job("\\new\\deep", {home_ / "b.cfg"});
    // With createFolders set, both levels of new\deep are created before b.cfg is sent.
    create.createFolders = true;
    EXPECT_TRUE(runUpload(create, ui_, &tally));
    EXPECT_EQ(test::readFile(served_ / "new/deep/b.cfg"), "new b");
    EXPECT_EQ(tally.uploaded, 1u);
}

// Holds the run at its replace question until released.
class GateUserInterface final : public UserInterface {
public:
    // Guarded by mutex_ because the run's thread calls this while the test thread may be reading.
    void showMessage(const std::string& text, Icon) override {
        std::lock_guard lock(mutex_);
        messages.push_back(text);
    }
    // Records that the question came and wakes waitUntilAsked, then blocks the run's thread until
    // open() is called; the answer is always Yes.
    Answer ask(const std::string&, Buttons, Icon) override {
        std::unique_lock lock(mutex_);
        asked_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
        return Answer::Yes;
    }
    void waitUntilAsked() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return asked_; });
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Filled by the run's thread; the test reads it only after worker.wait() has returned.
    std::vector<std::string> messages;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool asked_ = false;
    bool open_ = false;
};

TEST_F(UploadRunTest, ASecondRunIsRefusedWhileOneIsGoing) {
    test::writeFile(served_ / "a.cfg", "old a");
    GateUserInterface gate;
    UploadWorker worker;
    ASSERT_TRUE(worker.start(job("", {home_ / "a.cfg"}), gate));
    // From here the first run is paused on its replace question, so it is still running.
    gate.waitUntilAsked();
    EXPECT_TRUE(worker.running());

    test::QueuedUserInterface other;
    // The refused run shows only the "still running" message, and UploadWorker::start refuses in
    // the same way.
    EXPECT_FALSE(runUpload(job("", {home_ / "b.cfg"}), other));
    ASSERT_EQ(other.shown.size(), 1u);
    EXPECT_EQ(other.shown[0].text, "An FTP upload is still running. Please wait until it has finished.");
    UploadWorker second;
    EXPECT_FALSE(second.start(job("", {home_ / "b.cfg"}), other));
    EXPECT_FALSE(fs::exists(served_ / "b.cfg"));

    gate.open();
    // Once the gate opens, the first run finishes: a.cfg is replaced and kDone is its only
    // message.
    EXPECT_EQ(succeeded(worker.wait()), true);
    EXPECT_FALSE(worker.running());
    EXPECT_EQ(gate.messages, std::vector<std::string>{kDone});
    EXPECT_EQ(test::readFile(served_ / "a.cfg"), "new a");

    // Once it has ended, the next run goes.
    EXPECT_TRUE(worker.start(job("", {home_ / "b.cfg"}), gate));
    EXPECT_EQ(succeeded(worker.wait()), true);
    EXPECT_EQ(test::readFile(served_ / "b.cfg"), "new b");
}

}    // namespace
}    // namespace ordalis
