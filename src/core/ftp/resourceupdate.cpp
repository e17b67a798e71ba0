#include "core/ftp/resourceupdate.h"

#include <array>
#include <cctype>
#include <fstream>
#include <system_error>

#include "core/base/language.h"
#include "core/base/profile.h"
#include "core/base/programpaths.h"
#include "core/base/workingfile.h"
#include "core/cipher/filecipher.h"
#include "core/ftp/ftpclient.h"

namespace ordalis {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kVersionSection = "version";
constexpr std::size_t kVersionReadLimit = 255;
// Version files are a few hundred bytes; anything far larger is not one.
constexpr std::size_t kMaxRemoteTextBytes = 1u << 20;

constexpr std::array kFamilyEntries{
    RefreshEntry{"AlderOld", "ODL\\resource\\Config\\AlderOld.res", "\\resource\\Config\\AlderOld.res"},
    RefreshEntry{"AlderNew", "ODL\\resource\\Config\\AlderNew.res", "\\resource\\Config\\AlderNew.res"},
    RefreshEntry{"Birch", "ODL\\resource\\Config\\Birch.res", "\\resource\\Config\\Birch.res"},
    RefreshEntry{"Cedar", "ODL\\resource\\Config\\Cedar.res", "\\resource\\Config\\Cedar.res"},
    RefreshEntry{"Damson", "ODL\\resource\\Config\\Damson.res", "\\resource\\Config\\Damson.res"},
    RefreshEntry{"Elder", "ODL\\resource\\Config\\Elder.res", "\\resource\\Config\\Elder.res"},
    RefreshEntry{"Elder-DECT", "ODL\\resource\\Config\\Elder-DECT.res", "\\resource\\Config\\Elder-DECT.res"},
};

constexpr std::array kCommonEntries{
    RefreshEntry{"AutoDST", "", ""},
    RefreshEntry{"Dsskey", "ODL\\resource\\Autop\\Config\\Dsskey.xml", "\\resource\\Autop\\Config\\Dsskey.xml"},
    RefreshEntry{"M1", "ODL\\resource\\Autop\\Config\\M1.res", "\\resource\\Autop\\Config\\M1.res"},
    RefreshEntry{"M2", "ODL\\resource\\Autop\\Config\\M2.res", "\\resource\\Autop\\Config\\M2.res"},
    RefreshEntry{"PhoneSetting", "ODL\\resource\\Autop\\Config\\phonesetting.cfg",
                 "\\resource\\Autop\\Config\\phonesetting.cfg"},
    RefreshEntry{"CSV", "ODL\\resource\\Autop\\Config\\CSVcfg.res", "\\resource\\Autop\\Config\\CSVcfg.res"},
};

// Fetches the remote file into a working file beside the local one and puts
// it in place only once it is complete, so a failed transfer never costs the
// file in use and leaves nothing behind.
Status replaceFromServer(std::string_view remote, const fs::path& local) {
    std::error_code error;
    fs::create_directories(local.parent_path(), error);
    WorkingFile incoming(local);
    if (!incoming.isOpen()) return Failure{translate("Cannot create the local file ") + local.string()};
    if (auto downloaded = ftpDownload(remote, incoming.stream(), local); !downloaded) return downloaded;
    if (!incoming.commit(Durability::FlushedToDisk)) return Failure{translate("Cannot replace ") + local.string()};
    return {};
}

// The version file a refresh reads and writes. Where refreshed files live
// apart from the delivered ones, it starts as a copy of the delivered version
// file, so the entries this run does not touch keep their versions.
fs::path localVersionFile(std::string_view backslashPath) {
    const fs::path delivered = dataPath(backslashPath);
    fs::path refreshed = refreshedDataPath(backslashPath);    // its folder exists, else no line could be written
    std::error_code error;
    fs::create_directories(refreshed.parent_path(), error);
    if (refreshed != delivered && !fileExists(refreshed) && fileExists(delivered)) {
        fs::copy_file(delivered, refreshed, error);
    }
    return refreshed;
}

}    // namespace

const RefreshTable& familyRefreshTable() {
    static const RefreshTable table{"\\resource\\Config\\version.cfg", "ODL\\resource\\Config\\version.cfg",
                                    kFamilyEntries};
    return table;
}

const RefreshTable& commonRefreshTable() {
    static const RefreshTable table{"\\resource\\Autop\\Config\\version.cfg",
                                    "ODL\\resource\\Autop\\Config\\version.cfg", kCommonEntries};
    return table;
}

bool versionIsCurrent(std::string_view local, std::string_view remote) {
    if (local.empty() || remote.empty() || remote.size() < local.size()) return false;
    for (std::size_t i = 0; i < local.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(local[i])) != std::tolower(static_cast<unsigned char>(remote[i]))) {
            return false;
        }
    }
    return true;
}

fs::path remoteTextCopyPath() { return TempFolder() / "eq3ll9lmxouo8loerumae.tmp"; }

fs::path fetchRemoteText(std::string_view remotePath) {
    const auto copy = remoteTextCopyPath();    // creates the temporary folder when missing
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    if (!out) return {};
    const auto content = FtpReadWholeFile(remotePath, kMaxRemoteTextBytes);
    if (content) out.write(content->data(), static_cast<std::streamsize>(content->size()));
    out.close();
    if (out.fail()) return {};
    return copy;
}

void refreshTable(const RefreshTable& table, RefreshReport& report) {
    const auto remoteVersions = fetchRemoteText(table.remoteVersionFile);
    const auto localVersions = localVersionFile(table.localVersionFile);
    for (const auto& entry : table.entries) {
        const auto local = readProfileString(localVersions, kVersionSection, entry.versionKey, "", kVersionReadLimit);
        const auto remote = remoteVersions.empty() ? std::string()
                                                   : readProfileString(remoteVersions, kVersionSection,
                                                                       entry.versionKey, "", kVersionReadLimit);
        if (versionIsCurrent(local, remote)) continue;

        if (!entry.remoteFile.empty() && FtpFileExists(entry.remoteFile)) {
            if (auto replaced = replaceFromServer(entry.remoteFile, refreshedDataPath(entry.localFile)); !replaced) {
                // The old file stays and so does its version: the next start tries again.
                report.failed.push_back({std::string(entry.localFile), replaced.reason()});
                continue;
            }
            report.downloaded.emplace_back(entry.localFile);
        }
        writeProfileString(localVersions, kVersionSection, entry.versionKey, remote);
    }
    if (!remoteVersions.empty()) {
        std::error_code error;
        fs::remove(remoteVersions, error);
    }
}

RefreshReport updateResources(std::chrono::milliseconds loginWait) {
    RefreshReport report;
    auto login = loginWithin(loadResourceServer(), loginWait);
    report.login = login.outcome;
    report.loginFailure = login.failure;
    if (login.outcome != StartupLoginOutcome::Ready) return report;
    refreshTable(familyRefreshTable(), report);
    refreshTable(commonRefreshTable(), report);
    FtpClose();
    return report;    // the lease goes back with `login`
}

}    // namespace ordalis
