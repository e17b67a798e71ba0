#include <pugixml.hpp>

#include <sstream>

#include "core/base/atomicfile.h"
#include "core/base/profile.h"
#include "core/base/programpaths.h"
#include "core/catalogue/phonedatacatalog.h"
#include "core/catalogue/xmldatafile.h"

namespace ordalis {

bool PhoneDataCatalog::setDefaultDevice(std::string_view device) const {
    // Installed, the delivered device list is read-only and shared by every
    // user: the choice is the user's own setting.
    if (userDefaultDeviceFile()) {
        const auto userFile = defaultDeviceSettingsPath(SettingsAccess::Write);
        return writeProfileString(*userFile, kDefaultDeviceSection, kDefaultDeviceKey, device);
    }
    const std::filesystem::path file = dataFile(kPhoneConfigFile);
    // Comments, declaration and processing instructions are kept so that only
    // the one attribute changes; a document that does not parse completely is
    // left alone rather than saved truncated.
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = loadXmlDataFile(document, file, pugi::parse_full);
    if (!parsed) return false;
    pugi::xml_node root = document.child("phoneconfig");
    if (!root) return false;
    if (pugi::xml_attribute attribute = root.attribute("defaultDev")) attribute.set_value(device.data(), device.size());

    // The declaration is kept, so the file is written in the encoding it was
    // read in (UTF-8 stays UTF-8 without a byte-order mark; the UTF-16 and
    // UTF-32 forms get theirs back).
    const bool unicodeWithMark = parsed.encoding != pugi::encoding_utf8 && parsed.encoding != pugi::encoding_latin1;
    std::ostringstream text;
    document.save(text, "\t", pugi::format_default | (unicodeWithMark ? pugi::format_write_bom : 0u), parsed.encoding);
    return writeFileAtomically(file, text.str());
}

}    // namespace ordalis
