// ordalis-cli: the headless front end for scripted bulk work.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "cli/clicontext.h"
#include "core/base/programfolder.h"

int main(int argc, char** argv) {
    using namespace ordalis::cli;
    CliContext context;

    CLI::App app{"Ordalis: provisioning files for Norvane IP desk phones", "ordalis-cli"};
    app.require_subcommand(1);
    app.set_help_all_flag("--help-all", "Show the help of every command");
    std::string home;
    app.add_option("--home", home,
                   "The program folder holding resource/ (default: ORDALIS_HOME, else the folder of ordalis-cli)");
    app.parse_complete_callback([&] {
        if (!home.empty()) ordalis::setProgramFolder(std::filesystem::absolute(home));
    });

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
