#include "core/batch/devicefilediff.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "core/base/filebytes.h"
#include "core/base/programpaths.h"
#include "core/base/workingfile.h"
#include "core/batch/conversioncipher.h"
#include "core/batch/unifieddiff.h"
#include "core/cipher/ecbcipher.h"
#include "core/document/utf8path.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;

// A device file larger than this is not a device file a run made: not compared.
constexpr std::uintmax_t kLargestCompared = std::uintmax_t{64} << 20;

// Text as a cfg file holds it: no control byte but tab, line feed and carriage
// return. A deciphering under the wrong key gives random bytes, which almost
// never pass; nor does cipher text taken for plain text.
bool looksLikeText(std::string_view bytes) {
    return std::none_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7F;
    });
}

// The plain text of an enciphered file: deciphered, and the spaces that fill
// its last block taken off (at most a block less one).
std::optional<std::string> decipherText(const std::string& cipherText, std::string_view key) {
    if (cipherText.empty() || cipherText.size() % kCipherBlockSize != 0) return std::nullopt;
    EcbCipher cipher(conversionFileKey(key), EcbCipher::Direction::Decipher);
    std::string plain = cipherText;
    auto* bytes = reinterpret_cast<unsigned char*>(plain.data());
    if (!cipher.ready() || !cipher.transform(bytes, bytes, plain.size())) return std::nullopt;
    for (std::size_t padding = 0; padding + 1 < kCipherBlockSize && !plain.empty() && plain.back() == ' '; ++padding) {
        plain.pop_back();
    }
    return plain;
}

Result<std::string> diffWithNewText(const fs::path& oldPath, std::string_view newText, const std::string& oldLabel,
                                    const std::string& newLabel) {
    WorkingFile copy = WorkingFile::temporaryIn(TempFolder(), NewFileAccess::OwnerOnly);
    if (!copy.write(newText) || !copy.close()) {
        return Failure{"cannot write a working copy in " + pathToUtf8(TempFolder())};
    }
    return unifiedDiff(oldPath, copy.path(), oldLabel, newLabel);
}

}    // namespace

Result<std::string> diffDeviceFile(const fs::path& existing, std::string_view newText, std::string_view key,
                                   const std::string& oldLabel, const std::string& newLabel) {
    std::error_code error;
    // A FIFO or a device would make diff wait or read forever.
    if (!fs::is_regular_file(existing, error)) return Failure{"not a regular file: no diff"};
    const std::uintmax_t size = fs::file_size(existing, error);
    if (error || size > kLargestCompared) return Failure{"too large to compare: no diff"};
    const auto bytes = readFileBytes(existing);
    if (!bytes) return Failure{"cannot be read: no diff"};
    if (!key.empty()) {
        if (const auto plain = decipherText(*bytes, key); plain && looksLikeText(*plain)) {
            WorkingFile copy = WorkingFile::temporaryIn(TempFolder(), NewFileAccess::OwnerOnly);
            if (!copy.write(*plain) || !copy.close()) {
                return Failure{"cannot write a working copy in " + pathToUtf8(TempFolder())};
            }
            return diffWithNewText(copy.path(), newText, oldLabel, newLabel);
        }
    }
    // A plain file (with a key: one written without it) is compared as it stands.
    if (looksLikeText(*bytes)) return diffWithNewText(existing, newText, oldLabel, newLabel);
    if (key.empty()) return Failure{"not a text file (enciphered?): no diff"};
    return Failure{"not a text file, not even deciphered with the given key: no diff"};
}

}    // namespace ordalis
