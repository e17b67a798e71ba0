// The files of the program, each under the folder the layout gives it.
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "core/base/programpaths.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <stdlib.h>    // mkdtemp
#endif

namespace ordalis {

namespace {

namespace fs = std::filesystem;

// In the portable layout this name is returned as a relative path, so it resolves against the
// current folder.
constexpr char kLanguageFile[] = "Language.ini";
constexpr char kDefaultDeviceFile[] = "DefaultDevice.ini";

// Creates a missing settings folder closed to others (it holds the FTP
// password); an existing one is left as its owner made it.
void ensurePrivateFolder(const fs::path& folder) {
    std::error_code error;
    if (fs::is_directory(folder, error)) return;
    // Missing parents are made with default permissions; only the last folder is closed to others.
    fs::create_directories(folder.parent_path(), error);
    // create_directory is false when the folder already exists or cannot be made, and then its
    // permissions are left alone.
    if (fs::create_directory(folder, error)) {
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    }
}

// The installed layout's temporary folder: made once per base folder with a
// unique name, owner-only, and removed with everything in it at exit.
class PrivateTemporaryFolder {
public:
    PrivateTemporaryFolder() = default;
    PrivateTemporaryFolder(const PrivateTemporaryFolder&) = delete;
    PrivateTemporaryFolder& operator=(const PrivateTemporaryFolder&) = delete;
    // Because the destructor removes the folder, copying is deleted, so no two objects remove the
    // same folder.
    ~PrivateTemporaryFolder() { discard(); }

    fs::path in(const fs::path& base) {
        std::lock_guard lock(mutex_);
        std::error_code error;
        // The folder is reused while the base stays the same and the folder still exists. If the
        // base changes or the folder vanishes, the old folder is removed and a new one is made.
        if (base == base_ && fs::is_directory(folder_, error)) return folder_;
        discard();
        base_ = base;
        folder_ = make(base);
        return folder_;
    }

private:
    static fs::path make(const fs::path& base) {
        std::string name = (base / "ordalis-XXXXXX").string();
#if defined(_WIN32)
        // On Windows the six Xs become the process id, for example ordalis-1234, and a creation
        // error is ignored.
        name.resize(name.size() - 6);
        name += std::to_string(GetCurrentProcessId());
        std::error_code error;
        fs::create_directories(name, error);
        return name;
#else
        // mkdtemp creates the folder with mode 0700 under a name no one else
        // holds; when it fails the path names no folder and every file
        // meant for it fails to open, which its user reports.
        if (mkdtemp(name.data()) == nullptr) return base / "ordalis-unavailable";
        return name;
#endif
    }

    void discard() {
        if (folder_.empty()) return;
        std::error_code error;
        // Removes the folder with all its contents; errors are ignored.
        fs::remove_all(folder_, error);
        folder_.clear();
    }

    std::mutex mutex_;
    fs::path base_;
    fs::path folder_;
};

// The texts that describeProgramPaths puts in parentheses after the layout.
std::string reasonText(LayoutReason reason) {
    switch (reason) {
    case LayoutReason::HomeOption: return "--home";
    case LayoutReason::HomeVariable: return "ORDALIS_HOME";
    case LayoutReason::ResourceBesideProgram: return "resource/ beside the executable";
    case LayoutReason::InstalledTree: return "share/ordalis beside the executable's folder";
    case LayoutReason::ExecutableFolder: return "the executable's folder";
    }
    // Reached only for a value outside the named ones, which gives empty text.
    return {};
}

}    // namespace

fs::path dataPath(std::string_view backslashPath) {
    const ProgramPaths paths = programPaths();
    // In the portable layout both folders are the same, so only one path is built. When installed,
    // a refreshed copy is preferred file by file.
    if (paths.refreshedFolder != paths.dataFolder) {
        fs::path refreshed = joinBackslashPath(paths.refreshedFolder, backslashPath);
        if (fileExists(refreshed)) return refreshed;
    }
    return joinBackslashPath(paths.dataFolder, backslashPath);
}

fs::path refreshedDataPath(std::string_view backslashPath) {
    const ProgramPaths paths = programPaths();
    // In the portable layout this is the delivered file itself, so a refresh overwrites it in
    // place.
    fs::path path = joinBackslashPath(paths.refreshedFolder, backslashPath);
    if (paths.layout == Layout::Installed) {
        std::error_code error;
        fs::create_directories(path.parent_path(), error);
    }
    return path;
}

fs::path settingsPath(std::string_view fileName, SettingsAccess access) {
    const ProgramPaths paths = programPaths();
    // Reading never creates the folder, so a read path may name a file in a missing folder.
    if (paths.layout == Layout::Installed && access == SettingsAccess::Write) ensurePrivateFolder(paths.settingsFolder);
    return paths.settingsFolder / fs::path(std::string(fileName));
}

fs::path settingsPathWithDelivered(std::string_view fileName) {
    const fs::path own = settingsPath(fileName);
    if (fileExists(own)) return own;
    // The delivered copy is looked for directly in dataFolder, not below resource/.
    const fs::path delivered = programPaths().dataFolder / fs::path(std::string(fileName));
    return fileExists(delivered) ? delivered : own;
}

fs::path languageSettingsPath(SettingsAccess access) {
    if (programPaths().layout == Layout::Portable) return kLanguageFile;
    return settingsPath(kLanguageFile, access);
}

std::optional<fs::path> defaultDeviceSettingsPath(SettingsAccess access) {
    if (programPaths().layout == Layout::Portable) return std::nullopt;
    return settingsPath(kDefaultDeviceFile, access);
}

fs::path TempFolder() {
    const ProgramPaths paths = programPaths();
    if (paths.layout == Layout::Installed) {
        // A function-local static is made on the first installed-layout call, and its destructor
        // removes the folder at exit.
        static PrivateTemporaryFolder folder;
        return folder.in(paths.temporaryBase);
    }
    std::error_code error;
    // Failure to create the folder is ignored, as in the installed case.
    fs::create_directories(paths.temporaryBase, error);
    return paths.temporaryBase;
}

std::string describeProgramPaths(const ProgramPaths& paths) {
    const bool installed = paths.layout == Layout::Installed;
    std::string text;
    // For example: "layout: portable (the executable's folder)".
    text += "layout: " + std::string(installed ? "installed" : "portable") + " (" + reasonText(paths.reason) + ")\n";
    text += "data: " + paths.dataFolder.string() + "\n";
    text += "refreshed data: " + paths.refreshedFolder.string() + "\n";
    text += "settings: " + paths.settingsFolder.string() + "\n";
    text += "language setting: " +
            (installed ? (paths.settingsFolder / kLanguageFile).string()
                       : std::string(kLanguageFile) + " in the current folder") +
            "\n";
    text += "temporary files: " +
            (installed ? "a private folder in " + paths.temporaryBase.string() + ", removed at exit"
                       : paths.temporaryBase.string()) +
            "\n";
    // helperFolder is looked up again here rather than taken from paths.
    text += "helper programs: " + helperFolder().string() + "\n";
    return text;
}

}    // namespace ordalis
