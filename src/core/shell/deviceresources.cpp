/*
 * Looks up a device's catalogue entry and fills in the resource paths that exist on disk below the
 * catalogue's folder.
 */
#include "core/shell/deviceresources.h"

#include "core/base/programpaths.h"

namespace ordalis {

DeviceResources locateDeviceResources(const PhoneDataCatalog& catalogue, std::string_view device) {
    DeviceResources resources;
    DeviceEntry entry;
    // The catalogue matches by prefix, so "" would find the first device.
    if (device.empty() || !catalogue.findDevice(device, entry)) return resources;

    resources.found = true;
    resources.familyResource = entry.autopres;
    const std::filesystem::path base = catalogue.folder();
    // Both checks join the entry's dir and file name onto the catalogue folder; a missing file
    // leaves its field empty.
    if (fileExists(joinBackslashPath(base, entry.dir + entry.pic))) {
        resources.picture = joinBackslashPath(base, entry.dir + entry.pic);
    }
    if (fileExists(joinBackslashPath(base, entry.dir + entry.config))) {
        resources.hotSpotFolder = joinBackslashPath(base, entry.dir);
    }
    return resources;
}

}    // namespace ordalis
