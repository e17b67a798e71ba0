// generate, csv-generate: per-MAC files in bulk from a unified template or a CSV table.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cipherkeyoption.h"
#include "cli/clicontext.h"
#include "cli/dryrunreport.h"
#include "cli/modellookup.h"
#include "core/base/language.h"
#include "core/base/programpaths.h"
#include "core/batch/conversionengine.h"
#include "core/batch/conversiontext.h"
#include "core/batch/csvgeneration.h"
#include "core/batch/csvtable.h"
#include "core/batch/macinput.h"
#include "core/batch/rowreport.h"
#include "core/catalogue/csvcolumnconfig.h"
#include "core/catalogue/familyresources.h"
#include "core/catalogue/phonedatacatalog.h"
#include "core/cipher/cipherkeys.h"
#include "core/document/cfgfile.h"
#include "core/document/configdocument.h"
#include "core/document/linetext.h"
#include "core/document/utf8path.h"

namespace ordalis::cli {

namespace {

namespace fs = std::filesystem;

struct GenerateOptions {
    std::string templatePath;
    std::string out;
    std::string range;
    std::vector<std::string> macs;
    std::string list;
    std::string import;
    std::string key;
    // "no" maps to NoToAll in fixedOverwriteAnswer, so by default existing files are kept without
    // asking.
    std::string overwrite = "no";
    bool dryRun = false;
    bool diff = false;
    bool strict = false;
};

struct CsvGenerateOptions {
    std::string model;
    std::string csv;
    std::string base;
    std::string out;
    bool dryRun = false;
    bool diff = false;
    bool strict = false;
};

// A MAC typed on the command line: the page's character check, then the length.
void checkMac(const std::string& option, const std::string& mac) {
    // An empty text from checkMacText means the MAC is accepted. Any other text becomes a usage
    // error that names the option.
    const std::string problem = checkMacText(mac);
    if (!problem.empty()) throw CLI::ValidationError(option, problem);
}

// Whether a listed MAC lies in the range (then the range writes it already).
bool inRange(const ConversionEngine& engine, const std::string& mac) {
    // The check uses the engine's current range bounds, so the range must be set before any MAC is
    // tested.
    return inSequence(engine.rangeStart(), engine.rangeEnd(), mac);
}

void addListed(ConversionEngine& engine, const std::string& mac) {
    // A MAC inside the range is not listed, so it is not written twice. runGenerate sets the range
    // before it adds any typed or listed MAC.
    if (!inRange(engine, mac)) engine.AddListedMac(mac);
}

// The MACs of a list file, one per line as the page's listing box takes them:
// the first 12 characters of a line; shorter lines are passed over.
bool readMacList(const std::string& name, ConversionEngine& engine, UserInterface& ui) {
    // A list that cannot be read stops the run before any MAC from it is added.
    const auto lines = readTextLines(pathFromUtf8(name));
    if (!lines) {
        ui.showMessage(translate("Fail to open ") + name, Icon::Error);
        return false;
    }
    // mac is reused as the output of readListingLine for each line.
    std::string mac;
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const ListingLine line = readListingLine((*lines)[i], mac);
        // Lines too short to hold a MAC are skipped without a message.
        if (line == ListingLine::TooShort) continue;
        if (line == ListingLine::NotAMac) {
            ui.showMessage(std::string(kMacCharactersMessage) + " (" + name + ", line " + std::to_string(i + 1) + ")",
                           Icon::Error);
            return false;
        }
        addListed(engine, mac);
    }
    return true;
}

// "yes" replaces every file and "ask" leaves the choice to each question. Anything else, that is
// "no", keeps every existing file.
std::optional<Answer> fixedOverwriteAnswer(const std::string& overwrite) {
    if (overwrite == "yes") return Answer::YesToAll;
    if (overwrite == "ask") return std::nullopt;
    return Answer::NoToAll;
}

void printSummary(const ConversionSummary& summary) {
    std::cout << summary.written << " files written, " << summary.kept << " kept, " << summary.failed << " failed";
    // The stopped and skipped counts are printed only when non-zero, so a plain run prints just
    // the three main counts.
    if (summary.stopped > 0) std::cout << ", " << summary.stopped << " not written after the question was closed";
    if (summary.skipped > 0) std::cout << ", " << summary.skipped << " rows skipped";
    std::cout << '\n';
}

// Every line of the row report on standard error, each naming the file it is about.
void printRowReport(const std::string& file, const RowReport& report) {
    for (const std::string& line : rowReportLines(report)) std::cerr << file << ": " << line << '\n';
}

// --strict: a run that skipped, failed or left unmatched anything fails.
int strictStatus(int status, bool strict, const RowReport& report) {
    // A status that is already a failure is returned as it is. Only a successful run with --strict
    // and a report with problems is turned into kFailed.
    if (status != kSuccess || !strict || !report.hasProblems()) return status;
    std::cerr << "--strict: not every row and column was used as given (see above)\n";
    return kFailed;
}

// The outcome of a conversion run as the page reports it.
int reportRun(int result, const ConversionSummary& summary, UserInterface& ui) {
    printSummary(summary);
    // A result of 0 from the engine is a success. Any other value is a failure.
    if (result == 0) {
        ui.showMessage(translate("Convert Succeed!"), Icon::Information);
        return kSuccess;
    }
    ui.showMessage(translate("Convert Fail!"), Icon::Error);
    return kFailed;
}

// A dry run's outcome: the plan, then the counts; the status a real run would end with.
int reportDryRun(int result, const ConversionSummary& summary, const DeviceFilePlan& plan,
                 const GenerateOptions& options, UserInterface& ui) {
    // The key is passed along so that the diff can compare against the deciphered text of an
    // enciphered existing file.
    printPlan(plan, options.diff, options.key, ui);
    std::cout << plan.count(PlannedWrite::Create) << " to create, " << plan.count(PlannedWrite::Replace)
              << " to replace, " << plan.count(PlannedWrite::Keep) << " to keep, " << summary.failed << " failed";
    if (summary.stopped > 0) std::cout << ", " << summary.stopped << " not written after the question was closed";
    if (summary.skipped > 0) std::cout << ", " << summary.skipped << " rows skipped";
    std::cout << kNothingWritten << '\n';
    // A successful dry run shows no success message. Only a failure is shown through ui.
    if (result == 0) return kSuccess;
    ui.showMessage(translate("Convert Fail!"), Icon::Error);
    return kFailed;
}

int runGenerate(const GenerateOptions& options, TerminalUserInterface& ui) {
    // Manual mode is any of --range, --mac or --list.
    const bool manual = !options.range.empty() || !options.macs.empty() || !options.list.empty();
    const bool importMode = !options.import.empty();
    // Exactly one mode must be given. Giving both modes, or neither, is a usage error.
    if (manual == importMode) {
        throw CLI::ValidationError("give the devices with --range, --mac and --list, or with --import");
    }
    ConversionEngine engine;
    if (!options.range.empty()) {
        const ParsedRange range = parseRange(options.range);
        // parseRange explains its refusal in problem, and that text becomes the usage error.
        if (!range.range) throw CLI::ValidationError("--range", range.problem);
        engine.SetMacRange(range.range->first, range.range->last);
    }
    // Typed MACs are checked before any file is looked at, so a bad MAC is a usage error even when
    // the template is missing.
    for (const std::string& mac : options.macs) checkMac("--mac", mac);

    const fs::path templatePath = pathFromUtf8(options.templatePath);
    if (!fileExists(templatePath)) {
        ui.showMessage(translate("Please import your cfg template!") + " " + options.templatePath, Icon::Error);
        return kFailed;
    }
    if (!isUnifiedTemplate(templatePath)) {
        ui.showMessage(translate("Please select the right template cfg file.") + " " + options.templatePath +
                           " (its first line must be \"#!version:1.0.0.1\")",
                       Icon::Error);
        return kFailed;
    }
    // The MACs are added only after the range is set, so any that fall inside it are left out.
    for (const std::string& mac : options.macs) addListed(engine, mac);
    // The list file is read after the typed MACs, and only when --list was given.
    if (!options.list.empty() && !readMacList(options.list, engine, ui)) return kFailed;
    if (importMode) {
        const fs::path list = pathFromUtf8(options.import);
        if (!fileExists(list)) {
            ui.showMessage(translate("The Csv/Excel File Is Not Exist!\nPlease Check!") + " " + options.import,
                           Icon::Error);
            return kFailed;
        }
        // The rows are checked now and read again one by one while the files are written.
        const auto imported = engine.importMacFile(list, ImportRows::Streamed);
        // Failing to read the file is told apart from a file that was read but refused. Each case
        // has its own message.
        if (!imported) {
            ui.showMessage("Cannot read " + options.import + ": " + imported.reason(), Icon::Error);
            return kFailed;
        }
        if (*imported == MacFileVerdict::Refused) {
            std::string text = translate("Invalid template, Please reselect\n");
            while (!text.empty() && text.back() == '\n') text.pop_back();
            ui.showMessage(text + " " + options.import + " (the header's first field must be \"MAC\")", Icon::Error);
            return kFailed;
        }
    }
    const fs::path folder = pathFromUtf8(options.out);
    // prepareOutputFolder receives the dry-run flag, which the help text ties to creating no
    // folder in a dry run.
    if (!prepareOutputFolder(options.out, options.dryRun, ui)) return kFailed;

    engine.SetCipherKey(options.key);
    engine.setUserInterface(&ui);
    // The overwrite answer is fixed before Run, so each existing-file question is answered without
    // asking unless the choice is "ask".
    ui.setFixedAnswer(fixedOverwriteAnswer(options.overwrite));
    // A dry run keeps the new texts only for the diffs: a plan of many devices stays small.
    DeviceFilePlan plan(options.diff ? PlanTexts::Kept : PlanTexts::Dropped);
    // Only a dry run routes the engine's output into the plan. A real run keeps the engine's own
    // output.
    if (options.dryRun) engine.setOutput(DeviceFileOutput(&plan));
    const int result = engine.Run(RunKind::MacGeneration, templatePath, {}, folder, importMode);
    // The row report is labelled with the import file in import mode and with the output folder
    // otherwise.
    printRowReport(importMode ? options.import : options.out, engine.rowReport());
    const int status = options.dryRun ? reportDryRun(result, engine.summary(), plan, options, ui)
                                      : reportRun(result, engine.summary(), ui);
    // --strict is applied after the report, so its message follows the rows it refers to.
    return strictStatus(status, options.strict, engine.rowReport());
}

std::string joinedFields(const CsvRecord& record) {
    std::string text;
    // The fields are joined with commas and no quoting, so {"MAC","a","b"} becomes "MAC,a,b". The
    // result is only shown in the header message.
    for (std::size_t i = 0; i < record.size(); ++i) text += (i > 0 ? "," : "") + record[i];
    return text;
}

int runCsvGenerate(const CsvGenerateOptions& options, UserInterface& ui) {
    const std::optional<DeviceEntry> entry = findModel(options.model, ui);
    // A model that is not found fails the run without a message of its own here.
    if (!entry) return kFailed;
    const std::string& device = entry->dev;
    // The CSV model is loaded before its instance is read below. If loading fails, the run stops.
    if (!loadCsvModel(csvModelPlainPath(), ui)) return kFailed;
    const CsvColumnConfig& model = CsvColumnConfig::Instance();
    std::vector<std::string> titles;
    // titles holds the device's columns. They are the expected header after MAC, and the columns
    // each row is written with.
    model.CollectColumns(device, titles);

    // Without --base the document stays default-constructed, so the rows are applied over an empty
    // document.
    ConfigDocument document;
    if (!options.base.empty()) {
        const fs::path base = pathFromUtf8(options.base);
        if (!isUnifiedTemplate(base)) {
            ui.showMessage(translate("Please import the unified template!"), Icon::Error);
            return kFailed;
        }
        auto lines = readCfgLines(base);
        if (!lines) {
            ui.showMessage(translate("Fail to open ") + options.base, Icon::Error);
            return kFailed;
        }
        document.load(std::move(*lines));
    }

    CsvTableReader table;
    if (const CsvTableStatus status = table.open(pathFromUtf8(options.csv), titles); status != CsvTableStatus::Loaded) {
        std::string text = translate("Load File error!") + " " + options.csv;
        // For a wrong header, both headers are shown. For example, titles {"x","y"} give "MAC,x,y"
        // as the expected header.
        if (status == CsvTableStatus::WrongHeader) {
            text += "\nThe header must be: MAC";
            for (const std::string& title : titles) text += "," + title;
            text += "\nThe file's header is: " + joinedFields(table.header());
        }
        ui.showMessage(text, Icon::Error);
        return kFailed;
    }
    const fs::path folder = pathFromUtf8(options.out);
    if (!prepareOutputFolder(options.out, options.dryRun, ui)) return kFailed;

    // The generation is given the document, the model, the device, the device's account count, the
    // titles and the output folder.
    CsvTableGeneration generation(document, model, device, PhoneDataCatalog::Instance().accountNum(device), titles,
                                  folder);
    // Rows of one MAC read back what the earlier ones would have written: the plan keeps the texts.
    DeviceFilePlan plan(PlanTexts::Kept);
    // Only a dry run routes the output into the plan. A real run writes the files.
    if (options.dryRun) generation.setOutput(DeviceFileOutput(&plan));
    CsvRecord record;
    // Rows are numbered as a spreadsheet program shows the file: the header is row 1.
    for (std::size_t row = 2; table.next(record); ++row) generation.addRow(row, record);
    // A read error that ended the loop early fails the run before any report is printed, so it is
    // not mistaken for the end of the table.
    if (table.failed()) {
        ui.showMessage(translate("Load File error!") + " " + options.csv, Icon::Error);
        return kFailed;
    }
    const CsvGenerationSummary& summary = generation.summary();
    const RowReport report = csvRowReport(summary);
    printRowReport(options.csv, report);
    // csvGenerationSucceeded decides from the summary. That decision sets both the icon and the
    // status.
    const bool succeeded = csvGenerationSucceeded(summary);
    if (options.dryRun) {
        // The key is empty because this command has no --key option, so the diffs compare the text
        // as it stands.
        printPlan(plan, options.diff, {}, ui);
        std::cout << plan.count(PlannedWrite::Create) << " to create, " << plan.count(PlannedWrite::Replace)
                  << " to replace; " << summary.written << " rows to write, " << summary.failed << " failed";
        if (summary.skipped > 0) std::cout << ", " << summary.skipped << " skipped";
        std::cout << kNothingWritten << '\n';
        // A dry run shows the generation message only when the run would fail.
        if (!succeeded) ui.showMessage(csvGenerationMessage(summary), Icon::Error);
        return strictStatus(succeeded ? kSuccess : kFailed, options.strict, report);
    }
    std::cout << summary.written << " rows written, " << summary.failed << " failed";
    if (summary.skipped > 0) std::cout << ", " << summary.skipped << " skipped";
    std::cout << '\n';
    // A real run always shows the message, with an information icon on success and an error icon
    // otherwise.
    ui.showMessage(csvGenerationMessage(summary), succeeded ? Icon::Information : Icon::Error);
    return strictStatus(succeeded ? kSuccess : kFailed, options.strict, report);
}

// --dry-run and --diff, worded alike for both commands.
void addDryRunFlags(CLI::App& command, bool& dryRun, bool& diff, const std::string& deciphered) {
    // Both commands get the same wording. Only the deciphered suffix differs.
    command.add_flag("--dry-run", dryRun,
                     "Write nothing (no file, no folder): print per file \"create NAME\", \"replace NAME\" or "
                     "\"keep NAME\" (exists and is not to be replaced), then the counts; the row report and the "
                     "exit status are those of the real run");
    // The suffix is placed after the word "file" in the --diff help. It is empty for csv-generate.
    command.add_flag("--diff", diff,
                     "With --dry-run, and implying it: after each file to replace, a unified diff of the existing "
                     "file" +
                         deciphered + " against the new text (made by diff from diffutils)");
}

}    // namespace

