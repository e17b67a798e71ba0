/*
 * Reads the two cipher keys from the cipher settings file, the built-in value standing in for any
 * read value that is not 16 ASCII letters or digits.
 */
#include "core/cipher/cipherkeys.h"

#include <algorithm>

#include "core/base/profile.h"
#include "core/base/programpaths.h"

namespace ordalis {

namespace {

bool isAsciiLetterOrDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string configuredKey(std::string_view name, std::string_view builtIn) {
    std::string value = readProfileString(cipherSettingsPath(), kCipherSettingsSection, name, builtIn);
    // A value of the wrong length or with other characters, e.g. 15 characters or one with a
    // space, falls back to the built-in key.
    if (!isCipherKeyText(value)) return std::string(builtIn);
    return value;
}

}    // namespace

std::filesystem::path cipherSettingsPath() { return settingsPathWithDelivered(kCipherSettingsFileName); }

bool isCipherKeyText(std::string_view text) {
    return text.size() == 16 && std::all_of(text.begin(), text.end(), isAsciiLetterOrDigit);
}

std::string defaultFileKey() { return configuredKey("file_key", kBuiltInFileKey); }

std::string resourceKey() { return configuredKey("resource_key", kBuiltInResourceKey); }

}    // namespace ordalis
