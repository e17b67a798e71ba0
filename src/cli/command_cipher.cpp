#include "cli/clicontext.h"

namespace ordalis::cli {

void addCipherCommands(CLI::App& app, CliContext& context) {
    auto* encrypt = app.add_subcommand("encrypt", "Encipher files");
    encrypt->callback([&context] { context.status = kFailed; });
    auto* decrypt = app.add_subcommand("decrypt", "Decipher a file");
    decrypt->callback([&context] { context.status = kFailed; });
}

}    // namespace ordalis::cli
