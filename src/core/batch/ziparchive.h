#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct zip;
struct zip_file;

namespace ordalis {

// A zip archive opened for reading, and its entries read as byte streams with
// a size cap, so a small archive that unpacks to gigabytes is refused instead
// of filling memory.
class ZipArchive final {
public:
    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool open(const std::filesystem::path& path);
    bool isOpen() const { return zip_ != nullptr; }
    // Entry names compare without regard to case, as package part names do.
    bool contains(std::string_view name) const;

    // A whole entry, or nothing when it is missing, damaged or larger than maxBytes.
    std::optional<std::string> read(std::string_view name, std::size_t maxBytes);

    class Entry;

private:
    friend class Entry;
    ::zip* zip_ = nullptr;
};

class ZipArchive::Entry final {
public:
    Entry(ZipArchive& archive, std::string_view name, std::size_t maxBytes);
    ~Entry();
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    // Bytes read into `buffer`; 0 at the end; -1 when the entry is damaged or
    // goes beyond its cap (tooLarge()).
    std::ptrdiff_t read(char* buffer, std::size_t size);
    bool tooLarge() const { return tooLarge_; }

private:
    ::zip_file* file_ = nullptr;
    std::size_t remaining_ = 0;
    bool tooLarge_ = false;
};

}    // namespace ordalis