void addGenerateCommands(CLI::App& app, CliContext& context) {
    auto options = std::make_shared<GenerateOptions>();
    auto* generate = app.add_subcommand(
        "generate",
        "Write one <MAC>.cfg per device into DIR from a unified template: plain copies for a range and a list of "
        "MACs, or the template with each imported row's account values; enciphered with --key");
    generate->add_option("--template", options->templatePath, "The unified template (first line \"#!version:...\")")
        ->required();
    generate->add_option("--out", options->out, "The folder the files go to, created when missing")->required();
    generate->add_option("--range", options->range, "A range of MACs FIRST-LAST sharing their first six characters");
    generate->add_option("--mac", options->macs, "A MAC to add (repeatable)");
    generate->add_option("--list", options->list, "A text file of MACs, one per line");
    generate->add_option("--import", options->import,
                         "A device list (.csv, .xls, .xlsx): header MAC,account,<columns>, one device per row");
    generate->add_option("--key", options->key, "Encipher every file with this key: 16 letters or digits")
        ->check(cipherKeyText(true));
    generate
        ->add_option("--overwrite", options->overwrite,
                     "Existing files: no = keep them all (default), yes = replace them all, ask = ask per file "
                     "(y / n / a = all / s = none)")
        ->check(CLI::IsMember({"no", "yes", "ask"}));
    addDryRunFlags(*generate, options->dryRun, options->diff, " (deciphered with --key)");
    generate->add_flag("--strict", options->strict,
                       "Exit with status 1 when a row of the --import list was skipped or failed, a column changed "
                       "nothing, or several rows name one MAC");
    generate->callback([options, &context] {
        // --diff implies --dry-run. The flag is set here, before the run, because CLI11 only
        // records each flag as given.
        options->dryRun = options->dryRun || options->diff;
        context.status = runGenerate(*options, context.ui);
    });

    auto csvOptions = std::make_shared<CsvGenerateOptions>();
    auto* csv = app.add_subcommand(
        "csv-generate",
        "Write one <MAC>.cfg per row of a CSV table (as saved by the CSV page) into DIR, over the lines of BASE.cfg");
    csv->add_option("--model", csvOptions->model, "The device model (a name of ordalis-cli models, or its start)")
        ->required();
    csv->add_option("--csv", csvOptions->csv, "The CSV table: header Mac and the model's columns")->required();
    csv->add_option("--base", csvOptions->base, "The configuration document, read as File > Open reads it");
    csv->add_option("--out", csvOptions->out, "The folder the files go to, created when missing")->required();
    addDryRunFlags(*csv, csvOptions->dryRun, csvOptions->diff, "");
    csv->add_flag("--strict", csvOptions->strict,
                  "Exit with status 1 when a row got no file or a column is unknown to the CSV model");
    csv->callback([csvOptions, &context] {
        // An empty --model is refused before any file is read.
        if (csvOptions->model.empty()) throw CLI::ValidationError("--model", "the model name must not be empty");
        // As for generate, --diff forces a dry run.
        csvOptions->dryRun = csvOptions->dryRun || csvOptions->diff;
        context.status = runCsvGenerate(*csvOptions, context.ui);
    });
}

}    // namespace ordalis::cli
