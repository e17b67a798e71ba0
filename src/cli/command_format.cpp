// format: read a cfg file as File > Open does and write it as Save does.
#include <memory>
#include <string>

#include "cli/clicontext.h"
#include "cli/standardoutput.h"
#include "core/base/language.h"
#include "core/document/cfgfile.h"
#include "core/document/utf8path.h"

namespace ordalis::cli {

namespace {

struct FormatOptions {
    std::string input;
    std::string output;    // empty or "-": standard output
};

// Each failure is reported through ui before kFailed is returned, so the caller only records the
// status. The steps run in this order: check the template, read the lines, refuse an empty list,
// then write.
int runFormat(const FormatOptions& options, UserInterface& ui) {
    const auto input = pathFromUtf8(options.input);
    if (!isUnifiedTemplate(input)) {
        ui.showMessage(translate("Please import the unified template!"), Icon::Error);
        return kFailed;
    }
    auto lines = readCfgLines(input);
    if (!lines) {
        ui.showMessage(translate("Fail to open ") + options.input, Icon::Error);
        return kFailed;
    }
    // The read lines are moved into the list. The input is fully in memory before anything is
    // written, so the output may be the same file as IN.
    const LineList list(std::move(*lines));
    if (list.empty()) {
        // Save writes nothing for an empty document.
        ui.showMessage("The file has no configuration lines; nothing was written", Icon::Error);
        return kFailed;
    }
    // An output that was never given goes to standard output, as does any name isStandardOutput
    // accepts. There, formatCfgFile builds the text in memory and no file is touched.
    if (options.output.empty() || isStandardOutput(options.output)) {
        if (writeToStandardOutput(*formatCfgFile(list))) return kSuccess;
        ui.showMessage(translate("Save failed!"), Icon::Error);
        return kFailed;
    }
    if (!writeCfgFile(pathFromUtf8(options.output), list)) {
        ui.showMessage(translate("Save failed!") + " " + options.output, Icon::Error);
        return kFailed;
    }
    return kSuccess;
}

}    // namespace

void addFormatCommand(CLI::App& app, CliContext& context) {
    // The options are shared with the callback so that they outlive this function. CLI11 stores
    // the parsed values in their fields before the callback runs.
    auto options = std::make_shared<FormatOptions>();
    auto* command = app.add_subcommand(
        "format", "Read a cfg file as File > Open does (comments dropped, lines trimmed) and write it as Save does");
    command->add_option("IN", options->input, "The cfg file to read (a unified template)")->required();
    command->add_option(
        "-o,--output", options->output,
        "The cfg file to write (replaced safely when it exists; may be IN); - or none: standard output");
    // The context is captured by reference, so it must outlive the parse of app. The command's
    // result reaches the caller only through context.status.
    command->callback([&context, options] { context.status = runFormat(*options, context.ui); });
}

}    // namespace ordalis::cli
