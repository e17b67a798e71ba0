#include "core/cipher/filecipher.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

#include "core/base/programpaths.h"
#include "core/base/workingfile.h"
#include "core/cipher/cipherkeys.h"
#include "core/cipher/ecbcipher.h"

namespace ordalis {

namespace {

namespace fs = std::filesystem;

struct FileCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The transform buffer: one chunk, or whole blocks enough for a smaller file,
// so bulk work on many small files does not pay for a large buffer each time.
std::size_t bufferSizeFor(const fs::path& source) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(source, error);
    if (error || size >= kFileCipherChunkSize) return kFileCipherChunkSize;
    return roundUpToBlocks(static_cast<std::size_t>(size) + 1);
}

// Reads `source` chunk by chunk, fills a last partial block with spaces,
// transforms every chunk and writes it to `target`, which stays open.
// False at the first failure of reading, of the cipher or of writing.
bool transformStream(std::FILE* source, std::FILE* target, EcbCipher& cipher, std::size_t chunk) {
    if (!cipher.ready()) return false;
    // Whole chunks are read straight from the system: a stream buffer would
    // only add a copy and split every read in two.
    std::setvbuf(source, nullptr, _IONBF, 0);
    auto buffer = std::make_unique_for_overwrite<unsigned char[]>(chunk);
    for (;;) {
        const std::size_t size = std::fread(buffer.get(), 1, chunk, source);
        if (std::ferror(source)) return false;
        if (size == 0) break;
        const std::size_t padded = roundUpToBlocks(size);
        std::fill(buffer.get() + size, buffer.get() + padded, static_cast<unsigned char>(' '));
        if (!cipher.transform(buffer.get(), buffer.get(), padded)) return false;
        if (std::fwrite(buffer.get(), 1, padded, target) != padded) return false;
        if (size < chunk) break;    // the end of the file
    }
    return true;
}

// Builds the transformed form of `source` in a working file and puts it in
// place of `target` (see WorkingFile). On failure `target` is as it was.
bool transformInto(const fs::path& source, const fs::path& target, EcbCipher& cipher) {
    FileHandle in(openForReading(source));
    if (!in) return false;
    WorkingFile out(target);
    if (!out.isOpen()) return false;
    std::setvbuf(out.stream(), nullptr, _IONBF, 0);    // whole chunks go straight to the system too
    const bool written = transformStream(in.get(), out.stream(), cipher, bufferSizeFor(source));
    in.reset();    // closed before the rename, which may replace it
    return written && out.commit();
}

// The key EncipherFileInPlace and encipherCopy use.
std::string fileKeyFor(std::string_view key) { return key.size() == 16 ? std::string(key) : defaultFileKey(); }

}    // namespace

bool DecipherFile(const fs::path& source, const fs::path& target, std::string_view key) {
    if (key.size() < 16) return false;
    EcbCipher cipher(key.substr(0, 16), EcbCipher::Direction::Decipher);
    return transformInto(source, target, cipher);
}

bool decipherToStream(const fs::path& source, std::FILE* out, std::string_view key) {
    if (key.size() < 16 || out == nullptr) return false;
    EcbCipher cipher(key.substr(0, 16), EcbCipher::Direction::Decipher);
    FileHandle in(openForReading(source));
    if (!in) return false;
    const bool written = transformStream(in.get(), out, cipher, bufferSizeFor(source));
    return std::fflush(out) == 0 && written;
}

bool EncipherFileInPlace(const fs::path& path, std::string_view key, PlainFileOnFailure onFailure) {
    const fs::path target = resolvedTarget(path);
    std::error_code error;
    if (!fs::is_regular_file(fs::status(target, error))) return false;    // nothing plain to encipher or to remove

    EcbCipher cipher(fileKeyFor(key), EcbCipher::Direction::Encipher);
    if (transformInto(target, target, cipher)) return true;
    // Callers that asked for encryption of a file they wrote rely on no plain
    // copy being left behind.
    if (onFailure == PlainFileOnFailure::Remove) removeQuietly(target);
    return false;
}

bool encipherCopy(const fs::path& source, const fs::path& target, std::string_view key) {
    EcbCipher cipher(fileKeyFor(key), EcbCipher::Direction::Encipher);
    return transformInto(source, target, cipher);
}

}    // namespace ordalis
