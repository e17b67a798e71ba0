// A stand-in for ordalis-xls-reader that misbehaves on purpose, chosen by the
// environment variable ORDALIS_STANDIN, so the tests see the program contain
// a helper that crashes, hangs, runs out of memory or talks nonsense.

#include <dirent.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/batch/xlsrowstream.h"

namespace {

void writeAll(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (written <= 0) std::_Exit(1);
        done += static_cast<std::size_t>(written);
    }
}

// A well-formed stream of one header row holding the given cells.
std::string streamOf(const std::vector<std::string>& cells) {
    std::string out(ordalis::kXlsStreamMagic);
    ordalis::appendXlsSize(out, 1, static_cast<std::uint32_t>(cells.size()));
    ordalis::appendXlsRow(out, cells);
    ordalis::appendXlsEnd(out);
    return out;
}

// The descriptors this process has open, as texts.
std::vector<std::string> openDescriptors() {
    std::vector<std::string> fds;
    DIR* folder = ::opendir("/proc/self/fd");
    if (folder == nullptr) return fds;
    const int own = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == own) continue;
        fds.emplace_back(entry->d_name);
    }
    ::closedir(folder);
    return fds;
}

}    // namespace

int main() {
    const char* chosen = std::getenv("ORDALIS_STANDIN");
    const std::string mode = chosen ? chosen : "";
    if (mode == "crash") {
        std::raise(SIGSEGV);
    } else if (mode == "hang") {
        for (;;) ::pause();
    } else if (mode == "memory") {
        // Far more than the helper may have: refused, or it ends the helper.
        std::vector<char*> blocks;
        for (int i = 0; i < 64; ++i) {
            char* block = static_cast<char*>(std::malloc(std::size_t{64} << 20));
            if (block == nullptr) std::abort();
            std::memset(block, 1, std::size_t{64} << 20);
            blocks.push_back(block);
        }
        writeAll(streamOf({"unlimited"}));
    } else if (mode == "garbage") {
        // A row that claims four gigabytes.
        using namespace std::string_literals;
        writeAll("OXR1S\x08\x00\x00\x00\x01\x00\x00\x00\x02\x00\x00\x00R\xF0\xFF\xFF\xFF"s + std::string(64, 'x'));
    } else if (mode == "quiet-exit") {
        return 0;
    } else if (mode == "stray-bytes") {
        writeAll(streamOf({"MAC"}) + "more");
    } else if (mode == "descriptors") {
        writeAll(streamOf(openDescriptors()));
    } else if (mode == "well") {
        writeAll(streamOf({"MAC", "account"}));
    }
    return 0;
}
