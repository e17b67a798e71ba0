#pragma once

#include <filesystem>
#include <string>

#include "core/base/result.h"

namespace ordalis {

// The unified diff of two files by the system's diff program (diffutils):
// `diff -u --label OLD --label NEW -- OLD_PATH NEW_PATH`, run as a helper
// process with an argument vector (no shell, no search of PATH, the C
// locale), its output read through a pipe. Empty when the files are the same;
// a failure when diff is missing or reports trouble.
Result<std::string> unifiedDiff(const std::filesystem::path& oldPath, const std::filesystem::path& newPath,
                                const std::string& oldLabel, const std::string& newLabel);

}    // namespace ordalis
