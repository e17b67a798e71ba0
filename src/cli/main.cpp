// ordalis-cli: the headless front end for scripted bulk work.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "cli/clicontext.h"
#include "core/base/programpaths.h"

int main(int argc, char** argv) {
    using namespace ordalis::cli;
    CliContext context;

    CLI::App app{"Ordalis: provisioning files for Norvane IP desk phones", "ordalis-cli"};
    app.require_subcommand(1);
    app.set_help_all_flag("--help-all", "Show the help of every command");
    // --home takes effect as it is parsed, so a --version after it shows that folder.
    app.add_option_function<std::string>(
           "--home",
           [](const std::string& folder) {
               if (!folder.empty()) ordalis::setProgramFolder(std::filesystem::absolute(folder));
           },
           "Use the portable layout in this folder (holding resource/ and the settings); default: ORDALIS_HOME, "
           "else the folder of ordalis-cli when it holds resource/, else the installed layout")
        ->trigger_on_parse();
    app.set_version_flag(
        "--version",
        [] {
            std::string text = "ordalis-cli " + std::string(ordalis::programVersion()) + "\n" +
                               ordalis::describeProgramPaths(ordalis::programPaths());
            text.pop_back();    // CLI11 ends the text with a line break of its own
            return text;
        },
        "Print the version, the layout and the folders the program uses, and exit");

    addFormatCommand(app, context);
    addCipherCommands(app, context);
    addFtpCommands(app, context);
    addModelsCommand(app, context);
    addGeneratorCommand(app, context);
    addCatalogueCommands(app, context);
    addGenerateCommands(app, context);
    addCheckCommand(app, context);

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // CLI11 has exit codes of its own; every usage error is status 2 here.
        app.exit(e);
        // Without a known command the user needs to see which there are.
        if (app.get_subcommands().empty()) {
            std::cerr << "Commands:";
            for (const CLI::App* command : app.get_subcommands({})) std::cerr << ' ' << command->get_name();
            std::cerr << "\nRun ordalis-cli COMMAND --help for the options of one.\n";
        }
        return kBadUsage;
    }
    return context.status;
}
