#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace ordalis {

// AES-128 in electronic-codebook mode, the last partial block filled with
// spaces, no header: the layout of the .res data files and of encrypted output.
// Files are streamed in chunks of kFileCipherChunkSize bytes, never read whole.

inline constexpr std::size_t kFileCipherChunkSize = std::size_t{1} << 20;

// Deciphers `source` into `target` under the first 16 characters of `key`.
// The result is built in a working file beside `target` and renamed over it
// only when complete, so `target` is either the whole deciphered file or left
// as it was. False, and no file created, when the key is shorter than 16, the
// source cannot be read or the target cannot be written.
bool DecipherFile(const std::filesystem::path& source, const std::filesystem::path& target, std::string_view key);

// What EncipherFileInPlace does with the plain file when it fails.
enum class PlainFileOnFailure {
    Remove,    // callers that wrote the file themselves: no plain copy is left behind
    Keep,      // the file is the user's own: it stays as it was
};

// Replaces the plain file at `path` by its enciphered form. A key that is not
// exactly 16 characters long is replaced by the default file key. The cipher
// text goes to a working file beside `path`, renamed over it only after every
// write succeeded; no working file remains in any case.
bool EncipherFileInPlace(const std::filesystem::path& path, std::string_view key,
                         PlainFileOnFailure onFailure = PlainFileOnFailure::Remove);

}    // namespace ordalis
