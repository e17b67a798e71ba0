/*
 * Keeps the conversion destination folder. loadDestination() takes the text after the first '=' in
 * the settings file's first line, and saveDestination() rewrites that line atomically.
 * prepareDestination() turns any text into a Deploy_Generation folder, creates it one level deep
 * and saves it when it was made. A missing or empty setting gives defaultDestination().
 */
#include "core/batch/conversiondestination.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>

#include "core/base/atomicfile.h"
#include "core/base/programpaths.h"
#include "core/document/linetext.h"
#include "core/document/utf8path.h"

namespace ordalis {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFolderName = "Deploy_Generation";
constexpr char kSeparator = '/';

constexpr std::string_view kSettingsFile = "cfgTool_config.txt";

std::string trimmedSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // Only spaces are cut, not tabs; "  a b " gives "a b".
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The file's first line, or nothing when it cannot be read.
std::optional<std::string> readSetting() {
    std::ifstream in(settingsPath(kSettingsFile), std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}    // namespace

std::string defaultDestination() {
    const char* home = std::getenv("HOME");
    // HOME "/home/u" gives "/home/u/Deploy_Generation/". An unset or empty HOME gives
    // "./Deploy_Generation/".
    std::string folder = home != nullptr && *home != '\0' ? home : ".";
    if (folder.back() != kSeparator) folder += kSeparator;
    return folder + std::string(kFolderName) + kSeparator;
}

std::string loadDestination() {
    const std::optional<std::string> setting = readSetting();
    if (!setting) return defaultDestination();
    const std::string text = trimmedSpaces(*setting);
    const std::size_t equals = text.find('=');
    // The starts_with test is case-sensitive. "dst_filePath = /out" yields "/out", but any line
    // beginning with all-lower-case "dst_filepath" falls back to the default.
    if (text.starts_with("dst_filepath") || equals == std::string::npos) return defaultDestination();
    std::string folder(trimmed(std::string_view(text).substr(equals + 1)));
    return folder.empty() ? defaultDestination() : folder;
}

bool saveDestination(std::string_view folder) {
    const std::string old = trimmedSpaces(readSetting().value_or(std::string()));
    const std::size_t equals = old.find('=');
    // Everything up to and including the first '=' is kept, so "dst_filePath = /a" with folder
    // "/b" becomes "dst_filePath =/b".
    const std::string text = equals == std::string::npos ? "dst_filePath = " + std::string(folder)
                                                         : old.substr(0, equals + 1) + std::string(folder);
    return writeFileAtomically(settingsPath(kSettingsFile, SettingsAccess::Write), text);
}

std::string normaliseDestination(std::string_view text) {
    std::string folder(text);
    if (folder.empty()) return folder;
    const std::string name = kSeparator + std::string(kFolderName);
    // A match needs the separator before the name. "/xDeploy_Generation" therefore becomes
    // "/xDeploy_Generation/Deploy_Generation/".
    if (folder.ends_with(name + kSeparator)) return folder;
    if (folder.ends_with(name)) return folder + kSeparator;
    if (folder.back() != kSeparator) folder += kSeparator;
    return folder + std::string(kFolderName) + kSeparator;
}

PreparedDestination prepareDestination(std::string_view text) {
    PreparedDestination prepared;
    prepared.folder = normaliseDestination(text);
    if (prepared.folder.empty()) return prepared;
    const fs::path path = pathFromUtf8(prepared.folder);
    std::error_code error;
    if (!fs::is_directory(path, error)) {
        prepared.created = fs::create_directory(path, error) && !error;
        if (prepared.created) saveDestination(prepared.folder);
    }
    // This is checked again after the create attempt, so a folder that already existed also
    // counts.
    prepared.exists = fs::is_directory(path, error);
    return prepared;
}

}    // namespace ordalis
