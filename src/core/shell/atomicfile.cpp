/*
 * Replaces a file's content through a temporary sibling file. The link target is resolved first,
 * so the temporary lands in the folder the rename must stay within. A uniquely named temporary is
 * created, filled, flushed and closed, and then renamed over the target. A failure at any step
 * deletes the temporary and returns false.
 */
#include "core/shell/atomicfile.h"

#include <atomic>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace ordalis {
namespace {

namespace fs = std::filesystem;

// The file a write lands in: the target of a symbolic link, else the path itself.
fs::path resolvedTarget(const fs::path& file) {
    // Any error, including a broken link that cannot be resolved, falls back to the path as given.
    std::error_code error;
    if (fs::is_symlink(fs::symlink_status(file, error))) {
        const fs::path target = fs::weakly_canonical(file, error);
        if (!error) return target;
    }
    return file;
}

// Opens a new file beside `target` that did not exist before ("x" mode).
std::FILE* openTemporaryBeside(const fs::path& target, fs::path& temporary) {
    static std::atomic<unsigned> counter{0};
    std::random_device entropy;
    // A name that already exists makes "x" mode fail, so the loop tries another tag, up to 16
    // times.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const unsigned tag = entropy() ^ (counter.fetch_add(1) * 2654435761u);
        temporary = target;
        temporary += ".~" + std::to_string(tag) + ".tmp";
#if defined(_WIN32)
        std::FILE* stream = _wfopen(temporary.c_str(), L"wbx");
#else
        std::FILE* stream = std::fopen(temporary.c_str(), "wbx");
#endif
        if (stream) return stream;
        std::error_code error;
        // An open that failed on a name that does not exist is no collision, so trying another
        // name would not help.
        if (!fs::exists(temporary, error)) return nullptr;    // the folder is not writable
    }
    return nullptr;
}

bool flushToDisk(std::FILE* stream) {
    if (std::fflush(stream) != 0) return false;
#if !defined(_WIN32)
    // On Windows, fflush is the only flush made.
    if (::fsync(::fileno(stream)) != 0) return false;
#endif
    return true;
}

}    // namespace

bool writeFileAtomically(const fs::path& file, std::string_view bytes) {
    const fs::path target = resolvedTarget(file);
    fs::path temporary;
    std::FILE* stream = openTemporaryBeside(target, temporary);
    if (!stream) return false;

    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    // The flush is called first so it runs even after a failed write, and fclose below likewise
    // runs whatever came before, so the stream is never left open.
    written = flushToDisk(stream) && written;
    written = (std::fclose(stream) == 0) && written;

    std::error_code error;
    if (written) {
        const fs::file_status old = fs::status(target, error);
        // The permissions are copied only from an existing regular file; a failure to copy is
        // ignored.
        if (!error && fs::is_regular_file(old)) fs::permissions(temporary, old.permissions(), error);
        error.clear();
        fs::rename(temporary, target, error);
        if (!error) return true;
    }
    fs::remove(temporary, error);
    return false;
}

}    // namespace ordalis
