#include "core/document/outputlink.h"

#include <algorithm>
#include <system_error>

namespace ordalis {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40;    // as the system follows them

// Where a chain of links ends, also when the last one points to no file yet
// (the file system's own resolution stops at such a link).
bool linkEnd(fs::path file, fs::path& end) {
    std::error_code error;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        if (!fs::is_symlink(fs::symlink_status(file, error))) {
            end = fs::weakly_canonical(file, error);
            return !error;
        }
        const fs::path next = fs::read_symlink(file, error);
        if (error) return false;
        file = next.is_absolute() ? next : file.parent_path() / next;
    }
    return false;
}

}    // namespace

bool linksOutsideFolder(const fs::path& file, const fs::path& folder) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(file, error))) return false;
    const fs::path inside = fs::weakly_canonical(folder, error);
    fs::path target;
    if (error || !linkEnd(file, target)) return true;    // a loop of links, or a part that cannot be read
    // Inside means below the folder: the folder itself is no device file.
    const auto [f, t] = std::mismatch(inside.begin(), inside.end(), target.begin(), target.end());
    return f != inside.end() || t == target.end();
}

}    // namespace ordalis
