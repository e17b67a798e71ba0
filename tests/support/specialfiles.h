#pragma once

#include <array>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace ordalis::test {

// The kinds of special file an output may name. Tests make private stand-ins
// in a temporary folder, never the system's /dev entries.
enum class SpecialKind { CharacterDevice, Fifo, Socket };
inline constexpr std::array kSpecialKinds{SpecialKind::CharacterDevice, SpecialKind::Fifo, SpecialKind::Socket};
std::string_view specialKindName(SpecialKind kind);

// A special file at `path`: a character device node with the numbers of the
// null device (mknod; only where that is allowed), a FIFO or a listening
// socket. For a FIFO and a socket a thread reads whatever is written, one
// writer after another, until received() is called.
class SpecialFile final {
public:
    SpecialFile(std::filesystem::path path, SpecialKind kind);
    ~SpecialFile();
    SpecialFile(const SpecialFile&) = delete;
    SpecialFile& operator=(const SpecialFile&) = delete;

    // False when it could not be made (mknod refused: not root, or a container).
    bool made() const { return made_; }
    // Whether the path still is a special file of its kind (not replaced).
    bool isStill() const;
    // Stops reading and returns every byte written into it (empty for the device).
    std::string received();
    // Stops reading and removes the file.
    void remove();

private:
    void readFifo();
    void readSocket();
    void stopReading();

    std::filesystem::path path_;
    SpecialKind kind_;
    bool made_ = false;
    int listener_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<bool> ended_{false};    // the FIFO's reader has ended
    std::mutex mutex_;
    std::string received_;
    std::thread reader_;
};

}    // namespace ordalis::test
