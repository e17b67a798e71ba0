// Copies a plain data file to `target` and enciphers the copy in place with
// the resource cipher, so the build ships the .res form of a committed source.
//
//   ordalis_resencipher <source> <target> <key>

#include "core/cipher/filecipher.h"

#include <filesystem>
#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: ordalis_resencipher <source> <target> <key>\n";
        return 2;
    }
    const std::string_view key = argv[3];
    if (key.size() != 16) {
        std::cerr << "the key must be 16 characters long\n";
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path(), ec);
    std::filesystem::copy_file(argv[1], argv[2], std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        std::cerr << "cannot copy " << argv[1] << ": " << ec.message() << '\n';
        return 1;
    }
    if (!ordalis::EncipherFileInPlace(argv[2], key)) {
        std::filesystem::remove(argv[2], ec);
        std::cerr << "cannot encipher " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
