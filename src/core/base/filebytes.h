#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace ordalis {

// The bytes of a file, read in large pieces, at most `limit` of them; none
// when the file cannot be read (missing, a folder, a read error).
std::optional<std::string> readFileBytes(const std::filesystem::path& path,
                                         std::size_t limit = std::numeric_limits<std::size_t>::max());

}    // namespace ordalis
