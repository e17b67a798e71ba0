#include "core/ftp/ftpclientlease.h"

#include <semaphore>

namespace ordalis {

namespace {

// A semaphore, not a mutex: the thread that gives the lease back need not be
// the one that took it.
std::binary_semaphore& leaseSemaphore() {
    // Never destroyed: a detached login worker may still give it back at exit.
    static auto* semaphore = new std::binary_semaphore{1};
    return *semaphore;
}

}    // namespace

std::optional<FtpClientLease> FtpClientLease::tryAcquire() {
    if (!leaseSemaphore().try_acquire()) return std::nullopt;
    return FtpClientLease();
}

FtpClientLease FtpClientLease::acquire() {
    leaseSemaphore().acquire();
    return FtpClientLease();
}

std::optional<FtpClientLease> FtpClientLease::acquireFor(std::chrono::milliseconds limit) {
    if (!leaseSemaphore().try_acquire_for(limit)) return std::nullopt;
    return FtpClientLease();
}

FtpClientLease& FtpClientLease::operator=(FtpClientLease&& other) noexcept {
    if (this != &other) {
        release();
        held_ = other.held_;
        other.held_ = false;
    }
    return *this;
}

void FtpClientLease::release() {
    if (!held_) return;
    held_ = false;
    leaseSemaphore().release();
}

}    // namespace ordalis
