/*
 * Works out the folder the data files are read from and builds paths below it. programFolder first
 * checks an override set through setProgramFolder, which is guarded by a mutex. It then checks the
 * ORDALIS_HOME variable, and finally the running executable's folder, which each platform looks up
 * in its own way. joinBackslashPath and dataPath split a path written with either separator into
 * parts and append each part to a folder. TempFolder makes tmp below the program folder.
 */
#include "core/base/programfolder.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__APPLE__)
#include <mach-o/dyld.h>
#endif

namespace ordalis {

namespace {

// Guards overrideFolder, because setProgramFolder and programFolder may be called from different
// threads.
std::mutex overrideMutex;
std::filesystem::path overrideFolder;

}    // namespace

std::filesystem::path executableFolder() {
#if defined(_WIN32)
    wchar_t buffer[32768];
    DWORD length = GetModuleFileNameW(nullptr, buffer, static_cast<DWORD>(std::size(buffer)));
    if (length == 0) return std::filesystem::current_path();
    return std::filesystem::path(std::wstring(buffer, length)).parent_path();
#elif defined(__APPLE__)
    char buffer[4096];
    uint32_t size = sizeof buffer;
    if (_NSGetExecutablePath(buffer, &size) != 0) return std::filesystem::current_path();
    std::error_code error;
    // _NSGetExecutablePath may give a path with symlinks or relative parts. weakly_canonical
    // resolves them, and the raw path is used when that fails.
    auto resolved = std::filesystem::weakly_canonical(buffer, error);
    return (error ? std::filesystem::path(buffer) : resolved).parent_path();
#else
    std::error_code error;
    // /proc/self/exe links to the running binary. Where it cannot be read, the current folder is
    // used instead.
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::filesystem::current_path();
    return self.parent_path();
#endif
}

std::filesystem::path programFolder() {
    {
        std::lock_guard lock(overrideMutex);
        if (!overrideFolder.empty()) return overrideFolder;
    }
    // An empty ORDALIS_HOME counts as unset.
    if (const char* home = std::getenv("ORDALIS_HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home);
    }
    return executableFolder();
}

void setProgramFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(overrideMutex);
    overrideFolder = folder;
}

std::filesystem::path joinBackslashPath(const std::filesystem::path& folder, std::string_view backslashPath) {
    std::filesystem::path result = folder;
    std::size_t start = 0;
    // The <= lets the last part, which ends at the end of the text, be appended. For
    // "\resource\Autop" the empty part before the leading backslash is skipped, then "resource"
    // and "Autop" are appended, and start becomes size+1, which ends the loop.
    while (start <= backslashPath.size()) {
        std::size_t end = backslashPath.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = backslashPath.size();
        if (end > start) result /= std::filesystem::path(std::string(backslashPath.substr(start, end - start)));
        start = end + 1;
    }
    return result;
}

std::filesystem::path dataPath(std::string_view backslashPath) {
    return joinBackslashPath(programFolder(), backslashPath);
}

bool fileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::filesystem::path TempFolder() {
    auto folder = programFolder() / "tmp";
    std::error_code error;
    // Failure to create the folder is ignored; the path is returned either way.
    std::filesystem::create_directories(folder, error);
    return folder;
}

}    // namespace ordalis
