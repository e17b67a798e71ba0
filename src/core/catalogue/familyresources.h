#pragma once

#include <filesystem>
#include <string_view>

#include "core/base/userinterface.h"
#include "core/catalogue/csvcolumnconfig.h"
#include "core/catalogue/translatorconfig.h"

namespace ordalis {

// Loads the translator document of a device family into `catalogue`.
// `familyResource` is the device's "autopres" path ("\resource\Config\Birch.res").
// The families with a plain alternative ("autopTranslator_<family>.xml" in the
// same folder) use it when it exists; otherwise the .res file is deciphered
// under the resource key into a copy in the temporary folder, deleted again
// whatever the outcome. On failure tells the user "Invalid Xml File" and returns false.
bool loadFamilyTranslator(std::string_view familyResource, UserInterface& ui,
                          TranslatorConfig& catalogue = TranslatorConfig::Instance());

// Loads the CSV column model from `plainXml` when that file exists, else from
// the deciphered "\resource\Autop\Config\CSVcfg.res" (a temporary copy, deleted
// afterwards). On failure tells the user "Invalid Xml File" and returns false.
bool loadCsvModel(const std::filesystem::path& plainXml, UserInterface& ui,
                  CsvColumnConfig& model = CsvColumnConfig::Instance());

// Where start-up looks for the plain CSV column document:
// <program folder>/resource/Autop/Config/CSVcfg.xml.
std::filesystem::path csvModelPlainPath();

}    // namespace ordalis
