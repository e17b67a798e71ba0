// Loading the whole phone data catalogue (device list, every layout, DSS key
// types, zones, setting defaults), against a bare pugixml parse of the same files.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/base/programpaths.h"
#include "core/catalogue/phonedatacatalog.h"

namespace {

namespace fs = std::filesystem;
using namespace ordalis;

// Fifty device layouts of three key groups each give 50 × 3 × kSpotsPerGroup = 50 × 3 × 14 = 2 100
// hot spots.
constexpr int kDevices = 50;
constexpr int kSpotsPerGroup = 14;    // three groups: about 2 000 hot spots in all
constexpr int kTypesPerKind = 500;    // 2 000 key types
constexpr int kZones = 160;

// Creates the parent folders first, so a layout can go into a device folder not made yet; the
// stream is a temporary, closed at the end of the statement, so the file is complete before the
// next write.
void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Builds one key group of kSpotsPerGroup items; the key label counts from 0, the index from 1, and
// top steps by 10. For example, item 3 has key "Key 3", index 4 and top 30.
std::string spots(const char* group, const char* name) {
    std::string xml = std::string("\t\t<") + group + ">\n";
    for (int i = 0; i < kSpotsPerGroup; ++i) {
        xml += std::string("\t\t\t<item key=\"Key ") + std::to_string(i) + "\" index=\"" + std::to_string(i + 1) +
               "\" name=\"" + name + "\" defaultType=\"15\" top=\"" + std::to_string(10 * i) +
               "\" left=\"20\" width=\"30\" high=\"12\" normalbmp=\"n.bmp\" hoverbmp=\"h.bmp\" downbmp=\"d.bmp\""
               " note=\"A key\"/>\n";
    }
    return xml + "\t\t</" + group + ">\n";
}

// A data folder of the usual shape, made once per run.
struct SyntheticHome {
    // A random number in the folder name keeps runs that share the temporary folder apart; each
    // device's layout file is written inside the loop, while the device list is only gathered and
    // written once all items are in.
    SyntheticHome() {
        std::random_device entropy;
        folder = fs::temp_directory_path() / ("ordalis-bench-phonedata-" + std::to_string(entropy()));
        std::string config =
            "<?xml version=\"1.0\"?>\n<phoneconfig version=\"1\" defaultDev=\"NV-M7\" "
            "commondir=\"\\resource\\Autop\\Image\\\" commonpic=\"p.bmp\">\n";
        for (int d = 0; d < kDevices; ++d) {
            const std::string name = "NV-M" + std::to_string(d);
            // dir names the same per-device folder into which the next statement writes the file
            // that config names.
            config += "\t<item dev=\"" + name + "\" dir=\"\\resource\\Autop\\Image\\" + name + "\\\" config=\"" + name +
                      ".xml\" autopres=\"\\resource\\Config\\F.res\" last=\"V72\"/>\n";
            write(folder / "resource/Autop/Image" / name / (name + ".xml"),
                  "<BitMap dev=\"" + name +
                      "\">\n\t<data AccountNum=\"6\" LineKeyNum=\"14\" MemoryKeyNum=\"14\"/>\n"
                      "\t<object>\n" +
                      spots("LineKey", "linekey") + spots("MemoryKey", "memorykey") +
                      spots("ProgramKey", "programmable keys") + "\t</object>\n</BitMap>\n");
        }
        write(folder / "resource/Autop/Image/PhoneConfig.xml", config + "</phoneconfig>\n");

        // The query at the end uses NV-M20, which is neither among the series' models nor in any
        // dev_no_support list.
        std::string dsskey = "<Dsskey version=\"1\">\n\t<object series=\"S1\" models=\"NV-M1,NV-M2,NV-M3\"/>\n";
        for (const char* group : {"LineKey", "MemoryKey", "ProgramKey", "ExpKey"}) {
            dsskey += std::string("\t<") + group + ">\n";
            for (int t = 0; t < kTypesPerKind; ++t) {
                dsskey += "\t\t<key name=\"Type " + std::to_string(t) + "\" value=\"" + std::to_string(t) +
                          "\" dev_no_support=\"NV-M9,S1\" line_edit=\"1\" value_edit=\"1\"/>\n";
            }
            dsskey += std::string("\t</") + group + ">\n";
        }
        write(folder / "resource/Autop/Config/Dsskey.xml", dsskey + "</Dsskey>\n");

        std::string zones = "<DSTData version=\"1\">\n";
        for (int z = 0; z < kZones; ++z) {
            // szTime cycles through +0 to +11, so zone 13 gets "+1".
            zones += "\t<DST szTime=\"+" + std::to_string(z % 12) + "\" szZone=\"Zone " + std::to_string(z) + "\"/>\n";
        }
        write(folder / "resource/Autop/Config/AutoDST.xml", zones + "</DSTData>\n");
        // This file is not XML, so parseOnly never reads it.
        write(folder / "resource/Autop/Config/phonesetting.cfg",
              "[language]\ndescription=English,Chinese_S,French\n[toneSet]\ncountry=China,Germany\n"
              "[default]\nlang=English\ntimezone=+8\ntimezonename=China\nntpserver=pool.ntp.org\ndst=2\n");
    }
    // The error_code overload of remove_all keeps a failed removal from throwing during static
    // destruction.
    ~SyntheticHome() {
        std::error_code error;
        fs::remove_all(folder, error);
    }
    fs::path folder;
};

// A function-local static is built on first use, shared by every synthetic benchmark, and removed
// at program exit.
const SyntheticHome& syntheticHome() {
    static const SyntheticHome home;
    return home;
}

// Walks the tree recursively and keeps regular files ending in ".xml", in directory iteration
// order.
std::vector<fs::path> xmlFilesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(entry.path());
    }
    return files;
}

