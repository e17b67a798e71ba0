#pragma once

#include <chrono>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ftp/startuplogin.h"

namespace ordalis {

// One refreshable resource: its key in the [version] section of the version
// files, the file on the server (relative to the login folder) and the local
// file (below the program folder; read with dataPath, written with
// refreshedDataPath). Both paths are written with backslashes;
// an entry without files refreshes only its version line.
struct RefreshEntry {
    std::string_view versionKey;
    std::string_view remoteFile;
    std::string_view localFile;
};

struct RefreshTable {
    std::string_view localVersionFile;
    std::string_view remoteVersionFile;
    std::span<const RefreshEntry> entries;
};

// The families' parameter catalogues.
const RefreshTable& familyRefreshTable();
// The data files every family shares.
const RefreshTable& commonRefreshTable();

// Up to date when both versions are known and the remote one begins with the
// local one, letters compared without regard to case ("1.2" is current
// against "1.2.7", "1.2.7" is not against "1.2").
bool versionIsCurrent(std::string_view local, std::string_view remote);

// <temporary folder>/eq3ll9lmxouo8loerumae.tmp (TempFolder()).
std::filesystem::path remoteTextCopyPath();

// Copies the whole remote text file into remoteTextCopyPath() over the
// logged-in client and returns that path; a remote file that cannot be read
// gives an empty copy; the empty path when the copy cannot be created.
std::filesystem::path fetchRemoteText(std::string_view remotePath);

// A local file whose download failed (it was kept as it was), and why.
struct RefreshFailure {
    std::string file;    // as written in the tables
    std::string reason;
};

struct RefreshReport {
    StartupLoginOutcome login = StartupLoginOutcome::NoServer;
    std::string loginFailure;               // why the login failed (Failed only)
    std::vector<std::string> downloaded;    // local files replaced, as written in the tables
    std::vector<RefreshFailure> failed;
};

// Refreshes one table over the logged-in client.
void refreshTable(const RefreshTable& table, RefreshReport& report);

// The start-up refresh: logs in to the resource server of FtpInfo.cfg,
// waiting at most `loginWait`; when logged in by then, refreshes the family
// table and the common table and closes the client. Silent: the report says
// what happened.
RefreshReport updateResources(std::chrono::milliseconds loginWait = kStartupLoginWait);

}    // namespace ordalis
