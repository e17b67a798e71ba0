/*
 * Wraps an OpenSSL EVP context that the constructor sets up once for AES-128-ECB without padding;
 * transform then feeds it data in slices. A failed setup leaves context_ null, which ready() and
 * transform() report as failure. The destructor frees whatever context exists; freeing null does
 * nothing.
 */
#include "core/cipher/ecbcipher.h"

#include <openssl/evp.h>

#include <climits>

namespace ordalis {

EcbCipher::EcbCipher(std::string_view key, Direction direction) {
    // A key shorter than 16 leaves the cipher not ready; of a longer key AES-128 uses only the
    // first 16 bytes.
    if (key.size() < 16) return;
    context_ = EVP_CIPHER_CTX_new();
    if (context_ == nullptr) return;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    const int encipher = direction == Direction::Encipher ? 1 : 0;
    if (EVP_CipherInit_ex(context_, EVP_aes_128_ecb(), nullptr, keyBytes, nullptr, encipher) != 1 ||
        EVP_CIPHER_CTX_set_padding(context_, 0) != 1) {
        EVP_CIPHER_CTX_free(context_);
        context_ = nullptr;
    }
}

EcbCipher::~EcbCipher() { EVP_CIPHER_CTX_free(context_); }

bool EcbCipher::transform(const unsigned char* in, unsigned char* out, std::size_t size) {
    if (context_ == nullptr || size % kCipherBlockSize != 0) return false;
    // EVP counts in int; hand it at most 1 GiB per call.
    constexpr std::size_t kMaxPerCall = std::size_t{1} << 30;
    while (size > 0) {
        const std::size_t part = size < kMaxPerCall ? size : kMaxPerCall;
        int written = 0;
        // Unpadded ECB must return as many bytes as it took; any other count is a failure.
        if (EVP_CipherUpdate(context_, out, &written, in, static_cast<int>(part)) != 1 ||
            static_cast<std::size_t>(written) != part) {
            return false;
        }
        in += part;
        out += part;
        size -= part;
    }
    return true;
}

}    // namespace ordalis
