// The CSV page's Generate (and csv-generate): 5 000 table rows of 24 columns
// against a 1 000-line document, read from the table file and written as
// 5 000 per-MAC files. As a whole run against the floor measured in turns in
// the same run (the same bytes written file by file with open/write/close),
// and against the same files composed step by step with linear scans (a
// sample of rows, scaled), written once with the same bulk writer and once
// with the atomic, flushed save that File > Save uses.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "../tests/core/document/macfilereference.h"
#include "bulkrun.h"
#include "core/base/atomicfile.h"
#include "core/batch/csvgeneration.h"
#include "core/batch/csvtable.h"
#include "core/catalogue/csvcolumnconfig.h"
#include "core/document/configdocument.h"
#include "core/document/macfile.h"
#include "core/document/macfileoutput.h"
#include "pairedrun.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kRows = 5000;
constexpr std::size_t kDocumentLines = 1000;
constexpr std::size_t kStraightRows = 100;    // the linear scans are slow: a fiftieth, scaled
constexpr int kRounds = 11;
constexpr char kDevice[] = "NV-X10";

// The account index column and 22 value columns: with the MAC, 24 columns.
constexpr const char* kItems[] = {"label",
                                  "display_name",
                                  "user_name",
                                  "auth_name",
                                  "password",
                                  "sip_server.1.address",
                                  "sip_server.1.port",
                                  "sip_server.1.expires",
                                  "sip_server.2.address",
                                  "sip_server.2.port",
                                  "sip_server.2.expires",
                                  "outbound_proxy_enable",
                                  "outbound_host",
                                  "outbound_port",
                                  "transport",
                                  "dtmf.type",
                                  "codec.1.enable",
                                  "codec.2.enable",
                                  "voice_mail",
                                  "subscribe_mwi",
                                  "auto_answer",
                                  "ringtone"};

std::string modelText() {
    std::string text = "<?xml version=\"1.0\"?>\n<CSVconfig>\n\t<object name=\"account\" range=\"1-2\">\n";
    for (const char* item : kItems) text += std::string("\t\t<item name=\"") + item + "\"/>\n";
    return text + "\t</object>\n</CSVconfig>\n";
}

struct Workspace : bench::ScratchFolder {
    fs::path table = folder / "table.csv";
    ordalis::CsvColumnConfig model;
    ordalis::ConfigDocument document;
    std::vector<std::string> titles;
    std::vector<std::string> headers{"Mac"};
    std::vector<ordalis::CsvRecord> rows;
    std::vector<std::string> files;    // the bytes of each row's file, for the floor

    Workspace() : ScratchFolder("csvgenerate") {
        std::ofstream(folder / "CSVcfg.xml") << modelText();
        model.LoadCsvConfig(folder / "CSVcfg.xml");
        model.CollectColumns(kDevice, titles);
        headers.insert(headers.end(), titles.begin(), titles.end());

        // A document of the size a fully configured phone reaches: account
        // lines the rows override, and many other sections.
        std::vector<std::string> lines;
        for (int a = 1; a <= 2; ++a) {
            for (const char* item : kItems) lines.push_back("account." + std::to_string(a) + "." + item + " = default");
        }
        for (std::size_t i = lines.size(); i < kDocumentLines; ++i) {
            lines.push_back("section" + std::to_string(i % 40) + ".parameter_" + std::to_string(i) + " = value " +
                            std::to_string(i));
        }
        document.load(lines);

        std::vector<ordalis::CsvRecord> records{headers};
        for (std::size_t r = 0; r < kRows; ++r) {
            const std::string mac = bench::macOf(r);
            const std::string n = std::to_string(2000 + r);
            ordalis::CsvRecord record{mac, "1", "Desk " + n, "Smith, " + n, n, n, "pw" + n};
            while (record.size() < headers.size()) record.push_back("v" + std::to_string(record.size()));
            records.push_back(std::move(record));
        }
        ordalis::writeCsvTable(table, records);
        rows.assign(records.begin() + 1, records.end());

        // The floor writes what a run writes.
        freshOut();
        generate();
        for (const auto& row : rows) {
            std::ifstream in(out / (row[0] + ".cfg"), std::ios::binary);
            files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    // What csv-generate does: the table read record by record, one file per row.
    bool generate() {
        ordalis::CsvTableReader reader;
        if (reader.open(table, titles) != ordalis::CsvTableStatus::Loaded) return false;
        ordalis::CsvTableGeneration generation(document, model, kDevice, 2, titles, out);
        ordalis::CsvRecord record;
        for (std::size_t row = 2; reader.next(record); ++row) generation.addRow(row, record);
        return generation.summary().written == kRows;
    }
    // The floor: the same bytes, one open/write/close per file.
    void writeFloor() const {
        bench::writeFloorFiles(out, kRows, [this](std::size_t r) -> const std::string& { return files[r]; });
    }
};

Workspace& workspace() {
    static Workspace instance;
    return instance;
}

// The generator's whole run and the floor in turns: the ratio is the figure.
void againstFloor(benchmark::State& state) {
    Workspace& w = workspace();
    bool written = true;
    bench::pairedRuns(
        state, kRounds, [&w] { w.freshOut(); }, [&w] { w.writeFloor(); }, [&] { written = w.generate() && written; });
    if (!written) state.SkipWithError("rows not written");
    state.counters["rows"] = kRows;
    state.counters["columns"] = static_cast<double>(w.headers.size());
    state.counters["file_bytes"] = static_cast<double>(w.files.front().size());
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
            if (!fast || fast != plain || *fast != w.files[r]) state.SkipWithError("the compositions differ");
            ++equal;
        }
    }
    state.counters["rows_compared"] = static_cast<double>(equal);
}

}    // namespace

BENCHMARK(sameBytes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(againstFloor)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(straight, bulk_writer, false)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(straight, flushed_save, true)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
