#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ordalis {

// The FTP default port.
inline constexpr unsigned kFtpDefaultPort = 21;

// A server as the user types it: "[ftp://|ftps://]host[:port][\folder\...]".
// "ftps://" asks for explicit TLS on the usual port. Folder parts may be
// separated by '\' or '/'.
struct FtpServerAddress {
    std::string host;    // name or address; an IPv6 address without its brackets
    unsigned port = kFtpDefaultPort;
    bool tls = false;
    std::string folder;    // remote folder relative to the login folder, parts joined by '/'
    std::string server;    // the text before the folder (scheme, host and port as typed)
};

// Nullopt when there is no host, the port is not 1..65535, or the host holds
// characters no host name has (so the text cannot reshape the URL).
std::optional<FtpServerAddress> parseFtpServer(std::string_view text);

// The parts of a remote path typed with '\' or '/' (empty parts and "." dropped).
std::vector<std::string> remotePathParts(std::string_view path);

// The parts joined with '/'.
std::string normaliseRemotePath(std::string_view path);

// "folder/name", or the name alone when the folder is empty.
std::string joinRemotePath(std::string_view folder, std::string_view name);

// True when the text holds a byte that would end or split an FTP command line
// (CR, LF, NUL); such names and credentials are never sent.
bool hasCommandBreak(std::string_view text);

}    // namespace ordalis
