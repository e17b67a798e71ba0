// The CSV page's Generate: 5 000 table rows against a 1 000-line document,
// read from the table file and written as 5 000 per-MAC files, against the
// same files composed step by step with linear scans (a sample of rows,
// scaled), written once with the same bulk writer and once with the atomic,
// flushed save that File > Save uses.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "../tests/core/document/macfilereference.h"
#include "core/base/atomicfile.h"
#include "core/batch/csvgeneration.h"
#include "core/batch/csvtable.h"
#include "core/catalogue/csvcolumnconfig.h"
#include "core/document/configdocument.h"
#include "core/document/macfile.h"
#include "core/document/macfileoutput.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kRows = 5000;
constexpr std::size_t kDocumentLines = 1000;
constexpr std::size_t kStraightRows = 100;    // the linear scans are slow: a fiftieth, scaled
constexpr char kDevice[] = "NV-X10";

constexpr char kModel[] = R"(<?xml version="1.0"?>
<CSVconfig>
	<object name="account" range="1-2">
		<item name="label"/><item name="display_name"/><item name="user_name"/>
		<item name="password"/><item name="sip_server.1.address"/>
	</object>
</CSVconfig>
)";

struct Workspace {
    fs::path folder =
        fs::temp_directory_path() / ("ordalis-bench-csvgenerate-" + std::to_string(std::random_device{}()));
    fs::path table = folder / "table.csv";
    fs::path out = folder / "out";
    ordalis::CsvColumnConfig model;
    ordalis::ConfigDocument document;
    std::vector<std::string> titles;
    std::vector<std::string> headers{"Mac"};
    std::vector<ordalis::CsvRecord> rows;

    Workspace() {
        fs::create_directories(folder);
        std::ofstream(folder / "CSVcfg.xml") << kModel;
        model.LoadCsvConfig(folder / "CSVcfg.xml");
        model.CollectColumns(kDevice, titles);
        headers.insert(headers.end(), titles.begin(), titles.end());

        // A document of the size a fully configured phone reaches: account
        // lines the rows override, and many other sections.
        std::vector<std::string> lines;
        for (int a = 1; a <= 2; ++a) {
            for (const char* item : {"label", "display_name", "user_name", "password", "sip_server.1.address",
                                     "sip_server.1.port", "codec.1.enable", "dtmf.type"}) {
                lines.push_back("account." + std::to_string(a) + "." + item + " = default");
            }
        }
        for (std::size_t i = lines.size(); i < kDocumentLines; ++i) {
            lines.push_back("section" + std::to_string(i % 40) + ".parameter_" + std::to_string(i) + " = value " +
                            std::to_string(i));
        }
        document.load(lines);

        std::vector<ordalis::CsvRecord> records{headers};
        for (std::size_t r = 0; r < kRows; ++r) {
            char mac[16];
            std::snprintf(mac, sizeof mac, "00aa00%06zx", r);
            const std::string n = std::to_string(2000 + r);
            records.push_back({mac, "1", "Desk " + n, "Smith, " + n, n, "pw" + n, "10.0.0.1"});
        }
        ordalis::writeCsvTable(table, records);
        rows.assign(records.begin() + 1, records.end());
    }
    ~Workspace() {
        std::error_code error;
        fs::remove_all(folder, error);
    }
    void freshOut() {
        std::error_code error;
        fs::remove_all(out, error);
        fs::create_directories(out);
    }
};

Workspace& workspace() {
    static Workspace instance;
    return instance;
}

// What csv-generate does: the table read record by record, one file per row.
void generator(benchmark::State& state) {
    Workspace& w = workspace();
    for (auto _ : state) {
        state.PauseTiming();
        w.freshOut();
        state.ResumeTiming();
        ordalis::CsvTableReader table;
        if (table.open(w.table, w.titles) != ordalis::CsvTableStatus::Loaded) std::abort();
        ordalis::CsvTableGeneration generation(w.document, w.model, kDevice, 2, w.titles, w.out);
        ordalis::CsvRecord record;
        for (std::size_t row = 2; table.next(record); ++row) generation.addRow(row, record);
        if (generation.summary().written != kRows) state.SkipWithError("rows not written");
    }
    state.counters["rows"] = kRows;
}

// The step-by-step composition with linear scans, on kStraightRows rows.
void straight(benchmark::State& state, bool flushedSave) {
    Workspace& w = workspace();
    for (auto _ : state) {
        state.PauseTiming();
        w.freshOut();
        state.ResumeTiming();
        for (std::size_t r = 0; r < kStraightRows; ++r) {
            const ordalis::CsvRecord& row = w.rows[r];
            const auto bytes = ordalis::reference::composeMacFile(w.document.cfgLines(), w.model, kDevice, 2, 1, row,
                                                                  w.headers, w.headers.size(), {});
            const fs::path target = w.out / (row[0] + ".cfg");
            const bool written =
                flushedSave ? ordalis::writeFileAtomically(target, *bytes)
                            : ordalis::writeDeviceFile(target, *bytes, false) == ordalis::DeviceFileWrite::Written;
            if (!written) state.SkipWithError("write failed");
        }
    }
    state.counters["rows"] = kStraightRows;
    state.counters["scale_to_5000"] = static_cast<double>(kRows) / kStraightRows;
}

// The two ways give the same bytes (checked once on a sample of rows).
void sameBytes(benchmark::State& state) {
    Workspace& w = workspace();
    ordalis::MacFileGenerator generator(w.document, w.model, kDevice, 2);
    std::size_t equal = 0;
    for (auto _ : state) {
        for (std::size_t r = 0; r < kRows; r += 97) {
            const auto fast = generator.compose(1, w.rows[r], w.headers, w.headers.size(), {});
            const auto plain = ordalis::reference::composeMacFile(w.document.cfgLines(), w.model, kDevice, 2, 1,
                                                                  w.rows[r], w.headers, w.headers.size(), {});
            if (!fast || fast != plain) state.SkipWithError("the two compositions differ");
            ++equal;
        }
    }
    state.counters["rows_compared"] = static_cast<double>(equal);
}

}    // namespace

BENCHMARK(sameBytes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(generator)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(straight, bulk_writer, false)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(straight, flushed_save, true)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
