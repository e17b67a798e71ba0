#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace ordalis {

class EcbCipher;

// The key a conversion enciphers with: the given key when it is 16
// characters long, else the default file key.
std::string conversionFileKey(std::string_view key);

// Enciphers a device file in memory before its single write: the bytes are
// exactly those EncipherFileInPlace leaves in a file that held the plain
// bytes (AES-128-ECB, last block filled with spaces, no header; a key that is
// not 16 characters long gives the default file key). One cipher context
// serves the whole run.
class ConversionCipher final {
public:
    explicit ConversionCipher(std::string_view key);
    ~ConversionCipher();
    ConversionCipher(const ConversionCipher&) = delete;
    ConversionCipher& operator=(const ConversionCipher&) = delete;

    // Replaces `out` with the cipher text of `plain`. False on a library failure.
    bool encipher(std::string_view plain, std::string& out);

private:
    std::unique_ptr<EcbCipher> cipher_;
};

}    // namespace ordalis
