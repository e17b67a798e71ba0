#include "core/batch/conversioncipher.h"

#include "core/cipher/cipherkeys.h"
#include "core/cipher/ecbcipher.h"

namespace ordalis {

ConversionCipher::ConversionCipher(std::string_view key) {
    const std::string fileKey = key.size() == 16 ? std::string(key) : defaultFileKey();
    cipher_ = std::make_unique<EcbCipher>(fileKey, EcbCipher::Direction::Encipher);
}

ConversionCipher::~ConversionCipher() = default;

bool ConversionCipher::encipher(std::string_view plain, std::string& out) {
    if (!cipher_->ready()) return false;
    out.assign(plain);
    out.resize(roundUpToBlocks(plain.size()), ' ');
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    return cipher_->transform(bytes, bytes, out.size());
}

}    // namespace ordalis
