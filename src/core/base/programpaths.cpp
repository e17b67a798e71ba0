/*
 * Decides where the program's data, refreshed data, settings and temporary files live, and answers
 * folder questions from that decision. processLayoutInputs gathers the --home override,
 * ORDALIS_HOME, the executable's folder, the XDG variables, the home folder and the system
 * temporary folder. decideProgramPaths turns these into a ProgramPaths in which the first matching
 * rule wins. programPaths runs both at every call and caches nothing, so an override or
 * environment change applies from the next call. Both overrides share one mutex.
 */
#include "core/base/programpaths.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>
#include <pwd.h>
#include <unistd.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace ordalis {

namespace {

namespace fs = std::filesystem;

// The folder name used below share, libexec, .config and .local/share.
constexpr char kProgramName[] = "ordalis";

std::mutex overrideMutex;
fs::path overrideFolder;
fs::path overrideExecutableFolder;

// Unset and empty variables both give empty text, which LayoutInputs treats as unset.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

bool isFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// The home folder: HOME, else the account's entry in the password database.
fs::path userHomeFolder() {
    // A HOME that is set but empty falls through to the password database.
    if (std::string home = environment("HOME"); !home.empty()) return home;
#if !defined(_WIN32)
    // sysconf gives -1 when it suggests no size, and 16384 bytes are used then. If the entry does
    // not fit, getpwuid_r fails and the result is an empty path.
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
#endif
    return {};
}

// An XDG base folder: the variable when it names an absolute path (a relative
// one is to be ignored), else the fallback below the home folder.
fs::path xdgFolder(const std::string& variable, const fs::path& home, const fs::path& fallback) {
    // A relative value such as XDG_CONFIG_HOME=cfg is ignored and gives home/.config.
    if (!variable.empty() && fs::path(variable).is_absolute()) return fs::path(variable);
    return home / fallback;
}

// Data, refreshed data and settings all share the one folder, with tmp below it.
ProgramPaths portable(const fs::path& folder, LayoutReason reason) {
    ProgramPaths paths;
    paths.layout = Layout::Portable;
    paths.reason = reason;
    paths.dataFolder = folder;
    paths.refreshedFolder = folder;
    paths.settingsFolder = folder;
    paths.temporaryBase = folder / "tmp";
    return paths;
}

fs::path installedDataFolder(const fs::path& executableFolder) {
    // For example, /usr/bin gives /usr/share/ordalis.
    return (executableFolder.parent_path() / "share" / kProgramName).lexically_normal();
}

}    // namespace

ProgramPaths decideProgramPaths(const LayoutInputs& in) {
    // --home wins over ORDALIS_HOME, which wins over anything found beside the executable.
    if (!in.homeOption.empty()) return portable(in.homeOption, LayoutReason::HomeOption);
    if (!in.homeVariable.empty()) return portable(fs::path(in.homeVariable), LayoutReason::HomeVariable);
    // A resource/ folder beside the executable keeps the layout portable, even when share/ordalis
    // also exists.
    if (isFolder(in.executableFolder / "resource")) {
        return portable(in.executableFolder, LayoutReason::ResourceBesideProgram);
    }
    const fs::path shared = installedDataFolder(in.executableFolder);
    if (!isFolder(shared)) return portable(in.executableFolder, LayoutReason::ExecutableFolder);

    // Without any home folder the per-user files go below the temporary
    // folder rather than relative to whatever the current folder is.
    const fs::path home = in.userHome.empty() ? in.systemTemp : in.userHome;
    ProgramPaths paths;
    paths.layout = Layout::Installed;
    paths.reason = LayoutReason::InstalledTree;
    paths.dataFolder = shared;
    // With no XDG variables and a home of /home/u, settings go to /home/u/.config/ordalis and
    // refreshed data to /home/u/.local/share/ordalis.
    paths.settingsFolder = xdgFolder(in.xdgConfigHome, home, ".config") / kProgramName;
    paths.refreshedFolder = xdgFolder(in.xdgDataHome, home, fs::path(".local") / "share") / kProgramName;
    const fs::path runtime(in.xdgRuntimeDir);
    // The runtime folder is used only when it is absolute and exists; otherwise the system
    // temporary folder is used.
    paths.temporaryBase = runtime.is_absolute() && isFolder(runtime) ? runtime : in.systemTemp;
    return paths;
}

