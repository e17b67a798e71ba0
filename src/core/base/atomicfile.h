#pragma once

#include <filesystem>
#include <string_view>

#include "core/base/workingfile.h"

namespace ordalis {

// Replaces the whole content of a file so that a reader (or a crash half-way)
// sees either the old content or the new one, never a mix: a WorkingFile
// (workingfile.h) flushed to disk and renamed over the target. It has the
// target's permissions from the moment it exists (owner read and write only
// for a new file with NewFileAccess::OwnerOnly), so a secret never sits in a
// file others may read. A symbolic link is followed and its target replaced;
// a special file (a device, a FIFO, a socket) is written into, never replaced.
// False when the file cannot be written; the old file is then untouched.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         NewFileAccess access = NewFileAccess::Default);

}    // namespace ordalis
