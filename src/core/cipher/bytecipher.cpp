/*
 * Deciphers a whole buffer in memory with EcbCipher, working on a copy of the bytes, then strips
 * trailing spaces.
 */
#include "core/cipher/bytecipher.h"

#include "core/cipher/ecbcipher.h"

namespace ordalis {

std::optional<std::string> decipherBytes(std::string_view cipherBytes, std::string_view key) {
    if (key.size() != kCipherBlockSize || cipherBytes.size() % kCipherBlockSize != 0) return std::nullopt;
    EcbCipher cipher(key, EcbCipher::Direction::Decipher);
    if (!cipher.ready()) return std::nullopt;
    std::string plain(cipherBytes);
    auto* bytes = reinterpret_cast<unsigned char*>(plain.data());
    if (!cipher.transform(bytes, bytes, plain.size())) return std::nullopt;
    // Spaces that ended the plain text go with the padding; an all-space result becomes empty,
    // since npos + 1 is 0.
    plain.erase(plain.find_last_not_of(' ') + 1);
    return plain;
}

}    // namespace ordalis
