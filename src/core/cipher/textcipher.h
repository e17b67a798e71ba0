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

// The text that EncipherText enciphered into `cipherBytes`: the deciphered
// bytes up to their first zero byte. All the given bytes count (a zero byte
// among them does not cut them short); bytes that are no such cipher text
// give noise, never more than 128 bytes of it.
std::string DecipherText(std::string_view cipherBytes);

}    // namespace ordalis
