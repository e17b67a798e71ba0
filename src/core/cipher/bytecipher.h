#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ordalis {

// Deciphers enciphered file bytes in memory (AES-128-ECB under a 16-character
// key) and drops the space padding at the end. None when the key is not 16
// characters long, the size is not whole blocks, or the cipher fails.
std::optional<std::string> decipherBytes(std::string_view cipherBytes, std::string_view key);

}    // namespace ordalis