// A new catalogue in each iteration makes every load start from nothing; passing the load result
// and the layout count to DoNotOptimize keeps the work from being dropped.
void loadCatalogue(benchmark::State& state, const fs::path& folder) {
    for (auto _ : state) {
        PhoneDataCatalog catalogue(folder);
        benchmark::DoNotOptimize(catalogue.load());
        benchmark::DoNotOptimize(catalogue.layouts().size());
    }
}

// Baseline: parse every XML file of the folder with pugixml and nothing else.
void parseOnly(benchmark::State& state, const fs::path& folder) {
    // The file list is gathered before the timed loop, so the directory walk is not timed; only
    // files under resource/Autop are parsed.
    const std::vector<fs::path> files = xmlFilesUnder(folder / "resource/Autop");
    for (auto _ : state) {
        for (const fs::path& file : files) {
            // A fresh document for each file, so no parse reuses an earlier tree.
            pugi::xml_document document;
            benchmark::DoNotOptimize(document.load_file(file.c_str()));
        }
    }
}

void BM_PhoneData_Load2000(benchmark::State& state) { loadCatalogue(state, syntheticHome().folder); }
void BM_PhoneData_ParseOnly2000(benchmark::State& state) { parseOnly(state, syntheticHome().folder); }

// The delivered data set beside the benchmark, when it was built.
void BM_PhoneData_LoadDelivered(benchmark::State& state) {
    // Skipped when the phone config file is absent, so a build without the data set reports a skip
    // instead of timing a failed load.
    if (!fs::exists(dataPath(kPhoneConfigFile))) {
        state.SkipWithError("no delivered data set beside the program");
        return;
    }
    loadCatalogue(state, programFolder());
}
void BM_PhoneData_ParseOnlyDelivered(benchmark::State& state) {
    if (!fs::exists(dataPath(kPhoneConfigFile))) {
        state.SkipWithError("no delivered data set beside the program");
        return;
    }
    parseOnly(state, programFolder());
}

void BM_PhoneData_SupportedKeyTypes(benchmark::State& state) {
    // The catalogue is loaded once, outside the loop, so only the query is timed; the output
    // vector is reused across iterations.
    PhoneDataCatalog catalogue(syntheticHome().folder);
    catalogue.load();
    std::vector<DssKeyType> types;
    for (auto _ : state) {
        benchmark::DoNotOptimize(catalogue.supportedKeyTypes(kLineKeyKind, "NV-M20", types));
    }
}

}    // namespace

// Registration order is run order; the home is built when the first of these calls syntheticHome()
// for its argument, before that benchmark's timed loop begins.
BENCHMARK(BM_PhoneData_ParseOnly2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhoneData_Load2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhoneData_ParseOnlyDelivered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhoneData_LoadDelivered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhoneData_SupportedKeyTypes)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
