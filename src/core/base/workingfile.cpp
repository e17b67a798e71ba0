#include "core/base/workingfile.h"

#include <atomic>
#include <cstdint>
#include <random>
#include <string>
#include <system_error>

namespace ordalis {

namespace {

std::string randomHex() {
    static std::atomic<std::uint64_t> counter{0};
    std::random_device device;
    std::uint64_t value = (std::uint64_t{device()} << 32) ^ device() ^ (counter++ * 0x9E3779B97F4A7C15ULL);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (auto& digit : text) {
        digit = kDigits[value & 0xF];
        value >>= 4;
    }
    return text;
}

std::FILE* openFile(const std::filesystem::path& path, bool createNew) {
#if defined(_WIN32)
    return _wfopen(path.c_str(), createNew ? L"wbx" : L"rb");
#else
    return std::fopen(path.c_str(), createNew ? "wbx" : "rb");
#endif
}

}    // namespace

std::FILE* openForReading(const std::filesystem::path& path) { return openFile(path, false); }

std::FILE* createWorkingFileBeside(const std::filesystem::path& target, std::filesystem::path& working) {
    const auto folder = target.parent_path();
    // A short name of its own, so that a long target name cannot make it too long.
    for (int attempt = 0; attempt < 16; ++attempt) {
        working = folder / (".ordalis-" + randomHex() + ".part");
        if (std::FILE* stream = openFile(working, true)) return stream;
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(working, error))) break;    // not writable
    }
    working.clear();
    return nullptr;
}

void removeQuietly(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
}

}    // namespace ordalis
