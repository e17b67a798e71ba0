#pragma once

#include <filesystem>
#include <string_view>

namespace ordalis {

// AES-128 in electronic-codebook mode, the last partial block filled with
// spaces, no header: the layout of the .res data files and of encrypted output.

// Deciphers `source` into `target` (created or truncated) under the first 16
// characters of `key`. False, and no target file, when the key is shorter than 16.
bool DecipherFile(const std::filesystem::path& source, const std::filesystem::path& target, std::string_view key);

// Replaces the plain file at `path` by its enciphered form. A key that is not
// exactly 16 characters long is replaced by the default file key.
bool EncipherFileInPlace(const std::filesystem::path& path, std::string_view key);

// The program's temporary folder (<program folder>/tmp), created on demand.
std::filesystem::path TempFolder();

}    // namespace ordalis
