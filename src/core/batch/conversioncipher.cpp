/*
 * Enciphers whole device files in memory with one ECB cipher, built once and keyed by a
 * 16-character key or else the default file key.
 */
#include "core/batch/conversioncipher.h"

#include "core/cipher/cipherkeys.h"
#include "core/cipher/ecbcipher.h"

namespace ordalis {

std::string conversionFileKey(std::string_view key) { return key.size() == 16 ? std::string(key) : defaultFileKey(); }

ConversionCipher::ConversionCipher(std::string_view key) {
    cipher_ = std::make_unique<EcbCipher>(conversionFileKey(key), EcbCipher::Direction::Encipher);
}

ConversionCipher::~ConversionCipher() = default;

bool ConversionCipher::encipher(std::string_view plain, std::string& out) {
    if (!cipher_->ready()) return false;
    out.assign(plain);
    // Spaces pad the copy to whole blocks, and the cipher then works on that buffer in place.
    out.resize(roundUpToBlocks(plain.size()), ' ');
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    return cipher_->transform(bytes, bytes, out.size());
}

}    // namespace ordalis
