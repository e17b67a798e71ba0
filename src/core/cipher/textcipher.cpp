#include "core/cipher/textcipher.h"

#include <algorithm>
#include <array>

#include "core/cipher/cipherkeys.h"
#include "core/cipher/ecbcipher.h"

namespace ordalis {

namespace {

constexpr std::size_t kMaxTextBlocks = 8;
constexpr std::size_t kMaxTextBytes = kMaxTextBlocks * kCipherBlockSize;    // 128

using TextBuffer = std::array<unsigned char, kMaxTextBytes>;

// Lays out `bytes`, a zero byte and space padding: floor((n + 1) / 16) + 1
// blocks, of which at most eight are kept. Returns the number of bytes laid out.
std::size_t layOutBlocks(std::string_view bytes, TextBuffer& buffer) {
    const std::size_t withTerminator = bytes.size() + 1;
    const std::size_t blocks = std::min(withTerminator / kCipherBlockSize + 1, kMaxTextBlocks);
    const std::size_t size = blocks * kCipherBlockSize;
    buffer.fill(' ');
    const std::size_t copied = std::min(bytes.size(), size);
    std::copy_n(bytes.begin(), copied, buffer.begin());
    if (copied < size) buffer[copied] = 0;
    return size;
}

}    // namespace

std::optional<std::string> EncipherText(std::string_view text) {
    if (text.size() > kMaxCipherTextLength) return std::nullopt;
    TextBuffer buffer;
    const std::size_t size = layOutBlocks(text, buffer);
    EcbCipher cipher(defaultFileKey(), EcbCipher::Direction::Encipher);
    if (!cipher.transform(buffer.data(), buffer.data(), size)) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(buffer.data()), size);
}

std::string DecipherText(std::string_view cipherBytes) {
    // The stored bytes are laid out as the plain text was (terminator and
    // spaces behind them); only whole blocks within eight are deciphered, so
    // stored bytes of any length or content stay within the buffer.
    TextBuffer buffer;
    const std::size_t size = layOutBlocks(cipherBytes, buffer);
    EcbCipher cipher(defaultFileKey(), EcbCipher::Direction::Decipher);
    if (!cipher.transform(buffer.data(), buffer.data(), size)) return {};
    const auto* begin = reinterpret_cast<const char*>(buffer.data());
    const auto* end = std::find(begin, begin + size, '\0');
    return std::string(begin, end);
}

}    // namespace ordalis
