// check: a cfg file against what its model's family catalogue offers.
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cipherkeyoption.h"
#include "cli/clicontext.h"
#include "cli/modellookup.h"
#include "core/base/filebytes.h"
#include "core/catalogue/familyresources.h"
#include "core/catalogue/phonedatacatalog.h"
#include "core/catalogue/translatorconfig.h"
#include "core/cipher/bytecipher.h"
#include "core/document/cfgcheck.h"

namespace ordalis::cli {

namespace {

// format is "text" unless --format json is given.
struct CheckOptions {
    std::string model;
    std::string key;
    std::string format = "text";
    std::vector<std::string> files;
};

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// The findings of every file in the form editors and CI tools read:
// FILE:LINE: severity: message, or one JSON array for scripts.
class FindingPrinter {
public:
    // In JSON mode the array is streamed as findings arrive. first_ records whether the opening
    // "[" is still to be written.
    explicit FindingPrinter(bool json) : json_(json) {}
    ~FindingPrinter() {
        // Closes the array: "[]" when nothing was printed, otherwise a newline and "]". The array
        // is only complete once the printer is destroyed.
        if (json_) std::cout << (first_ ? "[]\n" : "\n]\n");
        std::cout.flush();
    }

    void print(const std::string& file, const CfgFinding& finding) {
        if (!json_) {
            std::cout << file << ':' << finding.line << ": " << severityName(finding.severity) << ": "
                      << finding.message << '\n';
            return;
        }
        // Each element is preceded by "[\n" or ",\n", so the array never ends with a trailing
        // comma.
        std::cout << (first_ ? "[\n" : ",\n") << "  {\"file\": " << jsonString(file) << ", \"line\": " << finding.line
                  << ", \"severity\": \"" << severityName(finding.severity)
                  << "\", \"message\": " << jsonString(finding.message) << '}';
        first_ = false;
    }

private:
    bool json_;
    bool first_ = true;
};

int runCheck(const CheckOptions& options, UserInterface& ui) {
    const std::optional<DeviceEntry> device = findModel(options.model, ui);
    if (!device) return kFailed;
    if (!loadFamilyTranslator(device->autopres, ui)) return kFailed;
    const PhoneDataCatalog& phoneData = PhoneDataCatalog::Instance();
    // The lambda captures phoneData and device by reference. Both are locals of this function and
    // outlive the checker.
    const CfgChecker checker(
        TranslatorConfig::Instance(),
        [&](std::string_view kind) { return phoneData.keyCountByKind(kind, device->dev); }, device->dev);

    int status = kSuccess;
    // One printer serves all the files, so JSON output is a single array that is closed when
    // runCheck returns.
    FindingPrinter printer(options.format == "json");
    for (const std::string& file : options.files) {
        std::optional<std::string> text = readFileBytes(file);
        // An empty key means the files are plain text. Otherwise decipherBytes yields no text on
        // failure, and that is reported just below.
        if (text && !options.key.empty()) text = decipherBytes(*text, options.key);
        if (!text) {
            ui.showMessage(file + ": " + (options.key.empty() ? "cannot be read" : "cannot be read or deciphered"),
                           Icon::Error);
            // An unreadable file fails the run, but the remaining files are still checked.
            status = kFailed;
            continue;
        }
        // rfind with position 0 tests whether the text starts with the header.
        if (!options.key.empty() && text->rfind("#!version:", 0) != 0) {
            // Deciphered noise would give a finding for every line: one is enough.
            printer.print(file, CfgFinding{0, FindingSeverity::Error,
                                           "the deciphered text has no \"#!version:\" header (wrong key?)"});
            status = kFailed;
            continue;
        }
        for (const CfgFinding& finding : checker.check(*text)) {
            printer.print(file, finding);
            // Only errors set the failing status; other findings are printed and the exit status
            // stays kSuccess.
            if (finding.severity == FindingSeverity::Error) status = kFailed;
        }
    }
    return status;
}

}    // namespace

void addCheckCommand(CLI::App& app, CliContext& context) {
    auto options = std::make_shared<CheckOptions>();
    CLI::App* check = app.add_subcommand(
        "check",
        "Check cfg files against what the model's family catalogue offers: keys, index ranges, choices, "
        "lengths, repeated keys, the header; exit 1 when a file has an error");
    check->add_option("--model", options->model, "The device model (a name of ordalis-cli models, or its start)")
        ->required();
    check->add_option("--key", options->key, "The files are enciphered with this key (16 letters or digits)")
        ->check(cipherKeyText());
    check->add_option("--format", options->format, "text (FILE:LINE: severity: message) or json")
        ->check(CLI::IsMember({"text", "json"}));
    check->add_option("files", options->files, "The cfg files")->required();
    check->callback([options, &context] { context.status = runCheck(*options, context.ui); });
}

}    // namespace ordalis::cli
