#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/result.h"

namespace ordalis {

// The FTP client: free functions over one process-wide connection, passive
// mode, binary transfers. Remote paths are relative to the login folder and
// may be written with '\' or '/'; '/' is what the server gets. Failures are
// traced on standard error as "exception: <reason>!" (never with a password)
// and reported by the result. Each call is safe on its own from any thread;
// a sequence of calls (a run) is made exclusive with FtpClientLease.

struct FtpTimeouts {
    std::chrono::milliseconds connect{10000};     // TCP connect, greeting and login
    std::chrono::milliseconds response{10000};    // any later reply of the server
    std::chrono::seconds stalled{30};             // a transfer moving no byte this long fails
};

// Certificate checks of a server written "ftps://". By default the server's
// certificate must chain to the system's store and name the host.
struct FtpTlsOptions {
    std::filesystem::path caFile;     // also trust the certificates in this PEM file
    bool acceptSelfSigned = false;    // accept any certificate; only when the user asks
};

void setFtpTimeouts(const FtpTimeouts& timeouts);
FtpTimeouts ftpTimeouts();

// Logs in to `server` ("[ftps://]host[:port]", a folder after it is ignored).
// Succeeds at once when already connected to the same server as the same
// user; connected elsewhere, the old connection is closed first. Fails for an
// empty or malformed server and for a failed login.
Status ftpLogin(std::string_view server, std::string_view user, std::string_view password,
                const FtpTlsOptions& tls = {});

// Sends the local file to the remote path (replacing a file of that name);
// with `createFolders`, folders of the path the server lacks are made first.
Status ftpUpload(const std::filesystem::path& local, std::string_view remote, bool createFolders = false);

// Fetches the remote file into a new local file; fails, and the local path is
// untouched, when it already exists. A failed transfer leaves no local file.
Status ftpDownload(std::string_view remote, const std::filesystem::path& local);

// Fetches the remote file onto an open stream (a working file that is put in
// place only when the transfer is complete); the stream stays open. `local`
// names the file in a failure.
Status ftpDownload(std::string_view remote, std::FILE* out, const std::filesystem::path& local);

// Whether the remote path names a file on the server; a missing file or
// folder is an answer (false), not a failure.
Result<bool> ftpFileExists(std::string_view remote);

// Whether the remote folder is there (the login folder always is); a missing
// folder is an answer (false), not a failure.
Result<bool> ftpFolderExists(std::string_view folder);

// Removes the remote file. Succeeds when it is gone or was not there; fails
// for an empty path or when the server refuses.
Status ftpDeleteFile(std::string_view remote);

inline bool FtpLogin(std::string_view server, std::string_view user, std::string_view password,
                     const FtpTlsOptions& tls = {}) {
    return ftpLogin(server, user, password, tls).ok();
}
inline bool FtpUpload(const std::filesystem::path& local, std::string_view remote) {
    return ftpUpload(local, remote).ok();
}
inline bool FtpDownload(std::string_view remote, const std::filesystem::path& local) {
    return ftpDownload(remote, local).ok();
}
inline bool FtpFileExists(std::string_view remote) {
    const auto exists = ftpFileExists(remote);
    return exists && *exists;
}
inline bool FtpDeleteFile(std::string_view remote) { return ftpDeleteFile(remote).ok(); }

// Reads up to `size` bytes from the beginning of the remote file; the number
// read, 0 when the path is empty, when not connected or when the file cannot
// be read.
std::size_t FtpReadFile(std::string_view remote, char* buffer, std::size_t size);

// The whole remote file; nullopt when it cannot be read or is longer than `maxBytes`.
std::optional<std::string> FtpReadWholeFile(std::string_view remote, std::size_t maxBytes = 16u << 20);

// Closes the connection and forgets the credentials.
void FtpClose();

// True between a successful FtpLogin and FtpClose.
bool FtpIsConnected();

}    // namespace ordalis
