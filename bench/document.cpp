// The configuration document under load: adding one line to documents of
// 1 000 to 100 000 lines, and File > Open + Save of a 100 000-line file. Each
// comes with a naive baseline in the same run (a linked list searched by text
// and sorted after every addition; a plain byte copy of the file).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <random>
#include <string>
#include <vector>

#include "core/base/atomicfile.h"
#include "core/document/cfgfile.h"
#include "core/document/configdocument.h"

namespace {

using namespace ordalis;
namespace fs = std::filesystem;

// A preview that does what a list view does on a refresh: take the row count.
class CountingView final : public DocumentObserver {
public:
    void showLines(const LineList& lines, std::string_view, std::size_t topRow) override {
        benchmark::DoNotOptimize(rows = lines.size());
        benchmark::DoNotOptimize(top = topRow);
    }
    std::size_t rows = 0;
    std::size_t top = 0;
};

// Lines spread over several sections and accounts, in random order.
std::vector<std::string> sampleLines(std::size_t count, unsigned seed) {
    const char* sections[] = {"account", "linekey", "memorykey", "programablekey", "local_time", "network"};
    const char* names[] = {"label", "user_name", "password", "sip_server.1.address", "type", "value"};
    std::vector<std::string> lines;
    lines.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        lines.push_back(std::string(sections[i % 6]) + "." + std::to_string(i / 36 + 1) + "." + names[(i / 6) % 6] +
                        " = value " + std::to_string(i));
    }
    std::shuffle(lines.begin(), lines.end(), std::mt19937(seed));
    return lines;
}

// Lines with keys no sample line has, for the additions.
std::string freshKey(std::size_t i) { return "expansion_module.1.key." + std::to_string(i) + ".label"; }
std::string freshLine(std::size_t i) { return freshKey(i) + " = new"; }

// Additions are timed in batches, then taken out again untimed, so every
// addition meets a document of the stated size. "per_add" is the time of one.
constexpr std::size_t kBatch = 64;

void reportPerAdd(benchmark::State& state) {
    state.counters["per_add"] = benchmark::Counter(
        static_cast<double>(kBatch), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_AddLine(benchmark::State& state) {
    ConfigDocument document;
    CountingView view;
    document.setObserver(&view);
    document.load(sampleLines(static_cast<std::size_t>(state.range(0)), 1));
    document.addLine(freshLine(0));    // the first addition sorts the opened lines once
    for (auto _ : state) {
        for (std::size_t i = 1; i <= kBatch; ++i) document.addLine(freshLine(i));
        state.PauseTiming();
        for (std::size_t i = 1; i <= kBatch; ++i) {
            const auto position = document.cfgLines().findLine(freshKey(i), Match::Key);
            if (!position || !document.eraseLineAt(*position, false)) state.SkipWithError("line not added");
        }
        state.ResumeTiming();
    }
    reportPerAdd(state);
}
BENCHMARK(BM_AddLine)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The naive way: is the key's text anywhere in a line, append, sort the whole list.
void BM_AddLineNaive(benchmark::State& state) {
    std::vector<std::string> sample = sampleLines(static_cast<std::size_t>(state.range(0)), 1);
    std::list<std::string> lines(sample.begin(), sample.end());
    for (auto _ : state) {
        for (std::size_t i = 1; i <= kBatch; ++i) {
            const std::string line = freshLine(i);
            const std::string addKey = line.substr(0, line.find('='));
            const bool found = std::any_of(lines.begin(), lines.end(),
                                           [&](const std::string& l) { return l.find(addKey) != std::string::npos; });
            if (!found) {
                lines.push_back(line);
                lines.sort();
            }
        }
        benchmark::DoNotOptimize(lines.size());
        state.PauseTiming();
        for (std::size_t i = 1; i <= kBatch; ++i) lines.remove(freshLine(i));
        state.ResumeTiming();
    }
    reportPerAdd(state);
}
BENCHMARK(BM_AddLineNaive)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

class BenchFolder {
public:
    BenchFolder() : path_(fs::temp_directory_path() / ("ordalis-bench-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(path_);
    }
    ~BenchFolder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A 100 000-line cfg file as a user would have saved it.
fs::path writeLargeCfg(const BenchFolder& folder) {
    LineList list;
    for (auto& line : sampleLines(100000, 2)) list.append(std::move(line));
    list.sort();
    const fs::path path = folder.path() / "large.cfg";
    writeCfgFile(path, list);
    return path;
}

void BM_OpenSave100k(benchmark::State& state) {
    BenchFolder folder;
    const fs::path in = writeLargeCfg(folder);
    const fs::path out = folder.path() / "saved.cfg";
    ConfigDocument document;
    CountingView view;
    document.setObserver(&view);
    for (auto _ : state) {
        if (!isUnifiedTemplate(in)) state.SkipWithError("not a template");
        auto lines = readCfgLines(in);
        document.load(std::move(*lines));
        if (!document.writeCfgFile(out)) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(in)));
}
BENCHMARK(BM_OpenSave100k)->Unit(benchmark::kMillisecond);

// The floor: the same bytes read whole and written back through the same safe writer.
void BM_CopyBytes100k(benchmark::State& state) {
    BenchFolder folder;
    const fs::path in = writeLargeCfg(folder);
    const fs::path out = folder.path() / "copy.cfg";
    for (auto _ : state) {
        std::ifstream stream(in, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        if (!writeFileAtomically(out, bytes)) state.SkipWithError("copy failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fs::file_size(in)));
}
BENCHMARK(BM_CopyBytes100k)->Unit(benchmark::kMillisecond);

}    // namespace

BENCHMARK_MAIN();
