// gen-translator: builds a translator document from a parameter table, as
// start-up does with the program folder's Res.csv.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "cli/clicontext.h"
#include "cli/standardoutput.h"
#include "core/base/programpaths.h"
#include "core/catalogue/translatorgenerator.h"

namespace ordalis::cli {

namespace {

// An empty field selects the default path for that file. An output of "-" selects standard output.
struct GeneratorOptions {
    std::string table;
    std::string header;
    std::string output;
};

std::filesystem::path orDataFile(const std::string& given, const char* backslashPath) {
    // A given path is used as it is. Only an empty one is resolved inside the program's data
    // folder.
    return given.empty() ? dataPath(backslashPath) : std::filesystem::path(given);
}

// The generated document goes where start-up writes it (the refreshed folder
// when installed: the delivered one is read-only).
std::filesystem::path orOutputFile(const std::string& given, const char* backslashPath) {
    return given.empty() ? refreshedDataPath(backslashPath) : std::filesystem::path(given);
}

bool writeDocumentToStandardOutput(const TranslatorGenerator& generator, GeneratedCounts& counts) {
    // Without bytes, nothing is written and the result is false. counts may still have been
    // filled, and runGenerator reads it to explain the failure.
    const auto bytes = generator.translatorDocumentBytes(&counts);
    return bytes && writeToStandardOutput(*bytes);
}

int runGenerator(const GeneratorOptions& options, CliContext& context) {
    const std::filesystem::path table = orDataFile(options.table, "\\resource\\Config\\Res.csv");
    const std::filesystem::path header = orDataFile(options.header, "\\resource\\Config\\GenerateRes.cfg");
    const std::filesystem::path output = orOutputFile(options.output, "\\resource\\Config\\ResCsv.xml");
    // The lambda shows the error and returns kFailed, so each failure case is a single return.
    const auto fail = [&context](const std::string& text) {
        context.ui.showMessage(text, Icon::Error);
        return kFailed;
    };

    TranslatorGenerator generator;
    // A missing header is only a warning. LoadGeneratorHeader is still called, and the run goes on
    // with the fields the warning names left empty.
    if (!fileExists(header)) {
        context.ui.showMessage("Header file not found, version, dev and series are left empty: " + header.string(),
                               Icon::Warning);
    }
    generator.LoadGeneratorHeader(header);

    // Each status other than Loaded fails with its own message naming the table.
    switch (generator.ReadParameterTable(table)) {
    case TableStatus::Loaded: break;
    case TableStatus::CannotOpen: return fail("Cannot open the parameter table: " + table.string());
    case TableStatus::Empty: return fail("The parameter table is empty: " + table.string());
    case TableStatus::BadHeader:
        return fail("The parameter table's first line must be \"M7,no_sup_devs,range,WidgetType,CmdDisplay\": " +
                    table.string());
    }
    // A table that loads but has no rows fails before anything is written.
    if (generator.rows().empty()) return fail("The parameter table has no rows: " + table.string());

    GeneratedCounts counts;
    // The check uses the raw option, so an empty --output goes to the default file and not to
    // standard output.
    const bool toStandardOutput = isStandardOutput(options.output);
    const std::string outputName = toStandardOutput ? "standard output" : output.string();
    const bool written = toStandardOutput ? writeDocumentToStandardOutput(generator, counts)
                                          : generator.WriteTranslatorDocument(output, &counts);
    if (!written) {
        // When writing fails and no object was counted, the reason given is that no row had a
        // dotted key, not a write error.
        if (counts.objects == 0) return fail("No row of the parameter table has a dotted key: " + table.string());
        return fail("Cannot write " + outputName);
    }
    std::string summary = "Wrote " + outputName + ": " + std::to_string(counts.objects) + " objects, " +
                          std::to_string(counts.items) + " items";
    // The skipped rows are added to the summary only when there are any.
    if (counts.skippedRows > 0)
        summary += ", " + std::to_string(counts.skippedRows) + " rows without a dotted key skipped";
    if (toStandardOutput) {
        std::cerr << summary << '\n';    // standard output holds the document alone
    } else {
        // When writing to a file, the summary goes through ui as an information message.
        context.ui.showMessage(summary, Icon::Information);
    }
    return kSuccess;
}

}    // namespace

void addGeneratorCommand(CLI::App& app, CliContext& context) {
    auto options = std::make_shared<GeneratorOptions>();
    auto* command = app.add_subcommand(
        "gen-translator",
        "Build a translator document from a parameter table (Res.csv) and its header (GenerateRes.cfg)");
    command->add_option("--table", options->table,
                        "The parameter table (default: resource/Config/Res.csv in the program folder)");
    command->add_option("--header", options->header,
                        "The header settings (default: resource/Config/GenerateRes.cfg in the program folder)");
    command->add_option(
        "-o,--output", options->output,
        "The document to write (default: resource/Config/ResCsv.xml in the program folder, or in the refreshed "
        "data folder when installed); - for standard output");
    // The context is captured by reference and must outlive the parse. The options are shared so
    // that they outlive this function.
    command->callback([options, &context] { context.status = runGenerator(*options, context); });
}

}    // namespace ordalis::cli
