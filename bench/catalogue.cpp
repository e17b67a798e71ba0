// Loading a family's parameter catalogue of 2 000 items: the plain document and
// the deciphered .res file, against a bare pugixml parse of the same document.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <random>
#include <string>

#include "core/base/programpaths.h"
#include "core/base/userinterface.h"
#include "core/catalogue/familyresources.h"
#include "core/catalogue/translatorconfig.h"
#include "core/cipher/cipherkeys.h"
#include "core/cipher/filecipher.h"

namespace {

namespace fs = std::filesystem;
using namespace ordalis;

constexpr int kObjects = 50;
constexpr int kSubObjectsPerObject = 2;
// 50 objects with 2 sub-objects each make 150 item groups; 2000 / 150 truncates to 13 and the
// added 1 gives 14 per group, so the document holds 150 × 14 = 2 100 items.
constexpr int kItemsPerGroup = 2000 / (kObjects * (1 + kSubObjectsPerObject)) + 1;    // about 2 000 items in all

std::string item(int number) {
    const std::string name = "item_" + std::to_string(number);
    // Even numbers give a three-option cmb item and odd numbers an edit item, so the 2 100 items
    // split evenly, 1 050 of each kind.
    if (number % 2 == 0) {
        return "\t\t<item name=\"" + name +
               "\" type=\"cmb\" default=\"0\" tip=\"a choice\" no_sup_devs=\"NV-Z9\">"
               "<cmb show=\"Disabled\" value=\"0\"/><cmb show=\"Enabled\" value=\"1\"/>"
               "<cmb show=\"Automatic\" value=\"2\" no_sup_devs=\"S2\"/></item>\n";
    }
    return "\t\t<item name=\"" + name +
           "\" type=\"edit\" default=\"some default text\">"
           "<edit maxlength=\"99\" regex=\"\" range=\"\"/></item>\n";
}

// One counter numbers the items across all objects and sub-objects, 0 to 2 099, so every item name
// in the document is different, while sub-object names repeat from one object to the next.
std::string generatedDocument() {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<autopTranslator version=\"1.0.0.1\" dev=\"V72\">\n"
        "\t<series name=\"S1\">NV-A1,NV-A2,NV-A3</series>\n\t<series name=\"S2\">NV-B1,NV-B2</series>\n";
    int number = 0;
    for (int o = 0; o < kObjects; ++o) {
        xml += "\t<object name=\"object_" + std::to_string(o) + "\" range=\"1-6\" no_sup_devs=\"\">\n";
        for (int i = 0; i < kItemsPerGroup; ++i) xml += item(number++);
        for (int s = 0; s < kSubObjectsPerObject; ++s) {
            xml += "\t\t<object name=\"sub_" + std::to_string(s) + "\" range=\"1-2\">\n";
            for (int i = 0; i < kItemsPerGroup; ++i) xml += item(number++);
            xml += "\t\t</object>\n";
        }
        xml += "\t</object>\n";
    }
    return xml + "</autopTranslator>\n";
}

// A throwaway program folder holding the document as Birch's plain
// alternative and, enciphered, as Elder's resource file.
struct Fixture {
    Fixture() {
        // The random suffix keeps separate runs from sharing a folder; every file below is written
        // under it.
        home = fs::temp_directory_path() / ("ordalis-bench-catalogue-" + std::to_string(std::random_device{}()));
        fs::create_directories(home / "resource/Config");
        // Set here, in the first call to fixture(), before any benchmark loop runs.
        setProgramFolder(home);
        plain = home / "resource/Config/autopTranslator_Birch.xml";
        const std::string xml = generatedDocument();
        std::ofstream(plain, std::ios::binary) << xml;
        const fs::path res = home / "resource/Config/Elder.res";
        // The resource file starts as the same bytes as the plain document and is then enciphered
        // in place, so both sources carry one catalogue.
        std::ofstream(res, std::ios::binary) << xml;
        EncipherFileInPlace(res, resourceKey());
    }
    ~Fixture() {
        std::error_code error;
        fs::remove_all(home, error);
    }
    fs::path home;
    fs::path plain;
};

// Built once on first use and removed at program exit; every benchmark calls it before its timed
// loop, so writing and enciphering the files is never timed.
Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// Parse only, with no catalogue built, as the floor for the loads below; the document is destroyed
// each iteration, so freeing it is timed too.
void BM_BarePugixmlParse(benchmark::State& state) {
    const fs::path& path = fixture().plain;
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_file(path.c_str(), pugi::parse_default, pugi::encoding_auto));
    }
}

void BM_LoadTranslatorPlain(benchmark::State& state) {
    const fs::path& path = fixture().plain;
    std::size_t items = 0;
    for (auto _ : state) {
        TranslatorConfig catalogue;
        if (!catalogue.LoadTranslator(path)) state.SkipWithError("the document did not load");
        // Recounted each iteration over objects and one level of sub-objects, and the last count
        // is reported; for the generated document it is 50 × 14 + 100 × 14 = 2 100.
        items = 0;
        for (const ObjectInfo& object : catalogue.objects()) {
            items += object.items.size();
            for (const ObjectInfo& sub : object.subObjects) items += sub.items.size();
        }
    }
    state.counters["items"] = static_cast<double>(items);
}

// Calling fixture() first creates the folder and sets the program folder even when this is the
// first benchmark to run; one SilentUserInterface serves every iteration.
void loadFamily(benchmark::State& state, std::string_view resource) {
    fixture();
    SilentUserInterface ui;
    for (auto _ : state) {
        TranslatorConfig catalogue;
        if (!loadFamilyTranslator(resource, ui, catalogue)) state.SkipWithError("the family did not load");
    }
}

void BM_LoadFamilyTranslatorPlain(benchmark::State& state) { loadFamily(state, "\\resource\\Config\\Birch.res"); }

void BM_LoadFamilyTranslatorDeciphered(benchmark::State& state) { loadFamily(state, "\\resource\\Config\\Elder.res"); }

BENCHMARK(BM_BarePugixmlParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTranslatorPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFamilyTranslatorPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFamilyTranslatorDeciphered)->Unit(benchmark::kMillisecond);

}    // namespace

BENCHMARK_MAIN();
