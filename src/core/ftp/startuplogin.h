#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "core/ftp/ftpclient.h"
#include "core/ftp/ftpclientlease.h"
#include "core/ftp/ftpsettings.h"

namespace ordalis {

enum class StartupLoginOutcome {
    NoServer,    // no address configured: nothing was tried
    Busy,        // another run holds the FTP client
    Failed,      // the login ended without success
    TooSlow,     // no answer within the wait; a late login is closed again by its worker
    Ready,       // logged in; the lease keeps the client for the caller
};

struct StartupLogin {
    StartupLoginOutcome outcome = StartupLoginOutcome::NoServer;
    std::optional<FtpClientLease> lease;    // held only when Ready
    std::string failure;                    // why the login failed (Failed only)
};

// The start-up wait is short: a server that does not answer at once is left alone.
inline constexpr std::chrono::milliseconds kStartupLoginWait{300};

// Logs in to the server on a worker thread and waits for the outcome at most
// `wait`, returning as soon as the login has succeeded or failed, after the
// worker has ended (a failed login's lease is free again). The worker is not
// waited for beyond `wait`; when its login completes late, it closes the
// client and gives the lease back, so a later upload finds the client free.
StartupLogin loginWithin(const ResourceServer& server, std::chrono::milliseconds wait = kStartupLoginWait,
                         const FtpTlsOptions& tls = {});

}    // namespace ordalis
