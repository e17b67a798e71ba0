#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ordalis {

// The two keys the program uses on its own, read from the settings file
// cipher.cfg (the user's, else the one delivered with the data), section [cipher]:
//   file_key      the file key used when a caller's key is not 16 characters long,
//                 and the key of the text cipher (stored FTP password)
//   resource_key  the key the .res data files are enciphered with
// A missing file or key, or a value that is not 16 ASCII letters or digits,
// gives the built-in value.

inline constexpr std::string_view kBuiltInFileKey = "4817305962741853";
inline constexpr std::string_view kBuiltInResourceKey = "kopwuv4419dzrmth";
inline constexpr std::string_view kCipherSettingsFileName = "cipher.cfg";
inline constexpr std::string_view kCipherSettingsSection = "cipher";

std::string defaultFileKey();
std::string resourceKey();

// settingsPathWithDelivered("cipher.cfg"): <program folder>/cipher.cfg when portable.
std::filesystem::path cipherSettingsPath();

// True for exactly 16 ASCII letters or digits: the form of every key the user types.
bool isCipherKeyText(std::string_view text);

}    // namespace ordalis
