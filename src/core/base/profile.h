#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace ordalis {

// Profile strings: "[section]" headers and "key=value" lines in small settings
// files (FtpInfo.cfg, version.cfg, phonesetting.cfg, GenerateRes.cfg).
// Section and key names are compared without regard to case.

// The value of the key, cut to at most maxLength bytes; `defaultValue` when the
// file, the section or the key is missing.
std::string readProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                              std::string_view defaultValue = {}, std::size_t maxLength = 1023);

// The value read as a whole number (leading digits, as strtol reads them);
// `defaultValue` when the key is missing.
long readProfileInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
                    long defaultValue);

// Writes one key, creating the file and the section when missing. Every other
// line of the file stays as it was. False when the file cannot be written.
bool writeProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value);

}    // namespace ordalis
