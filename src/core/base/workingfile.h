#pragma once

#include <cstdio>
#include <filesystem>

namespace ordalis {

// Opens `path` for binary reading; nullptr when it cannot be opened.
std::FILE* openForReading(const std::filesystem::path& path);

// Creates a new working file in the folder of `target` (so that renaming it
// over `target` stays within one file system) under a name that did not exist
// before, and opens it for binary writing. Sets `working` to its path;
// nullptr when the folder is missing or not writable.
std::FILE* createWorkingFileBeside(const std::filesystem::path& target, std::filesystem::path& working);

// Removes a file, ignoring errors (clean-up after a failure).
void removeQuietly(const std::filesystem::path& path);

}    // namespace ordalis
