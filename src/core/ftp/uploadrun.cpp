#include "core/ftp/uploadrun.h"

#include <utility>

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

// Checks that need no server; false after telling the user.
bool acceptable(const UploadJob& job, UserInterface& ui) {
    if (job.saveSettings && job.password.size() > kMaxCipherTextLength) {
        ui.showMessage(translate("The password is too long to be remembered: at most 126 characters."), Icon::Warning);
        return false;
    }
    return true;
}

std::optional<RunToken> beginRun(const UploadJob& job, UserInterface& ui) {
    auto token = RunToken::take();
    if (!token) {
        ui.showMessage(translate("An FTP upload is still running. Please wait until it has finished."), Icon::Warning);
        return std::nullopt;
    }
    if (!acceptable(job, ui)) return std::nullopt;
    return token;
}

bool sendFiles(const UploadJob& job, const FtpServerAddress& address, UserInterface& ui) {
    bool result = false;
    for (const auto& local : job.files) {
        const auto name = local.filename().string();
        const auto remote = joinRemotePath(address.folder, name);
        if (FtpFileExists(remote)) {
            const auto answer = ui.ask(
                translate("The Ftp server had have the file ") + remote + translate("!\n Do you want to replace it?"),
                Buttons::YesNoCancel, Icon::Question);
            if (answer != Answer::Yes) continue;
            FtpDeleteFile(remote);
        }
        result = FtpUpload(local, remote);
    }
    return result;
}

bool uploadBody(const UploadJob& job, UserInterface& ui) {
    bool result = false;
    const auto address = parseFtpServer(job.server);
    {
        // Waits for a start-up login still in flight; that is bounded by the time-outs.
        auto lease = FtpClientLease::acquire();
        if (FtpLogin(job.server, job.user, job.password, job.tls) && address) {
            result = sendFiles(job, *address, ui);
        }
        FtpClose();
    }
    if (!result) {
        ui.showMessage(translate("Files upload failed"), Icon::Error);
        return false;
    }
    ui.showMessage(translate("Files have been upload"), Icon::Information);
    if (job.saveSettings && !saveFtpUserSettings({address->server, job.user, job.password})) {
        ui.showMessage(translate("The FTP settings could not be saved in ") + ftpInfoFile().string(), Icon::Warning);
    }
    return true;
}

}    // namespace

bool runUpload(const UploadJob& job, UserInterface& ui) {
    const auto token = beginRun(job, ui);
    if (!token) return false;
    return uploadBody(job, ui);
}

bool UploadWorker::start(UploadJob job, UserInterface& ui) {
    auto token = beginRun(job, ui);
    if (!token) return false;
    if (thread_.joinable()) thread_.join();    // the previous run has ended: its token was free
    running_ = true;
    result_.reset();
    thread_ = std::thread([this, job = std::move(job), &ui, token = std::move(*token)]() mutable {
        {
            const RunToken held = std::move(token);
            result_ = uploadBody(job, ui);
        }
        running_ = false;
    });
    return true;
}

std::optional<bool> UploadWorker::wait() {
    if (thread_.joinable()) thread_.join();
    return result_;
}

}    // namespace ordalis
