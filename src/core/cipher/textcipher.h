#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ordalis {

// The short-text cipher used for the stored FTP password: the text, a zero
// byte and space padding, enciphered block by block under the default file key.

// The longest text that fits the cipher's eight blocks.
inline constexpr std::size_t kMaxCipherTextLength = 126;

// The raw cipher bytes (16 to 128 of them; any byte value, zero included);
// nullopt when the text is longer than kMaxCipherTextLength.
std::optional<std::string> EncipherText(std::string_view text);

// The text that EncipherText enciphered into `cipherBytes`; the result never
// holds more than 128 bytes, whatever the stored bytes are.
std::string DecipherText(std::string_view cipherBytes);

}    // namespace ordalis
