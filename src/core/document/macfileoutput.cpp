/*
 * Writes one generated device file in one of two ways: by replacing it through a WorkingFile
 * committed over the target, or by creating it exclusively so that a taken name is reported as
 * Exists and left untouched. A fresh file whose write or close fails is removed again. On POSIX
 * the create goes through the swappable open/write/close table that deviceFileCalls returns,
 * retrying on EINTR. On Windows createNewFile gives a stdio stream instead. isPlainFileName
 * screens a MAC text before it becomes a file name.
 */
#include "core/document/macfileoutput.h"

#include <cerrno>
#include <cstdio>

#include "core/base/workingfile.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace ordalis {
namespace {

namespace fs = std::filesystem;

DeviceFileWrite replaceFile(const fs::path& target, std::string_view bytes) {
    WorkingFile working(target);
    // The && skips the commit when the write fails, so a failed write is never renamed over the
    // target.
    return working.write(bytes) && working.commit() ? DeviceFileWrite::Written : DeviceFileWrite::Failed;
}

#if !defined(_WIN32)
int openSystem(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

// The file must not exist yet; -1 with errno EEXIST when it does (whatever it
// is: a file, a folder, a link, also a dangling one).
int createNew(const fs::path& target, const DeviceFileCalls& calls) {
    for (;;) {
        // O_CREAT with O_EXCL makes the test for the name and the creation one step; the process
        // umask still narrows the 0666 mode.
        const int file = calls.open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        // An open interrupted by a signal is retried; any other failure returns -1 with errno left
        // for the caller to read.
        if (file >= 0 || errno != EINTR) return file;
    }
}

// All of the bytes, however the system splits them; then the close, whose
// failure counts too.
bool writeAndClose(int file, std::string_view bytes, const DeviceFileCalls& calls) {
    bool written = true;
    while (!bytes.empty()) {
        const ssize_t done = calls.write(file, bytes.data(), bytes.size());
        // A short write is no error: the loop resumes at the first unwritten byte, while a count
        // of zero ends it so it cannot spin.
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            written = false;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    // close runs even after a failed write, so the descriptor does not leak.
    return calls.close(file) == 0 && written;
}
#else
bool writeAndClose(std::FILE* stream, std::string_view bytes) {
    // fwrite is skipped for an empty buffer; fclose always runs, and its failure also counts as a
    // failed write.
    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    written = (std::fclose(stream) == 0) && written;
    return written;
}
#endif

}    // namespace

#if !defined(_WIN32)
DeviceFileCalls& deviceFileCalls() {
    static DeviceFileCalls calls{openSystem, ::write, ::close};
    return calls;
}
#endif

DeviceFileWrite writeDeviceFile(const fs::path& target, std::string_view bytes, bool replace) {
    if (replace) return replaceFile(target, bytes);
#if !defined(_WIN32)
    const DeviceFileCalls& calls = deviceFileCalls();
    const int file = createNew(target, calls);
    // errno still holds the open's error here: EEXIST means the name was already taken.
    if (file < 0) return errno == EEXIST ? DeviceFileWrite::Exists : DeviceFileWrite::Failed;
    if (writeAndClose(file, bytes, calls)) return DeviceFileWrite::Written;
#else
    std::FILE* stream = createNewFile(target);
    if (stream == nullptr) {
        std::error_code error;
        // symlink_status does not follow a link, so a dangling link at the name also reads as
        // Exists.
        return fs::exists(fs::symlink_status(target, error)) ? DeviceFileWrite::Exists : DeviceFileWrite::Failed;
    }
    if (writeAndClose(stream, bytes)) return DeviceFileWrite::Written;
#endif
    // Our own new file: nothing of it may stay behind.
    removeQuietly(target);
    return DeviceFileWrite::Failed;
}

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

}    // namespace ordalis
