/*
 * Turns a dry run's plan into lines on standard output and readies the folder a command writes
 * into. printPlan walks the plan's files in order, prints an action word and the file name, and
 * for a replacement with diff on has diffDeviceFile build the text, which goes out raw through
 * writeToStandardOutput. prepareOutputFolder either creates the folder or, in a dry run, climbs
 * the path to its nearest existing part and checks that this is a folder.
 */
#include "cli/dryrunreport.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli/standardoutput.h"
#include "core/base/language.h"
#include "core/batch/devicefilediff.h"
#include "core/document/utf8path.h"

namespace ordalis::cli {
namespace {

namespace fs = std::filesystem;

std::string_view actionWord(PlannedWrite action) {
    switch (action) {
    case PlannedWrite::Create: return "create";
    case PlannedWrite::Replace: return "replace";
    case PlannedWrite::Keep: return "keep";
    }
    // Reached only for a value outside the three cases; such a file prints an empty action word.
    return {};
}

}    // namespace

void printPlan(const DeviceFilePlan& plan, bool diff, std::string_view key, UserInterface& ui) {
    for (const PlannedFile& file : plan.files()) {
        std::cout << actionWord(file.action) << ' ' << pathToUtf8(file.path.filename()) << '\n';
        // Only a Replace that carries text gets a diff, and only with diff on; every other file
        // stays at its one line.
        if (!diff || file.action != PlannedWrite::Replace || !file.text) continue;
        const std::string name = pathToUtf8(file.path);
        const auto shown = diffDeviceFile(file.path, *file.text, key, name, name + " (new)");
        if (!shown) {
            ui.showMessage(name + ": " + shown.reason(), Icon::Warning);
            continue;
        }
        writeToStandardOutput(*shown);
    }
}

bool prepareOutputFolder(const std::string& folder, bool dryRun, UserInterface& ui) {
    const fs::path path = pathFromUtf8(folder);
    std::error_code error;
    fs::path existing = path;
    if (!dryRun) {
        fs::create_directories(path, error);
    } else {
        // Nothing is made: the folder, or else the part of its path that exists, must be a folder.
        while (!existing.empty() && !fs::exists(fs::symlink_status(existing, error))) {
            const fs::path parent = existing.parent_path();
            // A root is its own parent, so stopping here keeps the loop from spinning forever.
            if (parent == existing) break;
            // Example: for out/a/b where only out exists, the loop goes to out/a, then out; a bare
            // name like b has an empty parent and goes to ".".
            existing = parent.empty() ? fs::path(".") : parent;
        }
    }
    // An empty path fails even though "." is a folder; in a real run existing is the path itself,
    // so a failed create_directories ends here too.
    if (path.empty() || !fs::is_directory(existing, error)) {
        ui.showMessage(translate("Invalid Destination path !"), Icon::Error);
        return false;
    }
    return true;
}

}    // namespace ordalis::cli
