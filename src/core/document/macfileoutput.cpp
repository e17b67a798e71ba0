#include "core/document/macfileoutput.h"

#include <atomic>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

namespace ordalis {
namespace {

namespace fs = std::filesystem;

// Creates a file that did not exist before ("x" mode); nullptr otherwise.
std::FILE* createNew(const fs::path& path) {
#if defined(_WIN32)
    return _wfopen(path.c_str(), L"wbx");
#else
    return std::fopen(path.c_str(), "wbx");
#endif
}

bool writeAndClose(std::FILE* stream, std::string_view bytes) {
    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    written = (std::fclose(stream) == 0) && written;
    return written;
}

// A name for a working file beside `target` that no other writer picks.
fs::path workingName(const fs::path& target) {
    static const unsigned seed = std::random_device{}();
    static std::atomic<unsigned> counter{0};
    fs::path working = target;
    working += ".~" + std::to_string(seed) + "-" + std::to_string(counter.fetch_add(1)) + ".tmp";
    return working;
}

DeviceFileWrite replaceFile(const fs::path& target, std::string_view bytes) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const fs::path working = workingName(target);
        std::FILE* stream = createNew(working);
        if (stream == nullptr) {
            std::error_code error;
            if (fs::exists(working, error)) continue;    // a leftover of another process: take the next name
            return DeviceFileWrite::Failed;              // the folder is missing or not writable
        }
        std::error_code error;
        if (writeAndClose(stream, bytes)) {
            fs::rename(working, target, error);
            if (!error) return DeviceFileWrite::Written;
        }
        fs::remove(working, error);
        return DeviceFileWrite::Failed;
    }
    return DeviceFileWrite::Failed;
}

}    // namespace

DeviceFileWrite writeDeviceFile(const fs::path& target, std::string_view bytes, bool replace) {
    if (replace) return replaceFile(target, bytes);
    std::FILE* stream = createNew(target);
    if (stream == nullptr) {
        std::error_code error;
        return fs::exists(fs::symlink_status(target, error)) ? DeviceFileWrite::Exists : DeviceFileWrite::Failed;
    }
    if (writeAndClose(stream, bytes)) return DeviceFileWrite::Written;
    // Our own new file: nothing of it may stay behind.
    std::error_code error;
    fs::remove(target, error);
    return DeviceFileWrite::Failed;
}

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

}    // namespace ordalis
