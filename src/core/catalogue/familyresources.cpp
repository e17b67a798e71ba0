#include "core/catalogue/familyresources.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <random>
#include <string>
#include <system_error>

#include "core/base/language.h"
#include "core/base/programfolder.h"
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

// A fresh name in the temporary folder for a deciphered copy, so that two
// runs never read or delete each other's copy.
fs::path uniqueTemporaryCopy() {
    static std::atomic<std::uint32_t> counter{0};
    std::random_device random;
    const fs::path folder = TempFolder();
    fs::path candidate;
    for (int attempt = 0; attempt < 16; ++attempt) {
        candidate = folder / ("xxxxxx-" + std::to_string(random()) + "-" + std::to_string(counter++) + ".tmp");
        std::error_code error;
        if (!fs::exists(candidate, error) && !error) break;
    }
    return candidate;
}

// Removes the deciphered copy when the object goes, whatever happened before.
class TemporaryCopy final {
public:
    TemporaryCopy() : path_(uniqueTemporaryCopy()) {}
    ~TemporaryCopy() {
        std::error_code error;
        fs::remove(path_, error);
    }
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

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
    const TemporaryCopy copy;
    DecipherFile(dataPath(familyResource), copy.path(), resourceKey());
    return catalogue.LoadTranslator(copy.path()) || reportInvalid(ui);
}

bool loadCsvModel(const fs::path& plainXml, UserInterface& ui, CsvColumnConfig& model) {
    if (fileExists(plainXml)) return model.LoadCsvConfig(plainXml) || reportInvalid(ui);
    const TemporaryCopy copy;
    if (!DecipherFile(dataPath(kCsvModelEnciphered), copy.path(), resourceKey())) {
        model.LoadCsvConfig({});
        return reportInvalid(ui);
    }
    return model.LoadCsvConfig(copy.path()) || reportInvalid(ui);
}

fs::path csvModelPlainPath() { return dataPath(kCsvModelPlain); }

}    // namespace ordalis
