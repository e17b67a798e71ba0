/*
 * Resolves a --model argument against the phone data catalogue: findModel loads the catalogue,
 * then scans its devices once, returning at the first exact name while collecting the prefix
 * matches and every name for the error text.
 */
#include "cli/modellookup.h"

#include <CLI/CLI.hpp>

#include <vector>

#include "core/base/language.h"

namespace ordalis::cli {

namespace {

// deviceNameMatches also decides the prefix matches below; requiring equal lengths narrows it to a
// whole-name match.
bool sameName(const std::string& stored, const std::string& wanted) {
    return stored.size() == wanted.size() && deviceNameMatches(stored, wanted);
}

std::string joined(const std::vector<const DeviceEntry*>& devices) {
    std::string text;
    for (const DeviceEntry* device : devices) text += (text.empty() ? "" : ", ") + device->dev;
    return text;
}

}    // namespace

std::optional<DeviceEntry> findModel(const std::string& model, UserInterface& ui) {
    PhoneDataCatalog& phoneData = PhoneDataCatalog::Instance();
    // Start-up goes on with whatever loaded; so does a command when the model is there.
    if (!phoneData.load()) ui.showMessage(translate("Init Phone Config Data Fail!"), Icon::Warning);

    // Without a device list the data is broken, not the command line.
    if (phoneData.devices().empty()) {
        ui.showMessage("No device model matches \"" + model + "\": the device list is empty", Icon::Error);
        return std::nullopt;
    }
    std::vector<const DeviceEntry*> starting;
    std::vector<const DeviceEntry*> all;
    for (const DeviceEntry& device : phoneData.devices()) {
        // An exact name wins at once, even when an earlier device only began with the model.
        if (sameName(device.dev, model)) return device;
        if (deviceNameMatches(device.dev, model)) starting.push_back(&device);
        all.push_back(&device);
    }
    // Example: with T41 and T42, "T4" gives two prefix matches and throws below, "t41" returns at
    // its exact match, and "T42" does the same.
    if (starting.size() == 1) return *starting.front();
    if (starting.empty()) {
        throw CLI::ValidationError("--model",
                                   "No device model matches \"" + model + "\"; the models are: " + joined(all));
    }
    throw CLI::ValidationError("--model", "\"" + model + "\" begins several device models: " + joined(starting));
}

}    // namespace ordalis::cli
