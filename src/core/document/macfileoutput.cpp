#include "core/document/macfileoutput.h"

#include <cstdio>
#include <system_error>

#include "core/base/workingfile.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;

bool writeAndClose(std::FILE* stream, std::string_view bytes) {
    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    written = (std::fclose(stream) == 0) && written;
    return written;
}

DeviceFileWrite replaceFile(const fs::path& target, std::string_view bytes) {
    WorkingFile working(target);
    return working.write(bytes) && working.commit() ? DeviceFileWrite::Written : DeviceFileWrite::Failed;
}

}    // namespace

DeviceFileWrite writeDeviceFile(const fs::path& target, std::string_view bytes, bool replace) {
    if (replace) return replaceFile(target, bytes);
    std::FILE* stream = createNewFile(target);
    if (stream == nullptr) {
        std::error_code error;
        return fs::exists(fs::symlink_status(target, error)) ? DeviceFileWrite::Exists : DeviceFileWrite::Failed;
    }
    if (writeAndClose(stream, bytes)) return DeviceFileWrite::Written;
    // Our own new file: nothing of it may stay behind.
    removeQuietly(target);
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