fs::path executableFolder() {
    {
        std::lock_guard lock(overrideMutex);
        // The test override is checked before any platform query.
        if (!overrideExecutableFolder.empty()) return overrideExecutableFolder;
    }
#if defined(_WIN32)
    wchar_t buffer[32768];
    DWORD length = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    if (length == 0) return fs::current_path();
    return fs::path(std::wstring(buffer, length)).parent_path();
#elif defined(__APPLE__)
    char buffer[4096];
    uint32_t size = sizeof buffer;
    if (_NSGetExecutablePath(buffer, &size) != 0) return fs::current_path();
    std::error_code error;
    auto resolved = fs::weakly_canonical(buffer, error);
    return (error ? fs::path(buffer) : resolved).parent_path();
#else
    std::error_code error;
    auto self = fs::read_symlink("/proc/self/exe", error);
    if (error) return fs::current_path();
    return self.parent_path();
#endif
}

LayoutInputs processLayoutInputs() {
    LayoutInputs in;
    {
        std::lock_guard lock(overrideMutex);
        // Only the override is read under the lock; the environment and file-system lookups run
        // outside it.
        in.homeOption = overrideFolder;
    }
    in.homeVariable = environment("ORDALIS_HOME");
    in.executableFolder = executableFolder();
    in.xdgConfigHome = environment("XDG_CONFIG_HOME");
    in.xdgDataHome = environment("XDG_DATA_HOME");
    in.xdgRuntimeDir = environment("XDG_RUNTIME_DIR");
    in.userHome = userHomeFolder();
    std::error_code error;
    in.systemTemp = fs::temp_directory_path(error);
    // temp_directory_path reports an error when the folder it finds does not exist or is not a
    // folder, and "/tmp" is used then.
    if (error) in.systemTemp = "/tmp";
    return in;
}

// Every call queries the environment and file system again, so callers needing one consistent view
// should keep the returned value.
ProgramPaths programPaths() { return decideProgramPaths(processLayoutInputs()); }

void setProgramFolder(const fs::path& folder) {
    std::lock_guard lock(overrideMutex);
    overrideFolder = folder;
}

void setExecutableFolder(const fs::path& folder) {
    std::lock_guard lock(overrideMutex);
    overrideExecutableFolder = folder;
}

// In the installed layout this is share/ordalis, not the executable's folder.
fs::path programFolder() { return programPaths().dataFolder; }

fs::path helperFolder() {
    const fs::path folder = executableFolder();
    // For example, /usr/bin gives /usr/libexec/ordalis.
    const fs::path installed = (folder.parent_path() / "libexec" / kProgramName).lexically_normal();
    return isFolder(installed) ? installed : folder;
}

// ORDALIS_VERSION must be defined as a string literal when this file is compiled.
std::string_view programVersion() { return ORDALIS_VERSION; }

fs::path joinBackslashPath(const fs::path& folder, std::string_view backslashPath) {
    fs::path result = folder;
    std::size_t start = 0;
    while (start <= backslashPath.size()) {
        std::size_t end = backslashPath.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = backslashPath.size();
        // For example, "\resource\Autop\Config\Dsskey.xml" joined to /opt/x gives
        // /opt/x/resource/Autop/Config/Dsskey.xml; doubled separators add nothing.
        if (end > start) result /= fs::path(std::string(backslashPath.substr(start, end - start)));
        start = end + 1;
    }
    return result;
}

bool fileExists(const fs::path& path) {
    // The error_code form turns a missing or unreachable path into false instead of an exception.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}    // namespace ordalis
