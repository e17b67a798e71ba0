#include "cli/clicontext.h"

namespace ordalis::cli {

void addFormatCommand(CLI::App& app, CliContext& context) {
    auto* command = app.add_subcommand("format", "Read a cfg file as File > Open does and write it as Save does");
    command->callback([&context] { context.status = kFailed; });
}

}    // namespace ordalis::cli
