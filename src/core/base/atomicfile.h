#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

namespace ordalis {

// Who may read a file that writeFileAtomically creates (an existing file
// keeps its own permissions).
enum class NewFileAccess { Default, OwnerOnly };

// Replaces the whole content of a file so that a reader (or a crash half-way)
// sees either the old content or the new one, never a mix: the bytes go to a
// fresh temporary file in the same folder, are flushed to disk and the
// temporary file is renamed over the target. The temporary file has the
// target's permissions from the moment it exists (owner read and write only
// for a new file with NewFileAccess::OwnerOnly), so a secret never sits in a
// file others may read. A symbolic link is followed and its target replaced.
// False when the file cannot be written; the old file is then untouched.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         NewFileAccess access = NewFileAccess::Default);

// The file a replacement lands in: the target of a symbolic link, else the path itself.
std::filesystem::path resolvedTarget(const std::filesystem::path& file);

// Creates `file`, which must not exist yet, for binary writing; nullptr when
// it exists or cannot be created. With `permissions`, the file has exactly
// those from its creation on (POSIX; elsewhere they are set by the caller).
std::FILE* createNewFile(const std::filesystem::path& file,
                         std::optional<std::filesystem::perms> permissions = std::nullopt);

}    // namespace ordalis
