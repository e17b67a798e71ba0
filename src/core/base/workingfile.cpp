#include "core/base/workingfile.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <system_error>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/file.h>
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

constexpr std::string_view kWorkingPrefix = ".ordalis-";
constexpr std::string_view kWorkingSuffix = ".tmp";
constexpr std::size_t kWorkingDigits = 12;

bool isWorkingName(std::string_view name) {
    if (name.size() != kWorkingPrefix.size() + kWorkingDigits + kWorkingSuffix.size()) return false;
    if (!name.starts_with(kWorkingPrefix) || !name.ends_with(kWorkingSuffix)) return false;
    const std::string_view digits = name.substr(kWorkingPrefix.size(), kWorkingDigits);
    return digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

#if !defined(_WIN32)
// A working file is locked (flock) by its writer for as long as it has its
// name: a process that dies, however it dies, gives the lock up, so a working
// file whose lock can be taken is a stale one and may go.
//
// Takes the lock on a new working file through a descriptor of its own (the
// stream's may be closed before the rename). -1 when the file was removed as
// stale between its creation and the lock: the caller picks another name.
int lockWorkingFile(std::FILE* stream) {
    const int lock = ::fcntl(::fileno(stream), F_DUPFD_CLOEXEC, 0);
    if (lock < 0) return -1;
    struct stat info {};
    if (::flock(lock, LOCK_EX) != 0 || ::fstat(lock, &info) != 0 || info.st_nlink == 0) {
        ::close(lock);
        return -1;
    }
    return lock;
}

void removeIfStale(const fs::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return;
    struct stat opened {};
    struct stat named {};
    const bool stale = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::fstat(descriptor, &opened) == 0 &&
                       S_ISREG(opened.st_mode) && ::lstat(file.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
                       named.st_ino == opened.st_ino;
    if (stale) ::unlink(file.c_str());
    ::close(descriptor);
}
#endif

// Each folder is looked through once per process, before its first working file.
void removeStaleWorkingFilesOnce(const fs::path& folder) {
    static std::mutex mutex;
    static std::set<fs::path> done;
    {
        std::lock_guard lock(mutex);
        if (!done.insert(folder.lexically_normal()).second) return;
    }
    removeStaleWorkingFiles(folder);
}

// Creates a new file under a fresh name in `folder`; sets `path` to it and
// `lock` to the descriptor holding its lock (POSIX).
std::FILE* createUniqueIn(const fs::path& folder, std::optional<fs::perms> permissions, fs::path& path, int& lock) {
    removeStaleWorkingFilesOnce(folder);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        path = folder / workingName();
        if (std::FILE* stream = createNewFile(path, permissions)) {
#if !defined(_WIN32)
            lock = lockWorkingFile(stream);
            if (lock < 0) {
                std::fclose(stream);
                removeQuietly(path);
                continue;
            }
#endif
            return stream;
        }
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
    stream_ = createUniqueIn(target_.parent_path(), permissions, path_, lock_);
}

WorkingFile::WorkingFile(const fs::path& folder, NewFileAccess access, Temporary) : temporary_(true) {
    stream_ = createUniqueIn(folder, newFilePermissions(access), path_, lock_);
}

WorkingFile WorkingFile::temporaryIn(const fs::path& folder, NewFileAccess access) {
    return WorkingFile(folder, access, Temporary{});
}

WorkingFile::~WorkingFile() {
    if (!committed_) discard();
    unlock();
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
    unlock();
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
    unlock();
}

void WorkingFile::unlock() {
#if !defined(_WIN32)
    if (lock_ >= 0) ::close(lock_);
#endif
    lock_ = -1;
}

void removeStaleWorkingFiles(const fs::path& folder) {
#if !defined(_WIN32)
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (isWorkingName(entry->path().filename().string())) removeIfStale(entry->path());
    }
#else
    (void)folder;
#endif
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
