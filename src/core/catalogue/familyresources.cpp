#include "core/catalogue/familyresources.h"

#include <array>
#include <optional>

#include "core/base/language.h"
#include "core/base/programpaths.h"
#include "core/base/workingfile.h"
#include "core/cipher/cipherkeys.h"
#include "core/cipher/filecipher.h"

namespace ordalis {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kInvalidXml = "Invalid Xml File";
constexpr std::string_view kCsvModelPlain = "\\resource\\Autop\\Config\\CSVcfg.xml";
constexpr std::string_view kCsvModelEnciphered = "\\resource\\Autop\\Config\\CSVcfg.res";

struct PlainAlternative {
    std::string_view resource;
    std::string_view plain;
};

// The families whose translator may also be delivered as a plain document.
constexpr std::array<PlainAlternative, 5> kPlainAlternatives{{
    {"\\resource\\Config\\AlderNew.res", "\\resource\\Config\\autopTranslator_AlderNew.xml"},
    {"\\resource\\Config\\AlderOld.res", "\\resource\\Config\\autopTranslator_AlderOld.xml"},
    {"\\resource\\Config\\Birch.res", "\\resource\\Config\\autopTranslator_Birch.xml"},
    {"\\resource\\Config\\Cedar.res", "\\resource\\Config\\autopTranslator_Cedar.xml"},
    {"\\resource\\Config\\Damson.res", "\\resource\\Config\\autopTranslator_Damson.xml"},
}};

// The resource path comes from a data file: it must name a file below the
// program folder (no "..", no drive or stream part).
bool staysBelowProgramFolder(std::string_view path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view segment = path.substr(start, end - start);
        if (segment == ".." || segment.find(':') != std::string_view::npos) return false;
        start = end + 1;
    }
    return true;
}

// Deciphers a .res file into a file of its own in the temporary folder,
// readable by the owner only and removed with the returned object, so two
// runs never read or delete each other's copy and no plain copy stays.
// nullopt when the copy cannot be made.
std::optional<fs::path> decipheredCopy(const fs::path& resource, WorkingFile& copy) {
    if (!copy.isOpen()) return std::nullopt;
    const bool written = decipherToStream(resource, copy.stream(), resourceKey());
    if (!copy.close() || !written) return std::nullopt;
    return copy.path();
}

bool reportInvalid(UserInterface& ui) {
    ui.showMessage(translate(kInvalidXml), Icon::Error);
    return false;
}

}    // namespace

bool loadFamilyTranslator(std::string_view familyResource, UserInterface& ui, TranslatorConfig& catalogue) {
    if (!staysBelowProgramFolder(familyResource)) {
        catalogue.LoadTranslator({});    // empties the catalogue, as any failed load does
        return reportInvalid(ui);
    }
    for (const PlainAlternative& family : kPlainAlternatives) {
        if (familyResource != family.resource) continue;
        const fs::path plain = dataPath(family.plain);
        if (fileExists(plain)) return catalogue.LoadTranslator(plain) || reportInvalid(ui);
        break;
    }
    WorkingFile copy = WorkingFile::temporaryIn(TempFolder(), NewFileAccess::OwnerOnly);
    const auto plain = decipheredCopy(dataPath(familyResource), copy);
    return catalogue.LoadTranslator(plain.value_or(fs::path())) || reportInvalid(ui);
}

bool loadCsvModel(const fs::path& plainXml, UserInterface& ui, CsvColumnConfig& model) {
    if (fileExists(plainXml)) return model.LoadCsvConfig(plainXml) || reportInvalid(ui);
    WorkingFile copy = WorkingFile::temporaryIn(TempFolder(), NewFileAccess::OwnerOnly);
    const auto plain = decipheredCopy(dataPath(kCsvModelEnciphered), copy);
    if (!plain) {
        model.LoadCsvConfig({});
        return reportInvalid(ui);
    }
    return model.LoadCsvConfig(*plain) || reportInvalid(ui);
}

fs::path csvModelPlainPath() { return dataPath(kCsvModelPlain); }

}    // namespace ordalis
