#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace ordalis::fuzz {

// A folder of this fuzzing process, removed when it ends.
const std::filesystem::path& fuzzFolder();

// Writes the input to `name` in that folder and returns its path: most
// readers take files, not bytes.
std::filesystem::path fuzzFile(std::string_view name, const std::uint8_t* data, std::size_t size);

}    // namespace ordalis::fuzz
