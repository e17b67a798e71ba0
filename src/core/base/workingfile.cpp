#include "core/base/workingfile.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <system_error>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace ordalis {

namespace {

namespace fs = std::filesystem;

constexpr int kNameAttempts = 16;

// A short name no other writer picks: a random per-process seed mixed with a
// counter, so threads and processes writing into one folder never meet.
std::string workingName() {
    static const std::uint64_t seed = (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t value = seed + (counter.fetch_add(1) + 1) * 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    value ^= value >> 31;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string name = ".ordalis-000000000000.tmp";
    for (std::size_t i = 0; i < 12; ++i) {
        name[9 + i] = kDigits[value & 0xF];
        value >>= 4;
    }
    return name;
}

// Creates a new file under a fresh name in `folder`; sets `path` to it.
std::FILE* createUniqueIn(const fs::path& folder, std::optional<fs::perms> permissions, fs::path& path) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        path = folder / workingName();
        if (std::FILE* stream = createNewFile(path, permissions)) return stream;
        std::error_code error;
        if (!fs::exists(fs::symlink_status(path, error))) break;    // the folder is missing or not writable
    }
    path.clear();
    return nullptr;
}

std::optional<fs::perms> newFilePermissions(NewFileAccess access) {
    if (access == NewFileAccess::OwnerOnly) return fs::perms::owner_read | fs::perms::owner_write;
    return std::nullopt;
}

#if !defined(_WIN32)
// A socket takes bytes through a connection, not through open().
int connectToSocket(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& name = path.native();
    if (name.size() >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0) return -1;
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// Opens an existing special file for writing into it. Nothing is truncated:
// a device, a FIFO or a socket has no content to cut.
std::FILE* openSpecial(const fs::path& path, mode_t type) {
    const int descriptor =
        S_ISSOCK(type) ? connectToSocket(path) : ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    std::FILE* stream = ::fdopen(descriptor, "wb");
    if (stream == nullptr) ::close(descriptor);
    return stream;
}
#endif

bool flushToDisk(std::FILE* stream) {
    if (std::fflush(stream) != 0) return false;
#if !defined(_WIN32)
    if (::fsync(::fileno(stream)) != 0) return false;
#endif
    return true;
}

}    // namespace

WorkingFile::WorkingFile(const fs::path& target, NewFileAccess access) {
    std::optional<fs::perms> permissions = newFilePermissions(access);
#if !defined(_WIN32)
    // The link is followed here: what counts is the file that would be replaced.
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        inPlace_ = true;
        target_ = target;
        path_ = target;
        stream_ = openSpecial(target, info.st_mode);
        return;
    }
#endif
    target_ = resolvedTarget(target);
    std::error_code error;
    const fs::file_status old = fs::status(target_, error);
    if (!error && fs::is_regular_file(old)) permissions = old.permissions() & fs::perms::mask;
    stream_ = createUniqueIn(target_.parent_path(), permissions, path_);
}

WorkingFile::WorkingFile(const fs::path& folder, NewFileAccess access, Temporary) : temporary_(true) {
    stream_ = createUniqueIn(folder, newFilePermissions(access), path_);
}

WorkingFile WorkingFile::temporaryIn(const fs::path& folder, NewFileAccess access) {
    return WorkingFile(folder, access, Temporary{});
}

WorkingFile::~WorkingFile() {
    if (!committed_) discard();
}

bool WorkingFile::write(std::string_view bytes) {
    if (stream_ == nullptr) {
        failed_ = true;
        return false;
    }
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) failed_ = true;
    return !failed_;
}

bool WorkingFile::close(Durability durability) {
    if (stream_ == nullptr) return !failed_ && !path_.empty();
    bool closed = !failed_ && std::ferror(stream_) == 0;
    // A device or a FIFO has no disk to flush to.
    if (durability == Durability::FlushedToDisk && !inPlace_) closed = flushToDisk(stream_) && closed;
    closed = std::fclose(stream_) == 0 && closed;
    stream_ = nullptr;
    if (!closed) failed_ = true;
    return closed;
}

bool WorkingFile::commit(Durability durability) {
    if (temporary_ || committed_) return false;
    bool done = close(durability);
    if (done && !inPlace_) {
        std::error_code error;
        fs::rename(path_, target_, error);
        done = !error;
    }
    if (!done) {
        discard();
        return false;
    }
    committed_ = true;
    return true;
}

void WorkingFile::discard() {
    if (stream_ != nullptr) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    failed_ = true;
    // A special target is never removed: only our own working file is.
    if (!inPlace_ && !path_.empty()) removeQuietly(path_);
}

fs::path resolvedTarget(const fs::path& file) {
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(file, error))) {
        const fs::path target = fs::weakly_canonical(file, error);
        if (!error) return target;
    }
    return file;
}

std::FILE* createNewFile(const fs::path& file, std::optional<fs::perms> permissions) {
#if defined(_WIN32)
    (void)permissions;
    return _wfopen(file.c_str(), L"wbx");
#else
    const auto mode = static_cast<mode_t>(permissions ? *permissions & fs::perms::mask : fs::perms(0666));
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor < 0) return nullptr;
    // The umask can only have taken bits away; give back exactly what was asked.
    std::FILE* stream = nullptr;
    if (!permissions || ::fchmod(descriptor, mode) == 0) stream = ::fdopen(descriptor, "wb");
    if (!stream) {
        ::close(descriptor);
        ::unlink(file.c_str());
    }
    return stream;
#endif
}

std::FILE* openForReading(const fs::path& path) {
#if defined(_WIN32)
    return _wfopen(path.c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

void removeQuietly(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
}

}    // namespace ordalis
