#pragma once

#include <chrono>
#include <optional>

namespace ordalis {

// Exclusive use of the one FTP client for a whole sequence of operations
// (login, transfers, close). A run takes the lease before it logs in and gives
// it back after FtpClose. The lease is not tied to a thread: the start-up
// login worker can hand it to the user-interface thread or keep it.
class FtpClientLease final {
public:
    // The lease when nobody holds it; nullopt otherwise.
    static std::optional<FtpClientLease> tryAcquire();
    // Waits until the lease is free.
    static FtpClientLease acquire();
    // Waits at most `limit`.
    static std::optional<FtpClientLease> acquireFor(std::chrono::milliseconds limit);

    FtpClientLease(FtpClientLease&& other) noexcept : held_(other.held_) { other.held_ = false; }
    FtpClientLease& operator=(FtpClientLease&& other) noexcept;
    FtpClientLease(const FtpClientLease&) = delete;
    FtpClientLease& operator=(const FtpClientLease&) = delete;
    ~FtpClientLease() { release(); }

    // Gives the lease back early; nothing happens the second time.
    void release();

private:
    FtpClientLease() : held_(true) {}
    bool held_ = false;
};

}    // namespace ordalis
