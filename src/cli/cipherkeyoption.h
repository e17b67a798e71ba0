#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "core/cipher/cipherkeys.h"

namespace ordalis::cli {

// The --key check of every command that takes a cipher key; the key never
// appears in the message.
inline CLI::Validator cipherKeyText() {
    return CLI::Validator(
        [](std::string& key) {
            return isCipherKeyText(key) ? std::string() : std::string("the key must be exactly 16 letters or digits");
        },
        "KEY", "cipher key");
}

}    // namespace ordalis::cli
