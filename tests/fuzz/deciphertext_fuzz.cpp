// The text cipher's reading side: any stored bytes.
#include <string_view>

#include "core/cipher/textcipher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ordalis::DecipherText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
