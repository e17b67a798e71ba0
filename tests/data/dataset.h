#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/phonedatacatalog.h"

// Helpers of the data-set checks: they read the resource/ folder the build
// made beside the executables, exactly as the program would.
namespace ordalis::test::dataset {

// The program folder of the build (it holds resource/ and FtpInfo.cfg).
std::filesystem::path programFolder();

// The committed sources of resource/.
std::filesystem::path sourceFolder();

// The phone data catalogue of the built folder, loaded once.
const PhoneDataCatalog& catalogue();

// Family name of a resource path ("\resource\Config\Birch.res" -> "Birch").
std::string familyOf(std::string_view autopres);

// Every family named by the device list, in first-use order.
std::vector<std::string> families();

// The devices of one family.
std::vector<DeviceEntry> devicesOf(std::string_view family);

// Size and depth of a Windows BMP file that a BMP loader accepts
// (uncompressed, 24 or 32 bits, pixel data complete); nullopt otherwise.
struct BmpInfo {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};
std::optional<BmpInfo> readBmp(const std::filesystem::path& file);

// The pixels of such a file as 0xRRGGBB values, rows top down.
struct BmpImage {
    BmpInfo info;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * info.width + x)]; }
};
std::optional<BmpImage> loadBmp(const std::filesystem::path& file);

// The deciphered bytes of a .res file with the padding spaces it may carry.
std::optional<std::string> decipher(const std::filesystem::path& res);

// True when `padded` is `plain` followed by fewer than 16 spaces.
bool equalUpToPadding(const std::string& padded, const std::string& plain);

}    // namespace ordalis::test::dataset
