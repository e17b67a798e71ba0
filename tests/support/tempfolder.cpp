/*
 * Makes a uniquely named folder under the system temporary folder for each object and deletes it
 * with its contents on destruction, plus whole-file binary read and write helpers that throw
 * std::runtime_error on failure.
 */
#include "support/tempfolder.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace ordalis::test {

TempFolder::TempFolder() {
    // Shared by every TempFolder, so two names differ even when the random device repeats a value.
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("ordalis-test-" + std::to_string(random()) + "-" + std::to_string(counter++));
        std::error_code error;
        // create_directory returns false when the name already exists, so a clash just moves on to
        // the next candidate; after 100 failures the constructor throws.
        if (std::filesystem::create_directory(candidate, error)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
    std::error_code error;
    // Gives the owner back full rights on the top folder so remove_all can delete inside it;
    // errors are swallowed so the destructor never throws.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}    // namespace ordalis::test
