// models: the device list of the phone data catalogue.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/clicontext.h"
#include "core/base/language.h"
#include "core/catalogue/phonedatacatalog.h"

namespace ordalis::cli {

namespace {

// The family resource as a path relative to the program folder, written with
// this platform's separator ("resource/Config/T4X.res" here).
std::string nativeResourcePath(const std::string& autopres) {
    std::string path = autopres;
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    std::replace(path.begin(), path.end(), '\\', separator);
    std::replace(path.begin(), path.end(), '/', separator);
    const std::size_t start = path.find_first_not_of(separator);
    return start == std::string::npos ? std::string() : path.substr(start);
}

int runModels(UserInterface& ui) {
    PhoneDataCatalog& catalogue = PhoneDataCatalog::Instance();
    const bool loaded = catalogue.load();
    if (!loaded) ui.showMessage(translate("Init Phone Config Data Fail!"), Icon::Error);

    // Whatever loaded is still listed, as start-up goes on with it.
    std::vector<std::string> names;
    const int selected = catalogue.deviceNames(names);
    const std::vector<DeviceEntry>& devices = catalogue.devices();
    for (std::size_t i = 0; i < devices.size(); ++i) {
        std::cout << devices[i].dev << '\t' << nativeResourcePath(devices[i].autopres);
        if (static_cast<int>(i) == selected) std::cout << " *";
        std::cout << '\n';
    }
    std::cout.flush();
    return loaded ? kSuccess : kFailed;
}

}    // namespace

void addModelsCommand(CLI::App& app, CliContext& context) {
    auto* command = app.add_subcommand(
        "models",
        "List the devices of PhoneConfig.xml in order: name, a tab, the family resource file (relative to the program folder); the device "
        "selected at start-up (the default device, else the first) ends with \" *\"");
    command->callback([&context] { context.status = runModels(context.ui); });
}

}    // namespace ordalis::cli
