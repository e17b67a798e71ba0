#include "cli/modellookup.h"

#include "core/base/language.h"

namespace ordalis::cli {

std::optional<DeviceEntry> findModel(const std::string& model, UserInterface& ui) {
    PhoneDataCatalog& phoneData = PhoneDataCatalog::Instance();
    // Start-up goes on with whatever loaded; so does a command when the model is there.
    if (!phoneData.load()) ui.showMessage(translate("Init Phone Config Data Fail!"), Icon::Warning);
    DeviceEntry entry;
    if (!phoneData.findDevice(model, entry)) {
        ui.showMessage("No device model matches \"" + model + "\" (see ordalis-cli models)", Icon::Error);
        return std::nullopt;
    }
    return entry;
}

}    // namespace ordalis::cli
