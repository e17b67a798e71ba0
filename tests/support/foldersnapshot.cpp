/*
 * Turns a folder tree into one text, so that two runs can be compared as strings. describe writes
 * a line per entry and recurses into folders in sorted order. folderSnapshot handles a missing
 * root.
 */
#include "support/foldersnapshot.h"

#include <algorithm>
#include <sstream>
#include <system_error>
#include <vector>

#include "support/tempfolder.h"

namespace ordalis::test {
namespace {

namespace fs = std::filesystem;

// Errors are collected in error_code and otherwise ignored. The root's own relative path comes out
// as ".". Links are described, not followed.
void describe(std::ostringstream& out, const fs::path& root, const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    out << fs::relative(path, root, error).generic_string() << ' ' << static_cast<int>(status.type()) << ' '
        << static_cast<unsigned>(status.permissions()) << ' '
        << fs::last_write_time(path, error).time_since_epoch().count();
    // A link gets its target and nothing more, even when it points at a folder.
    if (fs::is_symlink(status)) {
        out << " -> " << fs::read_symlink(path, error).string() << '\n';
        return;
    }
    // A regular file line ends with its size, followed by its bytes and a newline.
    if (fs::is_regular_file(status)) {
        out << ' ' << fs::file_size(path, error) << '\n' << readFile(path) << '\n';
        return;
    }
    out << '\n';
    if (!fs::is_directory(status)) return;
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(path, error)) entries.push_back(entry.path());
    // Sorting by path fixes the order, because directory_iterator returns entries in no set order.
    std::sort(entries.begin(), entries.end());
    for (const fs::path& entry : entries) describe(out, root, entry);
}

}    // namespace

std::string folderSnapshot(const fs::path& folder) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(folder, error))) return "missing";
    std::ostringstream out;
    describe(out, folder, folder);
    return out.str();
}

}    // namespace ordalis::test
