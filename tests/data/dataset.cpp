/*
 * Locates the build's program folder and the committed resource sources, loads the phone data
 * catalogue a single time, and groups its devices into families named after each device's resource
 * file. Also reads Windows BMP files by hand from their little-endian header fields, giving either
 * their size and depth or their pixels in top-down order. Deciphers .res files into strings with
 * the program's resource key by way of a temporary file, and compares the result with its source
 * while allowing for trailing padding spaces.
 */
#include "dataset.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/base/programpaths.h"
#include "core/cipher/cipherkeys.h"
#include "core/cipher/filecipher.h"
#include "support/tempfolder.h"

namespace ordalis::test::dataset {

namespace fs = std::filesystem;

// ORDALIS_BINARY_DIR and ORDALIS_SOURCE_DIR must be defined as macros when this file is compiled.
fs::path programFolder() { return fs::path(ORDALIS_BINARY_DIR) / "bin"; }

fs::path sourceFolder() { return fs::path(ORDALIS_SOURCE_DIR) / "resource"; }

const PhoneDataCatalog& catalogue() {
    // A function-local static is initialised on the first call only, and thread-safely; every
    // later call returns the same object. The result of load() is not checked here.
    static const PhoneDataCatalog loaded = [] {
        PhoneDataCatalog c(programFolder());
        c.load();
        return c;
    }();
    return loaded;
}

// The name is cut after the last backslash, or the whole string is used when there is none. A
// case-sensitive ".res" suffix is removed only when something comes before it.
std::string familyOf(std::string_view autopres) {
    const auto slash = autopres.find_last_of('\\');
    std::string_view name = autopres.substr(slash == std::string_view::npos ? 0 : slash + 1);
    if (name.size() > 4 && name.substr(name.size() - 4) == ".res") {
        name.remove_suffix(4);
    }
    return std::string(name);
}

std::vector<std::string> families() {
    // The linear search drops duplicate families and keeps the order in which they are first seen.
    std::vector<std::string> names;
    for (const DeviceEntry& d : catalogue().devices()) {
        const std::string family = familyOf(d.autopres);
        if (std::find(names.begin(), names.end(), family) == names.end()) {
            names.push_back(family);
        }
    }
    return names;
}

std::vector<DeviceEntry> devicesOf(std::string_view family) {
    std::vector<DeviceEntry> out;
    for (const DeviceEntry& d : catalogue().devices()) {
        if (familyOf(d.autopres) == family) {
            out.push_back(d);
        }
    }
    return out;
}

namespace {

// Little-endian: the bytes are read from at+3 down to at, so 36 00 00 00 gives 54. The caller must
// ensure that at+4 does not exceed the size.
std::uint32_t le32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

std::uint16_t le16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::optional<BmpInfo> bmpHeader(const std::string& b) {
    // Requires the 54-byte headers, the BM signature, an info header of at least 40 bytes, 1 plane
    // and no compression before any other field is read.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || le32(b, 14) < 40 || le16(b, 26) != 1 || le32(b, 30) != 0) {
        return std::nullopt;
    }
    BmpInfo info;
    info.width = static_cast<std::int32_t>(le32(b, 18));
    const auto rawHeight = static_cast<std::int32_t>(le32(b, 22));
    // A negative height marks rows stored top-down; only its magnitude is kept.
    info.height = rawHeight < 0 ? -rawHeight : rawHeight;
    info.bitsPerPixel = le16(b, 28);
    if (info.width <= 0 || info.height <= 0 || (info.bitsPerPixel != 24 && info.bitsPerPixel != 32)) {
        return std::nullopt;
    }
    // Rows are padded to 4-byte multiples: a width of 3 at 24 bits gives (72 + 31) / 32 * 4 = 12
    // bytes.
    const std::size_t stride = ((static_cast<std::size_t>(info.width) * info.bitsPerPixel + 31) / 32) * 4;
    // The pixel data offset at byte 10, plus all padded rows, must fit inside the file.
    if (b.size() < le32(b, 10) + stride * static_cast<std::size_t>(info.height)) {
        return std::nullopt;
    }
    return info;
}

}    // namespace

std::optional<BmpInfo> readBmp(const fs::path& file) { return bmpHeader(readBytes(file)); }

std::optional<BmpImage> loadBmp(const fs::path& file) {
    const std::string b = readBytes(file);
    const std::optional<BmpInfo> info = bmpHeader(b);
    if (!info) {
        return std::nullopt;
    }
    BmpImage image{*info, {}};
    const std::size_t bytes = static_cast<std::size_t>(info->bitsPerPixel / 8);
    const std::size_t stride = ((static_cast<std::size_t>(info->width) * info->bitsPerPixel + 31) / 32) * 4;
    // With a positive stored height the rows are stored bottom-up, so output row y reads stored
    // row height-1-y.
    const bool bottomUp = static_cast<std::int32_t>(le32(b, 22)) > 0;
    image.pixels.reserve(static_cast<std::size_t>(info->width) * static_cast<std::size_t>(info->height));
    for (int y = 0; y < info->height; ++y) {
        const int row = bottomUp ? info->height - 1 - y : y;
        std::size_t at = le32(b, 10) + stride * static_cast<std::size_t>(row);
        for (int x = 0; x < info->width; ++x, at += bytes) {
            const auto byte = [&](std::size_t i) {
                return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i]));
            };
            // For 32-bit pixels the fourth byte is skipped.
            image.pixels.push_back(byte(2) << 16 | byte(1) << 8 | byte(0));    // stored blue, green, red
        }
    }
    return image;
}

std::optional<std::string> decipher(const fs::path& res) {
    TempFolder temp;
    const fs::path out = temp / "plain.xml";
    // The key the program itself takes: cipher.cfg beside the test executable, which
    // the build writes when it enciphers with a key other than the built-in one.
    if (!DecipherFile(res, out, resourceKey())) {
        return std::nullopt;
    }
    return readFile(out);
}

bool equalUpToPadding(const std::string& padded, const std::string& plain) {
    // For example, "abc" followed by three spaces matches "abc", but not when followed by 16
    // spaces or by any character other than a space.
    if (padded.size() < plain.size() || padded.size() - plain.size() >= 16 ||
        padded.compare(0, plain.size(), plain) != 0) {
        return false;
    }
    return std::all_of(padded.begin() + static_cast<std::ptrdiff_t>(plain.size()), padded.end(),
                       [](char c) { return c == ' '; });
}

}    // namespace ordalis::test::dataset
