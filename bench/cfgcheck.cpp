// Checking a 10 000-line cfg file against the largest family catalogue of the
// data set, against loading the same file as File > Open does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/catalogue/translatorconfig.h"
#include "core/catalogue/translatorkeys.h"
#include "core/document/cfgcheck.h"
#include "core/document/cfgfile.h"

namespace {

namespace fs = std::filesystem;
using namespace ordalis;

constexpr int kLines = 10000;

int keyCount(std::string_view kind) {
    if (kind == "account") return 100;
    if (kind == "linekey" || kind == "memorykey") return 100;
    return -1;
}

// A value the item accepts.
std::string valueFor(const ItemInfo& item) {
    if (item.type == "cmb" && !item.options.empty()) return std::to_string(item.options.front().value);
    return "1";
}

constexpr const char* kModel = "Damson-D50";

class CheckFixture {
public:
    CheckFixture() {
        folder_ = fs::temp_directory_path() / ("ordalis-bench-cfgcheck-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
        catalogue_.LoadTranslator(fs::path(ORDALIS_SOURCE_DIR) / "resource/Config/autopTranslator_Damson.xml");
        file_ = folder_ / "big.cfg";
        std::ofstream out(file_, std::ios::binary);
        out << "#!version:1.0.0.1\n";
        // Every offered key, each index through its entries (100 at the most),
        // until the file is full: every line a different key.
        int lines = 0;
        for (const ObjectInfo& object : catalogue_.objects()) {
            for (const KeyPattern& pattern : offeredKeyPatterns(catalogue_, object, kModel, keyCount(object.name))) {
                writeKeys(out, pattern, 0, {}, lines);
            }
        }
    }
    ~CheckFixture() {
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    const fs::path& file() const { return file_; }
    const TranslatorConfig& catalogue() const { return catalogue_; }

private:
    static void writeKeys(std::ofstream& out, const KeyPattern& pattern, std::size_t segment, const std::string& key,
                          int& lines) {
        if (lines == kLines) return;
        if (segment == pattern.segments.size()) {
            out << key << " = " << valueFor(*pattern.item) << '\n';
            ++lines;
            return;
        }
        const KeySegment& part = pattern.segments[segment];
        const std::string head = key.empty() ? key : key + ".";
        if (!part.isIndex) return writeKeys(out, pattern, segment + 1, head + part.text, lines);
        for (long long index = part.first; index <= std::min(part.last, part.first + 99); ++index) {
            writeKeys(out, pattern, segment + 1, head + std::to_string(index), lines);
        }
    }

    fs::path folder_;
    fs::path file_;
    TranslatorConfig catalogue_;
};

CheckFixture& fixture() {
    static CheckFixture instance;
    return instance;
}

// The file's bytes, read in large pieces as ordalis-cli check reads them.
std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Baseline: the file loaded as File > Open loads it.
void BM_LoadCfgFile(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(readCfgLines(fixture().file()));
}
BENCHMARK(BM_LoadCfgFile)->Unit(benchmark::kMillisecond);

// The file read and checked by a checker made once (as `check` does per run).
void BM_CheckCfgFile(benchmark::State& state) {
    const CfgChecker checker(fixture().catalogue(), keyCount, kModel);
    std::size_t findings = 0;
    for (auto _ : state) findings = checker.check(readWhole(fixture().file())).size();
    state.counters["findings"] = static_cast<double>(findings);
    state.counters["lines"] = static_cast<double>(readCfgLines(fixture().file())->size());
}
BENCHMARK(BM_CheckCfgFile)->Unit(benchmark::kMillisecond);

// Making the checker: the family's patterns indexed, once per run.
void BM_MakeChecker(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(CfgChecker(fixture().catalogue(), keyCount, kModel));
}
BENCHMARK(BM_MakeChecker)->Unit(benchmark::kMillisecond);

}    // namespace

BENCHMARK_MAIN();
