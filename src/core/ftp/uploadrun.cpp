#include "core/ftp/uploadrun.h"

#include <string>
#include <utility>
#include <vector>

#include "core/base/language.h"
#include "core/cipher/textcipher.h"
#include "core/ftp/ftpclientlease.h"
#include "core/ftp/ftpserveraddress.h"
#include "core/ftp/ftpsettings.h"

namespace ordalis {

namespace {

std::atomic<bool> uploadGoing{false};

// Marks the one upload run of the process; movable into the run's thread.
class RunToken final {
public:
    static std::optional<RunToken> take() {
        if (uploadGoing.exchange(true)) return std::nullopt;
        return RunToken();
    }
    RunToken(RunToken&& other) noexcept : held_(std::exchange(other.held_, false)) {}
    RunToken& operator=(RunToken&&) = delete;
    ~RunToken() {
        if (held_) uploadGoing = false;
    }

private:
    RunToken() = default;
    bool held_ = true;
};

// Takes the one run's token; tells the user when the run cannot start.
Result<RunToken> beginRun(UserInterface& ui) {
    auto token = RunToken::take();
    if (!token) {
        const std::string text = translate("An FTP upload is still running. Please wait until it has finished.");
        ui.showMessage(text, Icon::Warning);
        return Failure{text};
    }
    return std::move(*token);
}

// The reasons listed in a failed run's box at most; the rest are counted.
constexpr std::size_t kListedFailures = 10;

// Sends the files in order. Succeeds when at least one file went and none
// failed; a file the user chose to keep on the server is no failure. A
// failed file is never hidden behind a later success: its reason is listed.
Status sendFiles(const UploadJob& job, const FtpServerAddress& address, UserInterface& ui, UploadTally& tally) {
    // A missing folder would fail every file alike: said once, naming it.
    if (!job.createFolders) {
        const Result<bool> folder = ftpFolderExists(address.folder);
        if (!folder || !*folder) {
            tally.failed = job.files.size();
            if (!folder) return Failure{folder.reason()};
            return Failure{translate("The server has no folder ") + address.folder + " (" + address.server + ")"};
        }
    }
    // Ends the progress display on every way out.
    struct Progress {
        UserInterface* ui;
        ~Progress() {
            if (ui) ui->progressEnd();
        }
    } progress{job.reportProgress ? &ui : nullptr};
    if (progress.ui) ui.progressBegin(job.files.size());

    std::vector<std::string> failures;
    bool sent = false;
    std::size_t done = 0;
    for (const auto& local : job.files) {
        if (progress.ui && done > 0) ui.progressStep(done);
        ++done;
        const auto name = local.filename().string();
        const auto remote = joinRemotePath(address.folder, name);
        if (FtpFileExists(remote)) {
            const auto answer = ui.ask(
                translate("The Ftp server had have the file ") + remote + translate("!\n Do you want to replace it?"),
                Buttons::YesNoCancel, Icon::Question);
            if (answer != Answer::Yes) {
                ++tally.kept;
                continue;
            }
            FtpDeleteFile(remote);
        }
        if (const Status upload = ftpUpload(local, remote, job.createFolders); upload) {
            sent = true;
            ++tally.uploaded;
        } else {
            failures.push_back(upload.reason());
            ++tally.failed;
        }
    }
    if (progress.ui) ui.progressStep(done);
    if (failures.empty()) {
        if (sent) return {};
        return Failure{translate("No file was sent: the server's files were kept.")};
    }
    std::string reasons;
    for (std::size_t i = 0; i < failures.size() && i < kListedFailures; ++i) {
        if (i > 0) reasons += '\n';
        reasons += failures[i];
    }
    if (failures.size() > kListedFailures) {
        reasons += "\n+" + std::to_string(failures.size() - kListedFailures) + translate(" more files not sent");
    }
    return Failure{reasons};
}

Status uploadBody(const UploadJob& job, UserInterface& ui, UploadTally& tally) {
    tally = {};
    Status result;
    const auto address = parseFtpServer(job.server);
    {
        // Waits for a start-up login still in flight; that is bounded by the time-outs.
        auto lease = FtpClientLease::acquire();
        result = ftpLogin(job.server, job.user, job.password, job.tls);
        tally.loggedIn = result.ok();
        if (result && address) result = sendFiles(job, *address, ui, tally);
        FtpClose();
    }
    if (!result) {
        ui.showMessage(translate("Files upload failed") + "\n" + result.reason(), Icon::Error);
        return result;
    }
    ui.showMessage(translate("Files have been upload"), Icon::Information);
    if (!job.saveSettings) return {};
    // The cipher stores no longer password: it served this run and is not kept.
    if (job.password.size() > kMaxCipherTextLength) {
        ui.showMessage(translate("The password is too long to be remembered: at most 126 characters."), Icon::Warning);
    } else if (!saveFtpUserSettings({address->server, job.user, job.password})) {
        ui.showMessage(translate("The FTP settings could not be saved in ") + ftpInfoFile().string(), Icon::Warning);
    }
    return {};
}

}    // namespace

Status runUpload(const UploadJob& job, UserInterface& ui, UploadTally* tally) {
    UploadTally counts;
    const auto token = beginRun(ui);
    if (!token) return Failure{token.reason()};
    Status result = uploadBody(job, ui, counts);
    if (tally) *tally = counts;
    return result;
}

bool UploadWorker::start(UploadJob job, UserInterface& ui) {
    auto token = beginRun(ui);
    if (!token) return false;
    if (thread_.joinable()) thread_.join();    // the previous run has ended: its token was free
    running_ = true;
    result_.reset();
    tally_ = {};
    thread_ = std::thread([this, job = std::move(job), &ui, token = std::move(*token)]() mutable {
        {
            const RunToken held = std::move(token);
            result_ = uploadBody(job, ui, tally_);
        }
        running_ = false;
    });
    return true;
}

std::optional<Status> UploadWorker::wait() {
    if (thread_.joinable()) thread_.join();
    return result_;
}

}    // namespace ordalis
