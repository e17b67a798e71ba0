#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "core/cipher/cipherkeys.h"

namespace ordalis::cli {

// The --key check of every command that takes a cipher key, with one wording
// for them all; the key never appears in the message. `emptyMeansNone`: an
// empty key is taken as "no encryption" (generate).
inline CLI::Validator cipherKeyText(bool emptyMeansNone = false) {
    return CLI::Validator(
        [emptyMeansNone](std::string& key) {
            if (emptyMeansNone && key.empty()) return std::string();
            return isCipherKeyText(key) ? std::string() : std::string("the key must be exactly 16 letters or digits");
        },
        "KEY", "cipher key");
}

}    // namespace ordalis::cli
