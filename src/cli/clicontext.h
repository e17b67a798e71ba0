#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <string>

#include "cli/terminaluserinterface.h"

namespace ordalis::cli {

// Exit statuses of ordalis-cli.
inline constexpr int kSuccess = 0;
inline constexpr int kFailed = 1;      // the job failed; the reason is on standard error
inline constexpr int kBadUsage = 2;    // the command line was wrong

// What every command shares: the terminal and the status the run ends with.
struct CliContext {
    TerminalUserInterface ui;
    int status = kSuccess;
};

// Each command adds its subcommand to the application; its callback sets
// context.status. A command reports bad usage by throwing CLI::ValidationError.
void addFormatCommand(CLI::App& app, CliContext& context);
void addCipherCommands(CLI::App& app, CliContext& context);
void addFtpCommands(CLI::App& app, CliContext& context);
void addModelsCommand(CLI::App& app, CliContext& context);
void addGeneratorCommand(CLI::App& app, CliContext& context);
void addCatalogueCommands(CLI::App& app, CliContext& context);
void addGenerateCommands(CLI::App& app, CliContext& context);
void addCheckCommand(CLI::App& app, CliContext& context);

}    // namespace ordalis::cli
