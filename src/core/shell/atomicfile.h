#pragma once

#include <filesystem>
#include <string_view>

namespace ordalis {

// Replaces the whole content of a file so that a reader (or a crash half-way)
// sees either the old content or the new one, never a mix: the bytes go to a
// fresh temporary file in the same folder, are flushed to disk and the
// temporary file is renamed over the target. An existing file keeps its
// permissions; a symbolic link is followed and its target replaced.
// False when the file cannot be written; the old file is then untouched.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}    // namespace ordalis
