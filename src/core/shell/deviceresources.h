#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/catalogue/phonedatacatalog.h"

namespace ordalis {

// The per-device part of the resource set, as the phone data catalogue and the
// files on disk give it. The phone page loads `picture` when it is not empty
// and builds its hot spots for `hotSpotFolder` when that is not empty.
struct DeviceResources {
    bool found = false;                     // the device has a catalogue entry
    std::string familyResource;             // its "autopres" path; empty when not found
    std::filesystem::path picture;          // <folder><dir><pic> when that file exists
    std::filesystem::path hotSpotFolder;    // <folder><dir> when <dir><config> exists
};

// Looks the device up in the catalogue and checks which of its files exist,
// below the folder the catalogue reads from. An empty device name is no device.
DeviceResources locateDeviceResources(const PhoneDataCatalog& catalogue, std::string_view device);

}    // namespace ordalis
