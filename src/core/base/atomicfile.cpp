/*
 * Commit runs only after a successful write and flushes to disk before the target is replaced.
 */
#include "core/base/atomicfile.h"

namespace ordalis {

bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes, NewFileAccess access) {
    WorkingFile working(file, access);
    return working.write(bytes) && working.commit(Durability::FlushedToDisk);
}

}    // namespace ordalis
