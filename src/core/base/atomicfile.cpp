#include "core/base/atomicfile.h"

#include <atomic>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ordalis {
namespace {

namespace fs = std::filesystem;

// Opens a new file beside `target` that did not exist before.
std::FILE* openTemporaryBeside(const fs::path& target, std::optional<fs::perms> permissions, fs::path& temporary) {
    static std::atomic<unsigned> counter{0};
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const unsigned tag = entropy() ^ (counter.fetch_add(1) * 2654435761u);
        // A short name of its own: the target's name plus a suffix could pass
        // the file system's limit for the longest names.
        temporary = target.parent_path() / (".ordalis-" + std::to_string(tag) + ".tmp");
        if (std::FILE* stream = createNewFile(temporary, permissions)) return stream;
        std::error_code error;
        if (!fs::exists(temporary, error)) return nullptr;    // the folder is not writable
    }
    return nullptr;
}

bool flushToDisk(std::FILE* stream) {
    if (std::fflush(stream) != 0) return false;
#if !defined(_WIN32)
    if (::fsync(::fileno(stream)) != 0) return false;
#endif
    return true;
}

}    // namespace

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

bool writeFileAtomically(const fs::path& file, std::string_view bytes, NewFileAccess access) {
    const fs::path target = resolvedTarget(file);
    std::error_code error;
    std::optional<fs::perms> permissions;
    const fs::file_status old = fs::status(target, error);
    if (!error && fs::is_regular_file(old)) {
        permissions = old.permissions() & fs::perms::mask;
    } else if (access == NewFileAccess::OwnerOnly) {
        permissions = fs::perms::owner_read | fs::perms::owner_write;
    }

    fs::path temporary;
    std::FILE* stream = openTemporaryBeside(target, permissions, temporary);
    if (!stream) return false;

    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    written = flushToDisk(stream) && written;
    written = (std::fclose(stream) == 0) && written;

    if (written) {
        if (permissions) fs::permissions(temporary, *permissions, error);    // where creation could not set them
        error.clear();
        fs::rename(temporary, target, error);
        if (!error) return true;
    }
    fs::remove(temporary, error);
    return false;
}

}    // namespace ordalis
