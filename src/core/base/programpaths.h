#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ordalis {

// Where the program's files live. Every path to a data, settings or
// temporary file is built here; no other code joins a file name to a folder
// of the program's own.
//
// Two layouts, decided anew at each call from the --home override, the
// environment and the executable's surroundings:
// - Portable: one program folder holds everything, the delivered resource/
//   tree, the settings files beside it and tmp/ (--home DIR, else
//   ORDALIS_HOME, else the executable's folder when it holds resource/).
// - Installed: the executable in <prefix>/bin finds the delivered data in
//   <prefix>/share/ordalis (which holds resource/), read-only; per-user
//   settings go to $XDG_CONFIG_HOME/ordalis, refreshed resources and their
//   version files to $XDG_DATA_HOME/ordalis (looked up before the delivered
//   ones), temporary files to a private folder under $XDG_RUNTIME_DIR or the
//   system's temporary folder, removed when the program ends.

enum class Layout { Portable, Installed };

// What decided the layout (shown by --version).
enum class LayoutReason {
    HomeOption,               // --home DIR (setProgramFolder)
    HomeVariable,             // ORDALIS_HOME
    ResourceBesideProgram,    // the executable's folder holds resource/
    InstalledTree,            // <exe>/../share/ordalis exists
    ExecutableFolder,         // nothing else applied: the executable's folder
};

// Everything the decision looks at, so it can be tested without a process.
// Empty texts stand for unset variables.
struct LayoutInputs {
    std::filesystem::path homeOption;
    std::string homeVariable;    // ORDALIS_HOME
    std::filesystem::path executableFolder;
    std::string xdgConfigHome;
    std::string xdgDataHome;
    std::string xdgRuntimeDir;
    std::filesystem::path userHome;    // HOME, else the account's home folder
    std::filesystem::path systemTemp;
};

struct ProgramPaths {
    Layout layout = Layout::Portable;
    LayoutReason reason = LayoutReason::ExecutableFolder;
    // The folder holding the delivered resource/ tree (the program folder when portable).
    std::filesystem::path dataFolder;
    // Refreshed resources and their version files, looked up before dataFolder.
    std::filesystem::path refreshedFolder;
    // Per-user settings files.
    std::filesystem::path settingsFolder;
    // Portable: the temporary folder itself (<program folder>/tmp); installed:
    // the folder a private temporary folder is made in.
    std::filesystem::path temporaryBase;
};

// The decision table: pure, from the inputs alone (it only asks the file
// system whether resource/ and share/ordalis exist).
ProgramPaths decideProgramPaths(const LayoutInputs& inputs);

// The inputs of the running process.
LayoutInputs processLayoutInputs();

// decideProgramPaths(processLayoutInputs()).
ProgramPaths programPaths();

// Overrides the program folder for this process (--home, tests): the portable
// layout in that folder. An empty path drops the override.
void setProgramFolder(const std::filesystem::path& folder);

// The folder holding the delivered resource/ tree: the program folder when
// portable, <prefix>/share/ordalis when installed.
std::filesystem::path programFolder();

// The folder of the running executable.
std::filesystem::path executableFolder();

// Overrides the executable's folder the layout and the helper folder are
// decided from (tests stage an installed tree with it). An empty path drops
// the override.
void setExecutableFolder(const std::filesystem::path& folder);

// A data file named by its path below the program folder, written with
// backslashes ("\resource\Autop\Config\Dsskey.xml"): the refreshed copy when
// there is one, else the delivered file.
std::filesystem::path dataPath(std::string_view backslashPath);

// Where a refresh writes that data file (the refreshed folder; the program
// folder itself when portable). In the installed layout its folder is
// created when missing.
std::filesystem::path refreshedDataPath(std::string_view backslashPath);

// Whether a settings path is wanted to read or to write: for writing, the
// installed layout's settings folder is created (owner-only) when missing;
// reading creates nothing.
enum class SettingsAccess { Read, Write };

// A per-user settings file ("FtpInfo.cfg", "cfgTool_config.txt", "cipher.cfg").
std::filesystem::path settingsPath(std::string_view fileName, SettingsAccess access = SettingsAccess::Read);

// A settings file that the delivered data may also carry (cipher.cfg for a
// build with its own resource key): the user's file when it exists, else the
// delivered one when that exists, else the user's.
std::filesystem::path settingsPathWithDelivered(std::string_view fileName);

// Language.ini: in the current folder when portable (as it always was), in
// the settings folder when installed.
std::filesystem::path languageSettingsPath(SettingsAccess access = SettingsAccess::Read);

// The per-user file that keeps the default device in the installed layout;
// nullopt when portable, where PhoneConfig.xml itself records it.
std::optional<std::filesystem::path> defaultDeviceSettingsPath(SettingsAccess access = SettingsAccess::Read);

// The program's temporary folder, created on demand: <program folder>/tmp
// when portable; when installed a private folder (owner-only, made once per
// process and base folder) that is removed when the program ends.
std::filesystem::path TempFolder();

// The folder of the helper programs: <exe>/../libexec/ordalis when that
// exists (an installed tree), else the executable's own folder (a build or
// portable folder).
std::filesystem::path helperFolder();

// The program's version ("1.0.0").
std::string_view programVersion();

// What --version prints after the program's name and version: the layout,
// what decided it and every folder, one "name: value" line each.
std::string describeProgramPaths(const ProgramPaths& paths);

// Joins a path written with backslashes to a folder, with the platform's separator.
std::filesystem::path joinBackslashPath(const std::filesystem::path& folder, std::string_view backslashPath);

// True when a regular file (not a folder) exists at the path.
bool fileExists(const std::filesystem::path& path);

}    // namespace ordalis
