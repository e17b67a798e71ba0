// The phone data catalogue with one of its files replaced by the input; which
// one is chosen at build time (ORDALIS_FUZZ_PHONEDATA_<file>).
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/programpaths.h"
#include "core/catalogue/phonedatacatalog.h"
#include "fuzzfile.h"

namespace {

namespace fs = std::filesystem;

#if defined(ORDALIS_FUZZ_PHONEDATA_phoneconfig)
// Exactly one branch is compiled, and it decides which catalogue file inside the copied home the
// input overwrites.
constexpr std::string_view kFile = ordalis::kPhoneConfigFile;
#elif defined(ORDALIS_FUZZ_PHONEDATA_dsskey)
constexpr std::string_view kFile = ordalis::kDsskeyFile;
#elif defined(ORDALIS_FUZZ_PHONEDATA_autodst)
constexpr std::string_view kFile = ordalis::kAutoDstFile;
#elif defined(ORDALIS_FUZZ_PHONEDATA_phonesetting)
constexpr std::string_view kFile = ordalis::kPhoneSettingFile;
#else
constexpr std::string_view kFile = "\\resource\\Autop\\Image\\t41.xml";    // a device's key layout
#endif

// The fixture home is copied once into the fuzz folder. Each run then overwrites only the chosen
// file, so every other file stays as the fixture has it.
const fs::path& home() {
    static const fs::path folder = [] {
        const fs::path made = ordalis::fuzz::fuzzFolder() / "home";
        fs::copy(fs::path(ORDALIS_SOURCE_DIR) / "tests/fixtures/phonedata/home", made, fs::copy_options::recursive);
        return made;
    }();
    return folder;
}

}    // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // kFile is a backslash-separated path, so joinBackslashPath turns it into a path under home.
    const fs::path file = ordalis::joinBackslashPath(home(), kFile);
    // The old file is removed first because copy_file with default options fails when the target
    // already exists.
    fs::remove(file);
    fs::copy_file(ordalis::fuzz::fuzzFile("in.bin", data, size), file);
    ordalis::PhoneDataCatalog catalogue(home());
    // A catalogue that fails to load ends the run. Otherwise each device name is queried for its
    // layout, key counts, key spots and the key types of every kind.
    if (!catalogue.load()) return 0;
    std::vector<std::string> names;
    catalogue.deviceNames(names);
    for (const auto& name : names) {
        catalogue.findLayout(name);
        catalogue.lineKeyNum(name);
        catalogue.expKeyNum(name);
        std::vector<ordalis::KeySpot> spots;
        catalogue.programKeySpots(name, spots);
        std::vector<ordalis::DssKeyType> types;
        for (int kind = 0; kind < ordalis::kKeyKindCount; ++kind) catalogue.supportedKeyTypes(kind, name, types);
    }
    return 0;
}
