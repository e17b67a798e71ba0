#pragma once

// Data files of a throwaway program folder, shared by the start-up tests.

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/base/programpaths.h"
#include "core/catalogue/translatorconfig.h"
#include "core/cipher/cipherkeys.h"
#include "core/cipher/filecipher.h"
#include "support/tempfolder.h"

namespace ordalis::test {

// Writes a data file below the program folder, enciphered under the resource
// key when it is a .res file; false when that failed.
inline bool placeDataFile(std::string_view backslashPath, std::string_view content) {
    const std::filesystem::path path = dataPath(backslashPath);
    std::filesystem::create_directories(path.parent_path());
    writeFile(path, content);
    return path.extension() != ".res" || EncipherFileInPlace(path, resourceKey());
}

// Files left in the program folder's temporary folder.
inline std::vector<std::filesystem::path> temporaryLeftovers(const std::filesystem::path& home) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(home / "tmp", error)) files.push_back(entry.path());
    return files;
}

// The name of the catalogue's first object, "<none>" when it is empty.
inline std::string firstObjectName(const TranslatorConfig& catalogue) {
    return catalogue.objects().empty() ? std::string("<none>") : catalogue.objects()[0].name;
}

}    // namespace ordalis::test
