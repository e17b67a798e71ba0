/*
 * Reads a whole file into memory through a fixed 64 KiB buffer, stopping at a byte limit.
 */
#include "core/base/filebytes.h"

#include <algorithm>
#include <fstream>
#include <new>
#include <stdexcept>
#include <system_error>

namespace ordalis {

std::optional<std::string> readFileBytes(const std::filesystem::path& path, std::size_t limit) {
    std::error_code error;
    // A folder is refused before opening, as a stream opened on one need not fail.
    if (std::filesystem::is_directory(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    try {
        std::string bytes;
        char buffer[1 << 16];
        while (bytes.size() < limit) {
            in.read(buffer, static_cast<std::streamsize>(std::min(sizeof buffer, limit - bytes.size())));
            bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
            // A short read at the end of the file sets failbit; its bytes are already appended,
            // and the loop stops.
            if (!in) break;
        }
        // Only badbit marks a read error; failbit with eofbit is the normal end of the file.
        if (in.bad()) return std::nullopt;
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;    // larger than memory allows
    } catch (const std::length_error&) {
        return std::nullopt;
    }
}

}    // namespace ordalis
