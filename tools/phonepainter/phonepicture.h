#pragma once

#include <filesystem>
#include <string>

namespace phonepainter {

// Draws the picture of one phone model from its layout file and writes it,
// with a normal, hovered and pressed bitmap of every hot-spot key, into
// `outputFolder` as Windows BMP files. False (with `error` set) on failure.
bool paintPhone(const std::filesystem::path& layoutFile, const std::filesystem::path& outputFolder,
                const std::string& pictureName, std::string& error);

}    // namespace phonepainter
