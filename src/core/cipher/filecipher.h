#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace ordalis {

// AES-128 in electronic-codebook mode, the last partial block filled with
// spaces, no header: the layout of the .res data files and of encrypted output.
// Files are streamed in chunks of kFileCipherChunkSize bytes, never read whole.

inline constexpr std::size_t kFileCipherChunkSize = std::size_t{1} << 20;

// Deciphers `source` into `target` under the first 16 characters of `key`.
// The result is built in a WorkingFile (workingfile.h) and put in place only
// when complete, so `target` is either the whole deciphered file or left as
// it was; a special target (a terminal, a FIFO) is written into. False, and
// no file created, when the key is shorter than 16, the source cannot be read
// or the target cannot be written.
bool DecipherFile(const std::filesystem::path& source, const std::filesystem::path& target, std::string_view key);

// Deciphers `source` as DecipherFile does, onto an open stream (standard
// output, a temporary copy); the stream is flushed and stays open. False when
// the key is shorter than 16 or reading, deciphering or writing fails.
bool decipherToStream(const std::filesystem::path& source, std::FILE* out, std::string_view key);

// What EncipherFileInPlace does with the plain file when it fails.
enum class PlainFileOnFailure {
    Remove,    // callers that wrote the file themselves: no plain copy is left behind
    Keep,      // the file is the user's own: it stays as it was
};

// Replaces the plain file at `path` by its enciphered form. A key that is not
// exactly 16 characters long is replaced by the default file key. The cipher
// text goes to a WorkingFile, renamed over `path` only after every write
// succeeded; no working file remains in any case. False for anything but a
// regular file (through a link).
bool EncipherFileInPlace(const std::filesystem::path& path, std::string_view key,
                         PlainFileOnFailure onFailure = PlainFileOnFailure::Remove);

// Enciphers `source` into `target` (the File Encryption job), with the key
// rule of EncipherFileInPlace, through a WorkingFile: `source` is never
// changed unless it is `target`, and `target` stays whole until the cipher
// text is complete. No plain copy is written anywhere.
bool encipherCopy(const std::filesystem::path& source, const std::filesystem::path& target, std::string_view key);

}    // namespace ordalis
