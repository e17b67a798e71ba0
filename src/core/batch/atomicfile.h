#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

namespace ordalis {

// Writes a file through a temporary file beside it, renamed over the target
// only when every byte was written: the target is either the old file or the
// complete new one, never a half-written one.
class AtomicFileWriter final {
public:
    explicit AtomicFileWriter(std::filesystem::path target);
    ~AtomicFileWriter();    // drops the temporary file unless committed
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool isOpen() const { return out_.is_open(); }
    void write(std::string_view bytes);
    // Closes the temporary file and moves it over the target.
    bool commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::ofstream out_;
    bool committed_ = false;
};

// The whole file in one call.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}    // namespace ordalis
