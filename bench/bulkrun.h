// What the bulk-run benchmarks share: a scratch folder whose output folder is
// emptied before each run, the device names and the template of a run, and
// the floor every run is measured against.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace bench {

// A folder of its own under the system's temporary folder, removed with the
// object; `out` is where a run writes.
struct ScratchFolder {
    explicit ScratchFolder(const std::string& name)
        : folder(std::filesystem::temp_directory_path() /
                 ("ordalis-bench-" + name + "-" + std::to_string(std::random_device{}()))),
          out(folder / "out") {
        std::filesystem::create_directories(folder);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    void freshOut() const {
        std::error_code error;
        std::filesystem::remove_all(out, error);
        std::filesystem::create_directories(out);
    }

    std::filesystem::path folder;
    std::filesystem::path out;
};

// The MAC of a run's i-th device: 00aa00000000, 00aa00000001, ...
inline std::string macOf(std::size_t i) {
    char mac[16];
    std::snprintf(mac, sizeof mac, "00aa00%06zx", i);
    return mac;
}

// 250 lines of about 26 bytes, as a provisioning template has them.
inline std::string templateText() {
    std::string text = "#!version:1.0.0.1\n";
    for (int i = 1; i < 250; ++i) {
        text += "account." + std::to_string(i % 6 + 1) + ".key_" + std::to_string(i) + " = val" +
                std::to_string(i * 37 % 1000) + "\n";
    }
    return text;
}

// The floor of a bulk run: `count` device files in `folder`, the i-th holding
// bytesOf(i), each one open/write/close, the name made per file.
template <typename BytesOf>
void writeFloorFiles(const std::filesystem::path& folder, std::size_t count, BytesOf bytesOf) {
#if !defined(_WIN32)
    const std::string name = folder.string();
    char path[4096];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(path, sizeof path, "%s/00aa00%06zx.cfg", name.c_str(), i);
        const int file = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        const std::string& bytes = bytesOf(i);
        if (file < 0 || ::write(file, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
        ::close(file);
    }
#else
    (void)folder;
    (void)count;
    (void)bytesOf;
#endif
}

}    // namespace bench
