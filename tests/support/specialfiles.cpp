/*
 * Makes a character device, a FIFO or a listening socket at a path, to test what other code does
 * with such special files. FIFOs and sockets get a reader thread that collects the bytes written
 * into them under mutex_. Stopping goes through stopReading, which received, remove and the
 * destructor all call first. Once it has run, nothing more is read.
 */
#include "support/specialfiles.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace ordalis::test {

namespace {

// strncpy leaves room for the final zero byte, which comes from the value-initialised address;
// longer paths are cut short.
sockaddr_un socketAddress(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

// Reads a descriptor to its end.
std::string drain(int descriptor) {
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t size = ::read(descriptor, buffer, sizeof buffer);
        if (size <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(size));
    }
    return bytes;
}

// The file-type bits that lstat must report for each kind; the final 0 is returned only for values
// outside the enum.
mode_t typeOf(SpecialKind kind) {
    switch (kind) {
    case SpecialKind::CharacterDevice: return S_IFCHR;
    case SpecialKind::Fifo: return S_IFIFO;
    case SpecialKind::Socket: return S_IFSOCK;
    }
    return 0;
}

}    // namespace

std::string_view specialKindName(SpecialKind kind) {
    switch (kind) {
    case SpecialKind::CharacterDevice: return "device";
    case SpecialKind::Fifo: return "fifo";
    case SpecialKind::Socket: return "socket";
    }
    return "";
}

SpecialFile::SpecialFile(std::filesystem::path path, SpecialKind kind) : path_(std::move(path)), kind_(kind) {
    switch (kind) {
    // made_ stays false when mknod fails, for example without the privilege to make device files.
    case SpecialKind::CharacterDevice: made_ = ::mknod(path_.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0; break;
    case SpecialKind::Fifo:
        made_ = ::mkfifo(path_.c_str(), 0666) == 0;
        // The reader thread starts only when the FIFO exists.
        if (made_) reader_ = std::thread([this] { readFifo(); });
        break;
    case SpecialKind::Socket: {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un address = socketAddress(path_);
        // The socket counts as made only if socket, bind and listen all succeed; the backlog is 4.
        made_ = listener_ >= 0 && ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                ::listen(listener_, 4) == 0;
        if (made_) reader_ = std::thread([this] { readSocket(); });
        break;
    }
    }
}

SpecialFile::~SpecialFile() { remove(); }

// lstat is used, so a link to a file of the same kind does not count.
bool SpecialFile::isStill() const {
    struct stat info {};
    return ::lstat(path_.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == typeOf(kind_);
}

// Each open waits for the next writer and collects what that writer sends until it closes; the
// loop then waits for another writer until stop_ is set.
void SpecialFile::readFifo() {
    while (!stop_) {
        const int descriptor = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);    // waits for a writer
        if (descriptor < 0) break;
        std::string bytes = drain(descriptor);
        ::close(descriptor);
        const std::lock_guard lock(mutex_);
        received_ += bytes;
    }
    // ended_ tells stopReading that it can stop opening the FIFO.
    ended_ = true;
}

// Connections queue up without waiting for the reader, so once stopping it
// still takes every connection that is waiting, then ends.
void SpecialFile::readSocket() {
    for (;;) {
        // stop_ is read before poll, so after a stop, one more poll without waiting still accepts
        // the connections already queued.
        const bool stopping = stop_;
        pollfd waiting{listener_, POLLIN, 0};
        // The 20 ms wait bounds how long the thread takes to notice a stop.
        if (::poll(&waiting, 1, stopping ? 0 : 20) > 0) {
            const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) break;
            std::string bytes = drain(connection);
            ::close(connection);
            const std::lock_guard lock(mutex_);
            received_ += bytes;
        } else if (stopping) {
            break;
        }
    }
}

// Sets the flag; a FIFO's reader waiting for the next writer is woken by one
// last writer without bytes, sees the flag and ends.
void SpecialFile::stopReading() {
    // Once the thread is joined it is no longer joinable, so repeated calls from received, remove
    // and the destructor do nothing.
    if (!reader_.joinable()) return;
    stop_ = true;
    if (kind_ == SpecialKind::Fifo) {
        // Opening without a reader fails at once: try until the reader has ended.
        while (!ended_) {
            // A non-blocking open for writing fails while no reader has the FIFO open, and it
            // succeeds and is closed empty once one does. That releases the reader's waiting open
            // and lets it see stop_.
            const int descriptor = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (descriptor >= 0) ::close(descriptor);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    reader_.join();
}

// The reader is stopped first, so the text is complete and no later bytes are collected.
std::string SpecialFile::received() {
    stopReading();
    const std::lock_guard lock(mutex_);
    return received_;
}

// Unlinks the path only if this object made the file there, then clears made_ so that a second
// call leaves the path alone.
void SpecialFile::remove() {
    stopReading();
    if (listener_ >= 0) {
        ::close(listener_);
        listener_ = -1;
    }
    if (made_) ::unlink(path_.c_str());
    made_ = false;
}

}    // namespace ordalis::test
