#pragma once

#include <filesystem>

namespace ordalis {

// Whether `file` is a symbolic link whose target (followed to the end, also
// one that does not exist yet) lies outside `folder`, or cannot be resolved.
// A bulk run reads and writes device files only inside its output folder: a
// <MAC>.cfg planted as a link to another place is neither read (its lines
// would be merged into the output) nor written through.
bool linksOutsideFolder(const std::filesystem::path& file, const std::filesystem::path& folder);

}    // namespace ordalis
