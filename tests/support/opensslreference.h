#pragma once

// Helpers for the cipher tests: the `openssl` command as an independent
// AES-128-ECB implementation, and fixture bytes.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "support/tempfolder.h"

namespace ordalis::test {

inline std::string hexOf(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

// `bytes` filled with spaces to whole 16-byte blocks.
inline std::string spacePadded(std::string bytes) {
    bytes.resize((bytes.size() + 15) / 16 * 16, ' ');
    return bytes;
}

// Runs `openssl enc -aes-128-ecb -nopad` on `input` (a whole number of blocks).
inline std::string opensslEcb(std::string_view input, std::string_view key, bool decipher) {
    TempFolder folder;
    const auto in = folder / "in";
    const auto out = folder / "out";
    writeFile(in, input);
    const std::string command = std::string("openssl enc -aes-128-ecb -nopad") + (decipher ? " -d" : " -e") + " -K " +
                                hexOf(key) + " -in '" + in.string() + "' -out '" + out.string() + "'";
    if (std::system(command.c_str()) != 0) return "<openssl failed>";
    return readFile(out);
}

// Deterministic bytes of every value.
inline std::string patternBytes(std::size_t size, std::uint32_t seed = 1) {
    std::string bytes(size, '\0');
    std::uint32_t state = seed * 2654435761u + 12345u;
    for (auto& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// The names in a folder, to check that nothing stray was left there.
inline std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

}    // namespace ordalis::test
