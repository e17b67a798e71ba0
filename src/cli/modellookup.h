#pragma once

#include <optional>
#include <string>

#include "core/base/userinterface.h"
#include "core/catalogue/phonedatacatalog.h"

namespace ordalis::cli {

// The device entry of a --model argument: the model of that exact name (any
// ASCII case), else the only model whose name begins with it. When no model or
// several models fit, the command line is wrong: throws CLI::ValidationError
// naming the candidates (the models that begin with it, else every model).
// None, with the reason on standard error, when the device list is empty.
std::optional<DeviceEntry> findModel(const std::string& model, UserInterface& ui);

}    // namespace ordalis::cli
