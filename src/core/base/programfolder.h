#pragma once

#include <filesystem>
#include <string_view>

namespace ordalis {

// The folder the data files are found in: the one set by setProgramFolder(),
// else the ORDALIS_HOME environment variable, else the folder of the running executable.
std::filesystem::path programFolder();

// The folder of the running executable (where the helper programs are).
std::filesystem::path executableFolder();

// Overrides the program folder for this process (ordalis-cli --home, tests).
// An empty path drops the override.
void setProgramFolder(const std::filesystem::path& folder);

// A data file's path, written relative to the program folder with backslashes
// ("\resource\Autop\Config\Dsskey.xml"), as a path under programFolder().
std::filesystem::path dataPath(std::string_view backslashPath);

// Joins a path written with backslashes to a folder, with the platform's separator.
std::filesystem::path joinBackslashPath(const std::filesystem::path& folder, std::string_view backslashPath);

// The program's temporary folder (<program folder>/tmp), created on demand;
// the place for deciphered copies of the data files.
std::filesystem::path TempFolder();

// True when a regular file (not a folder) exists at the path.
bool fileExists(const std::filesystem::path& path);

}    // namespace ordalis
