/*
 * Loads an XML data file through pugixml only after checking that the path is a regular file; an
 * error from that check counts as not a regular file.
 */
#include "core/catalogue/xmldatafile.h"

#include <system_error>

namespace ordalis {

pugi::xml_parse_result loadXmlDataFile(pugi::xml_document& document, const std::filesystem::path& path,
                                       unsigned options) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        // A refused load leaves the document empty and reports file_not_found.
        document.reset();
        pugi::xml_parse_result refused;
        refused.status = pugi::status_file_not_found;
        return refused;
    }
    return document.load_file(path.c_str(), options, pugi::encoding_auto);
}

}    // namespace ordalis
