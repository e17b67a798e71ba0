#pragma once

#include <filesystem>
#include <pugixml.hpp>

namespace ordalis {

// Parses an XML data file with automatic encoding detection. Anything that
// is not a regular file (a folder, a pipe, a device) is refused before
// pugixml sees it: it would size its buffer from what such a "file" claims.
pugi::xml_parse_result loadXmlDataFile(pugi::xml_document& document, const std::filesystem::path& path,
                                       unsigned options = pugi::parse_default);

}    // namespace ordalis
