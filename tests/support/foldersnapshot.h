#pragma once

#include <filesystem>
#include <string>

namespace ordalis::test {

// Everything a run could change in a folder, as one comparable text: per
// entry (recursively, in name order) its relative path, kind, size,
// modification time in nanoseconds, permissions and, for a file, its bytes;
// for a link, its target. The folder's own modification time is included, so
// an entry made and removed again shows too. "missing" when there is no folder.
std::string folderSnapshot(const std::filesystem::path& folder);

}    // namespace ordalis::test
