/*
 * Reads and writes FtpInfo.cfg: the login section keeps its password enciphered with EncipherText
 * and written as hexadecimal, and the resource section is read as plain text. decodeStoredPassword
 * first tries the hexadecimal form and otherwise deciphers the text as raw cipher bytes. Saving
 * creates the file owner-only if it is missing and narrows its permissions again before and after
 * the three keys are written.
 */
#include "core/ftp/ftpsettings.h"

#include <system_error>

#include "core/base/atomicfile.h"
#include "core/base/profile.h"
#include "core/base/programpaths.h"
#include "core/cipher/textcipher.h"

namespace ordalis {

namespace {

constexpr std::string_view kFileName = "FtpInfo.cfg";
constexpr std::string_view kSection = "FtpUserInfo";
constexpr std::size_t kReadLimit = 126;             // server and user name
// The hexadecimal form is at most 256 digits, since fromHex refuses more.
constexpr std::size_t kPasswordReadLimit = 1023;    // 128 cipher bytes are 256 digits

constexpr std::string_view kResourceSection = "ftp_server";
constexpr std::size_t kResourceReadLimit = 511;

// Returns -1 for any non-digit, and fromHex refuses the whole text on it.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Cipher bytes come in whole 16-byte blocks, so their hexadecimal form is a
// non-empty multiple of 32 digits. Raw bytes of an older file practically
// never look like that.
std::optional<std::string> fromHex(std::string_view text) {
    // The cap of 256 digits means at most 128 cipher bytes, eight blocks; a 40-digit text fails
    // the multiple-of-32 test.
    if (text.empty() || text.size() % 32 != 0 || text.size() > 256) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexValue(text[i]);
        const int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

std::string toHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        // High nibble first, lower-case digits: byte 0xA7 becomes "a7".
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0f]);
    }
    return text;
}

// Failure is ignored through the error code; the save goes on either way.
void restrictToOwner(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, error);
}

}    // namespace

std::filesystem::path ftpInfoFile() { return settingsPath(kFileName); }

std::optional<std::string> encodeStoredPassword(std::string_view password) {
    const auto cipher = EncipherText(password);
    if (!cipher) return std::nullopt;
    return toHex(*cipher);
}

std::string decodeStoredPassword(std::string_view stored) {
    if (stored.empty()) return {};
    // Text that is not valid hexadecimal is handed on to the decipher unchanged as raw bytes.
    if (const auto bytes = fromHex(stored)) return DecipherText(*bytes);
    return DecipherText(stored);
}

FtpUserSettings loadFtpUserSettings() {
    const auto file = ftpInfoFile();
    FtpUserSettings settings;
    settings.server = readProfileString(file, kSection, "LoginFtpIp", "", kReadLimit);
    settings.user = readProfileString(file, kSection, "UserName", "", kReadLimit);
    settings.password = decodeStoredPassword(readProfileString(file, kSection, "Password", "", kPasswordReadLimit));
    return settings;
}

ResourceServer loadResourceServer() {
    const auto file = ftpInfoFile();
    return {readProfileString(file, kResourceSection, "IP", "", kResourceReadLimit),
            readProfileString(file, kResourceSection, "UserName", "", kResourceReadLimit),
            readProfileString(file, kResourceSection, "Password", "", kResourceReadLimit)};
}

bool saveFtpUserSettings(const FtpUserSettings& settings) {
    const auto stored = encodeStoredPassword(settings.password);
    if (!stored) return false;
    const auto file = settingsPath(kFileName, SettingsAccess::Write);
    std::error_code error;
    // Closed to its owner before any secret goes in; later writes keep that.
    if (!std::filesystem::exists(file, error) && !writeFileAtomically(file, "", NewFileAccess::OwnerOnly)) return false;
    restrictToOwner(file);
    // The writes stop at the first failure, so a failed server key leaves the user name and
    // password unwritten.
    const bool written = writeProfileString(file, kSection, "LoginFtpIp", settings.server) &&
                         writeProfileString(file, kSection, "UserName", settings.user) &&
                         writeProfileString(file, kSection, "Password", *stored);
    restrictToOwner(file);
    return written;
}

}    // namespace ordalis
