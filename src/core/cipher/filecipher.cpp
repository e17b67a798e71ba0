#include "core/cipher/filecipher.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <system_error>

#include "core/base/atomicfile.h"
#include "core/base/programfolder.h"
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
// transforms every chunk and writes it to `target`, then closes `target`.
// False at the first failure of reading, of the cipher or of writing.
bool transformStream(std::FILE* source, FileHandle target, EcbCipher& cipher, std::size_t chunk) {
    if (!cipher.ready()) return false;
    // Whole chunks go straight to the system: a stream buffer would only add
    // a copy and split every write in two.
    std::setvbuf(source, nullptr, _IONBF, 0);
    std::setvbuf(target.get(), nullptr, _IONBF, 0);
    auto buffer = std::make_unique_for_overwrite<unsigned char[]>(chunk);
    for (;;) {
        const std::size_t size = std::fread(buffer.get(), 1, chunk, source);
        if (std::ferror(source)) return false;
        if (size == 0) break;
        const std::size_t padded = roundUpToBlocks(size);
        std::fill(buffer.get() + size, buffer.get() + padded, static_cast<unsigned char>(' '));
        if (!cipher.transform(buffer.get(), buffer.get(), padded)) return false;
        if (std::fwrite(buffer.get(), 1, padded, target.get()) != padded) return false;
        if (size < chunk) break;    // the end of the file
    }
    return std::fclose(target.release()) == 0;
}

// Builds the transformed form of `source` in a working file beside `target`
// and renames it over `target`. No working file remains; on failure `target`
// is as it was.
bool transformInto(const fs::path& source, const fs::path& target, EcbCipher& cipher,
                   const fs::file_status* keepPermissions) {
    FileHandle in(openForReading(source));
    if (!in) return false;
    fs::path working;
    FileHandle out(createWorkingFileBeside(target, working));
    if (!out) return false;
    const bool written = transformStream(in.get(), std::move(out), cipher, bufferSizeFor(source));
    in.reset();    // closed before the rename, which may replace it
    if (!written) {
        removeQuietly(working);
        return false;
    }
    std::error_code error;
    if (keepPermissions != nullptr) fs::permissions(working, keepPermissions->permissions(), error);
    fs::rename(working, target, error);
    if (error) {
        removeQuietly(working);
        return false;
    }
    return true;
}

}    // namespace

bool DecipherFile(const fs::path& source, const fs::path& target, std::string_view key) {
    if (key.size() < 16) return false;
    EcbCipher cipher(key.substr(0, 16), EcbCipher::Direction::Decipher);
    return transformInto(source, resolvedTarget(target), cipher, nullptr);
}

bool EncipherFileInPlace(const fs::path& path, std::string_view key, PlainFileOnFailure onFailure) {
    const fs::path target = resolvedTarget(path);
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (!fs::is_regular_file(status)) return false;    // nothing plain to encipher or to remove

    const std::string fileKey = key.size() == 16 ? std::string(key) : defaultFileKey();
    EcbCipher cipher(fileKey, EcbCipher::Direction::Encipher);
    if (transformInto(target, target, cipher, &status)) return true;
    // Callers that asked for encryption of a file they wrote rely on no plain
    // copy being left behind.
    if (onFailure == PlainFileOnFailure::Remove) removeQuietly(target);
    return false;
}

}    // namespace ordalis
