/*
 * Gives each fuzzing process one temporary folder, made on first use and removed at exit, and
 * writes each input there as a file for readers that take paths. fuzzFile opens with "wb", so each
 * call with the same name replaces the previous run's file.
 */
#include "fuzzfile.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace ordalis::fuzz {

namespace {

std::filesystem::path makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ordalis-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

void removeFolder() {
    std::error_code error;
    std::filesystem::remove_all(fuzzFolder(), error);
}

}    // namespace

const std::filesystem::path& fuzzFolder() {
    static const std::filesystem::path folder = [] {
        auto made = makeFolder();
        std::atexit(removeFolder);
        return made;
    }();
    return folder;
}

std::filesystem::path fuzzFile(std::string_view name, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = fuzzFolder() / std::string(name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    // An empty input skips fwrite and leaves an empty file.
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    return path;
}

}    // namespace ordalis::fuzz
