#include "core/ftp/startuplogin.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace ordalis {

namespace {

// What the waiting thread and the login worker share.
struct LoginState {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool succeeded = false;
    std::string failure;
    bool abandoned = false;
    std::optional<FtpClientLease> lease;
};

void loginWorker(std::shared_ptr<LoginState> state, ResourceServer server, FtpTlsOptions tls) {
    const Status login = ftpLogin(server.address, server.user, server.password, tls);
    const bool succeeded = login.ok();
    std::optional<FtpClientLease> giveBack;
    {
        std::lock_guard lock(state->mutex);
        state->done = true;
        state->succeeded = succeeded;
        state->failure = login.reason();
        if (state->abandoned || !succeeded) giveBack = std::move(state->lease);
    }
    state->finished.notify_all();
    if (giveBack) {
        FtpClose();
        giveBack->release();
    }
}

}    // namespace

StartupLogin loginWithin(const ResourceServer& server, std::chrono::milliseconds wait, const FtpTlsOptions& tls) {
    StartupLogin result;
    if (server.address.find_first_not_of(" \t") == std::string::npos) return result;
    auto lease = FtpClientLease::tryAcquire();
    if (!lease) {
        result.outcome = StartupLoginOutcome::Busy;
        return result;
    }

    auto state = std::make_shared<LoginState>();
    state->lease = std::move(lease);
    std::thread worker(loginWorker, state, server, tls);

    bool done = false;
    {
        std::unique_lock lock(state->mutex);
        done = state->finished.wait_for(lock, wait, [&] { return state->done; });
        if (!done) state->abandoned = true;
    }
    if (!done) {
        worker.detach();
        result.outcome = StartupLoginOutcome::TooSlow;
        return result;
    }
    // The outcome is known: the worker only gives the client back now. Wait
    // for it to end, so no thread still holding the FTP client's TLS state
    // outlives the caller (a process that exits right after a failed login
    // would otherwise lose that thread's state with it).
    worker.join();
    if (!state->succeeded) {
        result.outcome = StartupLoginOutcome::Failed;
        result.failure = state->failure;
        return result;
    }
    result.outcome = StartupLoginOutcome::Ready;
    result.lease = std::move(state->lease);
    return result;
}

}    // namespace ordalis
