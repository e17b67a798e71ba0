#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/base/result.h"

namespace ordalis {

// What a dry run shows for a device file it would replace: a unified diff
// (diff -u) between the file on the disk and the text the run would write.
//
// With a cipher key the existing file is deciphered first (the key rule of
// the conversion: not 16 characters gives the default file key) and the cipher
// padding taken off its end, so it compares with the plain text the run would
// encipher; a file that is plain text already (written without a key) is
// compared as it is. Deciphered and new texts go to owner-only copies in the
// program's temporary folder that are removed afterwards; a plain existing
// file is given to diff directly.
//
// The diff comes from the system's diff program (diffutils), started without
// a shell. The text is empty when both are the same. A failure names why:
// the file is not a regular file, cannot be read, is not text (not even
// deciphered), or diff could not be run; binary bytes are never shown.
Result<std::string> diffDeviceFile(const std::filesystem::path& existing, std::string_view newText,
                                   std::string_view key, const std::string& oldLabel, const std::string& newLabel);

}    // namespace ordalis
