#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ordalis {

// FtpInfo.cfg, read and written here only.

// The upload settings remembered in FtpInfo.cfg, section
// "FtpUserInfo": the server (without its folder), the login name and the
// password, enciphered with EncipherText and written as hexadecimal digits.
struct FtpUserSettings {
    std::string server;      // "LoginFtpIp"
    std::string user;        // "UserName"
    std::string password;    // "Password", in clear in memory only
};

// The resource server of the start-up refresh, section "ftp_server" (keys IP,
// UserName, Password). The section is written by hand, so the password is
// plain text; the program only reads it.
struct ResourceServer {
    std::string address;     // "IP"
    std::string user;        // "UserName"
    std::string password;    // "Password"
};

// The one settings file of both: settingsPath("FtpInfo.cfg").
std::filesystem::path ftpInfoFile();

// The stored settings; empty texts for whatever is missing. A password stored
// by older versions as raw cipher bytes is still read.
FtpUserSettings loadFtpUserSettings();

// Writes the three keys, leaving the file's other sections alone, and makes
// the file readable by its owner only. False when the password is too long
// for the cipher or the file cannot be written.
bool saveFtpUserSettings(const FtpUserSettings& settings);

// The resource server; empty texts for whatever is missing.
ResourceServer loadResourceServer();

// The stored form of a password: its cipher bytes as hexadecimal digits;
// nullopt when the password is longer than the cipher takes.
std::optional<std::string> encodeStoredPassword(std::string_view password);

// The password from its stored form (hexadecimal, or raw cipher bytes).
std::string decodeStoredPassword(std::string_view stored);

}    // namespace ordalis
