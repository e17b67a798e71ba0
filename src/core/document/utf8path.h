#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ordalis {

// Paths travel through the program as UTF-8 text (dialogs, the command line,
// messages); these convert at the file-system boundary without going through
// the platform's narrow code page.
std::filesystem::path pathFromUtf8(std::string_view text);
std::string pathToUtf8(const std::filesystem::path& path);

}    // namespace ordalis
