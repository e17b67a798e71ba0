/*
 * Writes a target through a hidden sibling file named ".<name>.tmp-<random>" and renames that file
 * over the target in commit(). The destructor removes the sibling file unless commit() succeeded.
 */
#include "core/batch/atomicfile.h"

#include <random>
#include <system_error>

namespace ordalis {

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target) : target_(std::move(target)) {
    std::random_device random;
    std::error_code ec;
    for (int attempt = 0; attempt < 16; ++attempt) {
        // Up to 16 random names are tried, but only the first one that does not exist is opened.
        // If that open fails, temporary_ stays empty and commit() refuses.
        const auto name = "." + target_.filename().string() + ".tmp-" + std::to_string(random());
        auto candidate = target_.parent_path() / name;
        if (std::filesystem::exists(candidate, ec)) continue;
        out_.open(candidate, std::ios::binary | std::ios::trunc);
        if (out_.is_open()) temporary_ = std::move(candidate);
        return;
    }
}

AtomicFileWriter::~AtomicFileWriter() {
    if (committed_ || temporary_.empty()) return;
    out_.close();
    std::error_code ec;
    std::filesystem::remove(temporary_, ec);
}

void AtomicFileWriter::write(std::string_view bytes) {
    if (out_.is_open()) out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool AtomicFileWriter::commit() {
    if (!out_.is_open() || committed_) return false;
    out_.flush();
    // The stream state is read before close(), so a failed write and a failed close both stop the
    // rename.
    const bool written = static_cast<bool>(out_);
    out_.close();
    if (!written || out_.fail()) return false;
    std::error_code ec;
    std::filesystem::rename(temporary_, target_, ec);
    if (ec) return false;
    committed_ = true;
    return true;
}

bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    AtomicFileWriter writer(target);
    writer.write(bytes);
    return writer.commit();
}

}    // namespace ordalis
