#pragma once

#include <optional>
#include <string>

#include "core/base/userinterface.h"
#include "core/catalogue/phonedatacatalog.h"

namespace ordalis::cli {

// The device entry of a --model argument, found as the model list finds it
// (case-insensitive prefix, first match); none, with the reason on standard
// error, when no model matches.
std::optional<DeviceEntry> findModel(const std::string& model, UserInterface& ui);

}    // namespace ordalis::cli
