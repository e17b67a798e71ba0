#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ordalis::test {

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes. Tests use it as throwaway program folder.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / std::string(name); }

private:
    std::filesystem::path path_;
};

// Whole-file helpers for fixtures; binary, no line-end translation.
void writeFile(const std::filesystem::path& path, std::string_view bytes);
std::string readFile(const std::filesystem::path& path);

}    // namespace ordalis::test
