/*
 * Wraps a libzip handle. The archive is opened read-only with a consistency check, Entry streams
 * one entry under a byte cap, and read() drains an Entry into one string.
 */
#include "core/batch/ziparchive.h"

#include <zip.h>

namespace ordalis {

ZipArchive::~ZipArchive() {
    if (zip_) zip_discard(zip_);
}

// Opening again first discards any archive already held; a path that is not a regular file fails
// before libzip sees it.
bool ZipArchive::open(const std::filesystem::path& path) {
    if (zip_) {
        zip_discard(zip_);
        zip_ = nullptr;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    int error = 0;
    const auto name = path.u8string();
    zip_ = zip_open(reinterpret_cast<const char*>(name.c_str()), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    return zip_ != nullptr;
}

bool ZipArchive::contains(std::string_view name) const {
    return zip_ && zip_name_locate(zip_, std::string(name).c_str(), ZIP_FL_NOCASE) >= 0;
}

std::optional<std::string> ZipArchive::read(std::string_view name, std::size_t maxBytes) {
    Entry entry(*this, name, maxBytes);
    if (!entry.isOpen()) return std::nullopt;
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const std::ptrdiff_t got = entry.read(buffer, sizeof buffer);
        // Both damage and an entry beyond maxBytes end here, and the bytes read so far are
        // dropped.
        if (got < 0) return std::nullopt;
        if (got == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

ZipArchive::Entry::Entry(ZipArchive& archive, std::string_view name, std::size_t maxBytes) : remaining_(maxBytes) {
    if (!archive.zip_) return;
    const zip_int64_t index = zip_name_locate(archive.zip_, std::string(name).c_str(), ZIP_FL_NOCASE);
    if (index < 0) return;
    file_ = zip_fopen_index(archive.zip_, static_cast<zip_uint64_t>(index), 0);
}

ZipArchive::Entry::~Entry() {
    if (file_) zip_fclose(file_);
}

std::ptrdiff_t ZipArchive::Entry::read(char* buffer, std::size_t size) {
    if (!file_) return -1;
    // Ask for one byte beyond the cap so an entry of exactly the cap passes.
    const std::size_t ask = size < remaining_ + 1 ? size : remaining_ + 1;
    const zip_int64_t got = zip_fread(file_, buffer, ask);
    if (got < 0) return -1;
    if (static_cast<std::size_t>(got) > remaining_) {
        tooLarge_ = true;
        return -1;
    }
    remaining_ -= static_cast<std::size_t>(got);
    return static_cast<std::ptrdiff_t>(got);
}

}    // namespace ordalis
