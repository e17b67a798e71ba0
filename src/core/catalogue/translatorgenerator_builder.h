#pragma once

#include <pugixml.hpp>

#include <vector>

#include "core/catalogue/translatorgenerator.h"

namespace ordalis {

// Builds the translator document of the rows into `document` (emptied first):
// declaration, root `autopTranslator` with the header's version and dev, the
// series that have both a name and members, then the rows' objects and items.
GeneratedCounts buildTranslatorDocument(const GeneratorHeader& header, const std::vector<ResCsvDataInfo>& rows,
                                        pugi::xml_document& document);

}    // namespace ordalis
