/*
 * Reads the program's own options before the application object exists. Each `--home DIR` or
 * `--home=DIR` sets the program folder to DIR made absolute, so the last one wins. `--help` prints
 * the usage and ends at once. `--version` is only noted during the loop and printed afterwards, so
 * a `--home` given after it still changes the folders it reports. Any other argument is skipped
 * and left to Qt. A missing or empty folder ends with status 2 on `err`; nullopt lets the program
 * go on.
 */
#include "gui/commandline.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "core/base/programpaths.h"

namespace ordalis {

namespace {

// Exit status for a malformed `--home`.
constexpr int kBadUsage = 2;

constexpr std::string_view kUsage =
    "Usage: ordalis [--home DIR] [Qt options]\n"
    "Ordalis: provisioning files for Norvane IP desk phones (the desktop program).\n"
    "\n"
    "Options:\n"
    "  --home DIR   Use the portable layout in DIR (holding resource/ and the settings);\n"
    "               default: ORDALIS_HOME, else the program's folder when it holds\n"
    "               resource/, else the installed layout\n"
    "  --version    Print the version, the layout and the folders the program uses\n"
    "  --help       Print this help\n";

}    // namespace

std::optional<int> applyCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    const std::span<const char* const> arguments(argv, static_cast<std::size_t>(argc));
    bool version = false;
    // Index 0 is the program name and is skipped.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        std::string_view folder;
        if (argument == "--home") {
            if (i + 1 >= arguments.size()) {
                err << "ordalis: --home needs a folder\n";
                return kBadUsage;
            }
            // The next argument is taken as the folder whatever it is, so `--home --version` uses
            // "--version" as the folder.
            folder = arguments[++i];
        } else if (argument.starts_with("--home=")) {
            // 7 is the length of "--home=", so "--home=/opt/x" gives "/opt/x".
            folder = argument.substr(7);
        } else if (argument == "--version") {
            version = true;
            continue;
        } else if (argument == "--help" || argument == "-h") {
            out << kUsage;
            return 0;
        } else {
            continue;
        }
        // Reached by "--home=" with nothing after it, or by an empty argument after "--home".
        if (folder.empty()) {
            err << "ordalis: --home needs a folder\n";
            return kBadUsage;
        }
        // A relative DIR is resolved against the working directory at start-up.
        setProgramFolder(std::filesystem::absolute(std::filesystem::path(folder)));
    }
    if (version) {
        out << "ordalis " << programVersion() << '\n' << describeProgramPaths(programPaths());
        return 0;
    }
    return std::nullopt;
}

}    // namespace ordalis
