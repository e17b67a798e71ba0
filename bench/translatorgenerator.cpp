// The start-up generator run on a 2 000-row table, against reading the
// resulting catalogue back as the baseline.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/catalogue/translatorconfig.h"
#include "core/catalogue/translatorgenerator.h"

namespace {

namespace fs = std::filesystem;

// Writes a 2 000-row parameter table and a generator header into a fresh temporary folder once,
// and removes the folder at exit.
struct Files {
    Files() {
        folder = fs::temp_directory_path() / ("ordalis_bench_generator_" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
        std::ofstream table(folder / "Res.csv", std::ios::binary);
        table << "M7,no_sup_devs,range,WidgetType,CmdDisplay\r\n";
        // 40 objects times 50 keys gives 2 000 rows. key % 4 picks one of four key shapes, e.g.
        // key 5 gives case 1, "object0.X.sub0.Y.key5" with ranges "1-6;1-2" and choices
        // "0:Off;1:On".
        for (int object = 0; object < 40; ++object) {
            for (int key = 0; key < 50; ++key) {
                const std::string name = "object" + std::to_string(object);
                switch (key % 4) {
                case 0: table << name << ".X.key" << key << ",,1-6,edit,\r\n"; break;
                case 1:
                    table << name << ".X.sub" << key % 5 << ".Y.key" << key << ",N(T20/T22),1-6;1-2,cmb,0:Off;1:On\r\n";
                    break;
                case 2: table << name << ".plain" << key << ",Y(T40),,cmb,Low;Middle;High\r\n"; break;
                default: table << name << ".group.key" << key << ".X,,1-3,edit,\r\n"; break;
                }
            }
        }
        std::ofstream header(folder / "GenerateRes.cfg", std::ios::binary);
        header
            << "[autopTranslator]\nversion=1\ndev=Bench\nphonetype=T20/T22/T40/T48\n[series1]\nname=S\nvalue=T40/T48\n";
    }
    ~Files() {
        std::error_code error;
        fs::remove_all(folder, error);
    }
    fs::path folder;
};

const Files& files() {
    static const Files instance;
    return instance;
}

void generatorRun(benchmark::State& state) {
    const fs::path& folder = files().folder;
    for (auto _ : state) {
        // A fresh generator on each iteration keeps state from carrying over, so every run times
        // the header load, the table load and the document write.
        ordalis::TranslatorGenerator generator;
        generator.LoadGeneratorHeader(folder / "GenerateRes.cfg");
        // Only a failed table load or a failed write skips the run; the result of the header load
        // is not checked.
        if (!generator.LoadParameterTable(folder / "Res.csv") ||
            !generator.WriteTranslatorDocument(folder / "ResCsv.xml")) {
            state.SkipWithError("generation failed");
        }
    }
}
BENCHMARK(generatorRun)->Unit(benchmark::kMillisecond);

void baselineLoadGenerated(benchmark::State& state) {
    const fs::path& folder = files().folder;
    // The catalogue is generated once, outside the timed loop and into its own file name, so only
    // LoadTranslator is measured.
    ordalis::TranslatorGenerator generator;
    generator.LoadGeneratorHeader(folder / "GenerateRes.cfg");
    generator.LoadParameterTable(folder / "Res.csv");
    generator.WriteTranslatorDocument(folder / "Loaded.xml");
    for (auto _ : state) {
        ordalis::TranslatorConfig catalogue;
        if (!catalogue.LoadTranslator(folder / "Loaded.xml")) state.SkipWithError("load failed");
    }
}
BENCHMARK(baselineLoadGenerated)->Unit(benchmark::kMillisecond);

}    // namespace

BENCHMARK_MAIN();
