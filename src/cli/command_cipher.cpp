// encrypt / decrypt: the file cipher on the command line.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/cipherkeyoption.h"
#include "cli/clicontext.h"
#include "cli/standardoutput.h"
#include "core/base/language.h"
#include "core/batch/conversionengine.h"
#include "core/cipher/bytecipher.h"
#include "core/cipher/cipherkeys.h"
#include "core/cipher/filecipher.h"
#include "core/document/utf8path.h"

namespace ordalis::cli {

namespace {

namespace fs = std::filesystem;

struct EncryptOptions {
    std::string key;
    std::vector<std::string> files;
    std::string out;    // with a folder: the File Encryption job into it
    std::string overwrite = "no";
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

// The conversion page's File Encryption: each file copied into the folder and
// the copy enciphered; the files given stay as they are unless they lie in
// the folder themselves.
int runEncryptInto(const EncryptOptions& options, TerminalUserInterface& ui) {
    const fs::path folder = pathFromUtf8(options.out);
    std::error_code error;
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error)) {
        ui.showMessage(translate("Invalid Destination path !"), Icon::Error);
        return kFailed;
    }
    if (options.overwrite == "yes") ui.setFixedAnswer(Answer::YesToAll);
    if (options.overwrite == "no") ui.setFixedAnswer(Answer::NoToAll);
    ConversionEngine engine;
    engine.setUserInterface(&ui);
    engine.SetCipherKey(options.key);
    ConversionSummary total;
    bool succeeded = true;
    for (const auto& file : distinctFiles(options.files)) {
        const fs::path target = folder / file.filename();
        succeeded = engine.Run(RunKind::FileEncryption, file, target, folder, false) == 0 && succeeded;
        total.written += engine.summary().written;
        total.kept += engine.summary().kept;
        total.failed += engine.summary().failed;
    }
    std::cout << total.written << " files written, " << total.kept << " kept, " << total.failed << " failed\n";
    if (succeeded) {
        ui.showMessage(translate("Convert Succeed!"), Icon::Information);
    } else {
        ui.showMessage(translate("Convert Fail!"), Icon::Error);
    }
    return succeeded ? kSuccess : kFailed;
}

// True when the deciphered text begins as a cfg file ("#!version:") or as the
// XML data files (.res) do. Only the first blocks of the enciphered file are
// deciphered again for it, so the output (a pipe, standard output) is never
// read back; anything but a regular file is taken as it comes.
bool looksDeciphered(const fs::path& enciphered, std::string_view key) {
    std::error_code error;
    if (!fs::is_regular_file(enciphered, error)) return true;
    std::ifstream in(enciphered, std::ios::binary);
    std::string start(32, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()) / 16 * 16);
    if (start.empty()) return true;
    const std::optional<std::string> plain = decipherBytes(start, key);
    if (!plain) return true;
    std::string_view text = *plain;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return true;
    return text.substr(first, 10) == "#!version:" || text[first] == '<';
}

int runDecrypt(const DecryptOptions& options, UserInterface& ui) {
    // Enciphered files are whole 16-byte blocks: anything else did not come
    // from this cipher, and deciphering it would only give noise.
    std::error_code error;
    const auto size = fs::file_size(pathFromUtf8(options.input), error);
    if (!error && size % 16 != 0) {
        ui.showMessage(options.input + " is not an enciphered file: its size is not a multiple of 16 bytes.",
                       Icon::Error);
        return kFailed;
    }
    const bool done = isStandardOutput(options.output)
                          ? decipherToStream(pathFromUtf8(options.input), binaryStandardOutput(), options.key)
                          : DecipherFile(pathFromUtf8(options.input), pathFromUtf8(options.output), options.key);
    if (!done) {
        ui.showMessage(translate("Decryption failed: ") + options.input + " -> " + options.output, Icon::Error);
        return kFailed;
    }
    // The file stays written (it may hold something else), but text that is
    // neither a cfg file nor a data file usually means a wrong key.
    if (!looksDeciphered(pathFromUtf8(options.input), options.key)) {
        std::cerr << "Warning: " << options.output << " does not begin with \"#!version:\"; the key may be wrong for "
                  << options.input << '\n';
    }
    return kSuccess;
}

}    // namespace

void addCipherCommands(CLI::App& app, CliContext& context) {
    auto encryptOptions = std::make_shared<EncryptOptions>();
    auto* encrypt = app.add_subcommand(
        "encrypt",
        "Encipher files in place (AES-128-ECB, space padding, no header); a file that fails is left as it was");
    encrypt->add_option("--key", encryptOptions->key, "The key: exactly 16 letters or digits")
        ->required()
        ->check(cipherKeyText());
    encrypt->add_option("FILE", encryptOptions->files, "The files to encipher")->required();
    encrypt->add_option("--out", encryptOptions->out,
                        "Copy each file into this folder (created when missing) and encipher the copy instead");
    encrypt
        ->add_option("--overwrite", encryptOptions->overwrite,
                     "With --out, a file of the same name there: no = keep it (default), yes = replace it, ask = ask")
        ->check(CLI::IsMember({"no", "yes", "ask"}));
    encrypt->callback([&context, encryptOptions] {
        context.status = encryptOptions->out.empty() ? runEncrypt(*encryptOptions, context.ui)
                                                     : runEncryptInto(*encryptOptions, context.ui);
    });

    auto decryptOptions = std::make_shared<DecryptOptions>();
    auto* decrypt = app.add_subcommand("decrypt", "Decipher a file enciphered with encrypt (or a .res data file)");
    decrypt->add_option("--key", decryptOptions->key, "The key: exactly 16 letters or digits")
        ->required()
        ->check(cipherKeyText());
    decrypt->add_option("IN", decryptOptions->input, "The enciphered file")->required();
    decrypt
        ->add_option("-o,--output", decryptOptions->output,
                     "The deciphered file (replaced when it exists); - for standard output")
        ->required();
    decrypt->callback([&context, decryptOptions] { context.status = runDecrypt(*decryptOptions, context.ui); });
}

}    // namespace ordalis::cli
