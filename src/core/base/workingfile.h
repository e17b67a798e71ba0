#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

namespace ordalis {

// Who may read a file that is created new (an existing file keeps its own permissions).
enum class NewFileAccess { Default, OwnerOnly };

// Whether a commit waits until the bytes are on the disk (fsync): settings and
// saved documents do, bulk device files do not.
enum class Durability { Cached, FlushedToDisk };

// Writing the new content of one file so that the old content stays whole
// until the new one is complete. Every writer that replaces a file uses it.
//
// - The bytes go to a working file in the target's folder (so the rename stays
//   on one file system) under a short name of its own (".ordalis-<hex>.tmp",
//   unique across threads and processes; a long target name cannot make it
//   too long). A symbolic link is followed: the file it points to is
//   replaced, the link stays.
// - The working file has the target's permissions from its creation on: an
//   existing regular file's, else the usual ones for a new file, or owner read
//   and write only with NewFileAccess::OwnerOnly (a file holding a secret).
// - commit() closes it, flushes it to disk when asked and renames it over the
//   target. Until then the target is untouched. When anything fails, and when
//   the object goes without a successful commit, the working file is removed
//   and the target is as it was.
// - While it has its name, the working file is locked (flock) by its writer.
//   A writer killed half-way (kill -9, a crash, a power cut) cannot remove
//   its working file, but it gives up the lock: the first working file of a
//   later process in that folder removes such stale ones first (the target
//   itself was never touched, so every file stays either old or new).
// - A target that exists and is not a regular file (a character device such
//   as a terminal or /dev/null, a FIFO, a socket; also through a link) is
//   never replaced: there is no working file, the stream writes into the
//   target itself and commit() only closes it.
class WorkingFile final {
public:
    explicit WorkingFile(const std::filesystem::path& target, NewFileAccess access = NewFileAccess::Default);
    ~WorkingFile();
    WorkingFile(const WorkingFile&) = delete;
    WorkingFile& operator=(const WorkingFile&) = delete;

    // A file of its own in `folder` that replaces nothing (a temporary copy to
    // read back): close() it after writing; commit() is refused; the file is
    // always removed with the object.
    static WorkingFile temporaryIn(const std::filesystem::path& folder, NewFileAccess access);

    // Whether the file could be created (or the special target opened).
    bool isOpen() const { return stream_ != nullptr; }
    // The stream to write to; nullptr when not open or already closed.
    std::FILE* stream() const { return stream_; }
    // Where the bytes go: the working file, or the target written in place.
    const std::filesystem::path& path() const { return path_; }
    // The file that commit() replaces (a symbolic link resolved).
    const std::filesystem::path& target() const { return target_; }
    // True when the target is a special file written directly.
    bool writesInPlace() const { return inPlace_; }

    // Writes all of `bytes`; false (and the commit fails) when that fails.
    bool write(std::string_view bytes);
    // Closes the stream; false when a write or the close failed. The file
    // stays until commit() or the end of the object.
    bool close(Durability durability = Durability::Cached);
    // Closes (when still open) and puts the new content in place. False when
    // anything failed: the target is then as it was and no working file remains.
    bool commit(Durability durability = Durability::Cached);

private:
    struct Temporary {};
    WorkingFile(const std::filesystem::path& folder, NewFileAccess access, Temporary);
    void discard();
    void unlock();

    std::filesystem::path target_;
    std::filesystem::path path_;
    std::FILE* stream_ = nullptr;
    bool inPlace_ = false;
    bool temporary_ = false;
    bool failed_ = false;
    bool committed_ = false;
    int lock_ = -1;    // the descriptor holding the working file's lock (POSIX)
};

// Removes the working files in `folder` left behind by writers that died
// before they could (those whose lock is free); a live writer's stay. Done
// by WorkingFile itself before the first working file of a process in a
// folder; a bulk run calls it at its start for its output folder.
void removeStaleWorkingFiles(const std::filesystem::path& folder);

// The file a replacement lands in: the target of a symbolic link, else the path itself.
std::filesystem::path resolvedTarget(const std::filesystem::path& file);

// Creates `file`, which must not exist yet, for binary writing; nullptr when
// it exists or cannot be created. With `permissions`, the file has exactly
// those from its creation on (POSIX; elsewhere they are set by the caller).
// A new bulk device file is created this way in place, with no working file.
std::FILE* createNewFile(const std::filesystem::path& file,
                         std::optional<std::filesystem::perms> permissions = std::nullopt);

// Opens `path` for binary reading; nullptr when it cannot be opened.
std::FILE* openForReading(const std::filesystem::path& path);

// Removes a file, ignoring errors (clean-up after a failure).
void removeQuietly(const std::filesystem::path& path);

}    // namespace ordalis
