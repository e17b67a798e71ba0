// encrypt / decrypt: the file cipher on the command line.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "cli/clicontext.h"
#include "core/cipher/cipherkeys.h"
#include "core/cipher/filecipher.h"
#include "core/shell/language.h"

namespace ordalis::cli {

namespace {

namespace fs = std::filesystem;

// The key never appears in a message.
CLI::Validator cipherKeyText() {
    return CLI::Validator(
        [](std::string& key) {
            return isCipherKeyText(key) ? std::string() : std::string("the key must be exactly 16 letters or digits");
        },
        "KEY", "cipher key");
}

struct EncryptOptions {
    std::string key;
    std::vector<std::string> files;
};

struct DecryptOptions {
    std::string key;
    std::string input;
    std::string output;
};

// One name per file, so a file given twice is not enciphered twice.
std::vector<fs::path> distinctFiles(const std::vector<std::string>& names) {
    std::vector<fs::path> files;
    std::set<fs::path> seen;
    for (const auto& name : names) {
        std::error_code error;
        fs::path identity = fs::weakly_canonical(fs::path(name), error);
        if (error) identity = fs::absolute(fs::path(name), error);
        if (seen.insert(identity).second) files.emplace_back(name);
    }
    return files;
}

int runEncrypt(const EncryptOptions& options, UserInterface& ui) {
    int status = kSuccess;
    for (const auto& file : distinctFiles(options.files)) {
        // The user's own file: on failure it stays as it was.
        std::error_code error;
        if (!fs::is_regular_file(file, error)) {
            ui.showMessage(translate("Cannot encrypt, no such file: ") + file.string(), Icon::Error);
            status = kFailed;
        } else if (!EncipherFileInPlace(file, options.key, PlainFileOnFailure::Keep)) {
            ui.showMessage(translate("Encryption failed, the file is unchanged: ") + file.string(), Icon::Error);
            status = kFailed;
        }
    }
    return status;
}

int runDecrypt(const DecryptOptions& options, UserInterface& ui) {
    if (!DecipherFile(options.input, options.output, options.key)) {
        ui.showMessage(translate("Decryption failed: ") + options.input + " -> " + options.output, Icon::Error);
        return kFailed;
    }
    return kSuccess;
}

}    // namespace

void addCipherCommands(CLI::App& app, CliContext& context) {
    auto encryptOptions = std::make_shared<EncryptOptions>();
    auto* encrypt = app.add_subcommand(
        "encrypt", "Encipher files in place (AES-128-ECB, space padding, no header); a file that fails is left as it was");
    encrypt->add_option("--key", encryptOptions->key, "The key: exactly 16 letters or digits")
        ->required()
        ->check(cipherKeyText());
    encrypt->add_option("FILE", encryptOptions->files, "The files to encipher")->required();
    encrypt->callback([&context, encryptOptions] { context.status = runEncrypt(*encryptOptions, context.ui); });

    auto decryptOptions = std::make_shared<DecryptOptions>();
    auto* decrypt = app.add_subcommand("decrypt", "Decipher a file enciphered with encrypt (or a .res data file)");
    decrypt->add_option("--key", decryptOptions->key, "The key: exactly 16 letters or digits")
        ->required()
        ->check(cipherKeyText());
    decrypt->add_option("IN", decryptOptions->input, "The enciphered file")->required();
    decrypt->add_option("-o,--output", decryptOptions->output, "The deciphered file (replaced when it exists)")
        ->required();
    decrypt->callback([&context, decryptOptions] { context.status = runDecrypt(*decryptOptions, context.ui); });
}

}    // namespace ordalis::cli
