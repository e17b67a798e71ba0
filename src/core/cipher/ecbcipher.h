#pragma once

#include <cstddef>
#include <string_view>

// OpenSSL's EVP_CIPHER_CTX, kept out of this header.
struct evp_cipher_ctx_st;

namespace ordalis {

inline constexpr std::size_t kCipherBlockSize = 16;

// AES-128 in electronic-codebook mode on OpenSSL's EVP interface: every
// 16-byte block on its own under one key, no padding added by the library.
class EcbCipher final {
public:
    enum class Direction { Encipher, Decipher };

    // `key` supplies exactly 16 bytes (the caller has checked its length).
    EcbCipher(std::string_view key, Direction direction);
    ~EcbCipher();
    EcbCipher(const EcbCipher&) = delete;
    EcbCipher& operator=(const EcbCipher&) = delete;

    // False when the cipher context could not be set up.
    bool ready() const { return context_ != nullptr; }

    // Transforms `size` bytes (a multiple of 16) from `in` to `out`; `in` and
    // `out` may be the same buffer. False on a library failure.
    bool transform(const unsigned char* in, unsigned char* out, std::size_t size);

private:
    ::evp_cipher_ctx_st* context_ = nullptr;
};

// Rounds `size` up to whole blocks.
constexpr std::size_t roundUpToBlocks(std::size_t size) {
    return (size + kCipherBlockSize - 1) / kCipherBlockSize * kCipherBlockSize;
}

}    // namespace ordalis
