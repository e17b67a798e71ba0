// Memory of an Import File device list: the peak resident size of a process
// that imports a 1 000 000-row list, with the rows kept (the conversion page)
// and streamed (ordalis-cli, which reads them again while writing), against
// the same process importing 1 000 rows; the same for an .xlsx workbook whose
// every row has a shared text of its own (the reader's shared-text table is
// then as long as the sheet); and the time and peak of refusing the
// shared-string amplification workbook (3 KB that expand to 6 GB).
// Each import runs in a child process of its own, so every peak is its own.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bulkrun.h"
#include "core/batch/conversionengine.h"

namespace {

namespace fs = std::filesystem;

fs::path listOf(std::size_t rows) {
    // Removed at exit (the measured children leave with _exit, which keeps it).
    static const bench::ScratchFolder scratch("import");
    const fs::path path = scratch.folder / ("devices-" + std::to_string(rows) + ".csv");
    if (fs::exists(path)) return path;
    std::ofstream out(path, std::ios::binary);
    out << "MAC,account,label,user_name,password\r\n";
    char line[128];
    for (std::size_t i = 0; i < rows; ++i) {
        std::snprintf(line, sizeof line, "00aa%08zx,%zu,Desk %zu,%zu,pw%06zx\r\n", i, i % 3 + 1, i, 2000 + i, i * 7);
        out << line;
    }
    return path;
}

// A workbook of `rows` devices: MAC inline, account a number, label a shared text of its own.
fs::path workbookOf(std::size_t rows) {
    const fs::path csv = listOf(rows);
    const fs::path path = fs::path(csv).replace_extension(".xlsx");
    if (fs::exists(path)) return path;
    const fs::path script = fs::path(csv).replace_extension(".py");
    std::ofstream(script) << R"(import sys, zipfile
rows, path = int(sys.argv[1]), sys.argv[2]
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("[Content_Types].xml", "<Types/>")
    z.writestr("xl/workbook.xml", '<workbook><sheets><sheet name="S" sheetId="1" r:id="rId1" '
               'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"/></sheets></workbook>')
    z.writestr("xl/_rels/workbook.xml.rels",
               '<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml" '
               'Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"/>'
               '</Relationships>')
    texts = ["MAC", "account", "label"] + ["Desk %d" % i for i in range(rows)]
    z.writestr("xl/sharedStrings.xml", "<sst>" + "".join("<si><t>%s</t></si>" % t for t in texts) + "</sst>")
    body = ['<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c></row>']
    for i in range(rows):
        r = i + 2
        body.append('<row r="%d"><c r="A%d" t="inlineStr"><is><t>00aa%08x</t></is></c><c r="B%d"><v>%d</v></c>'
                    '<c r="C%d" t="s"><v>%d</v></c></row>' % (r, r, i, r, i % 3 + 1, r, i + 3))
    z.writestr("xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + "".join(body) + "</sheetData></worksheet>")
)";
    const std::string command =
        "/usr/bin/python3 '" + script.string() + "' " + std::to_string(rows) + " '" + path.string() + "'";
    if (std::system(command.c_str()) != 0) return {};
    return path;
}

// Peak resident kilobytes of a child that imports `path`; the import's status in `status`.
long importPeak(const fs::path& path, ordalis::ImportRows rows, int& status) {
    const pid_t child = ::fork();
    if (child == 0) {
        ordalis::ConversionEngine engine;
        const auto imported = engine.importMacFile(path, rows);
        ::_exit(imported && *imported == ordalis::MacFileVerdict::Read ? 0 : 1);
    }
    int waited = 0;
    rusage usage{};
    ::wait4(child, &waited, 0, &usage);
    status = WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
    return usage.ru_maxrss;
}

void importMemory(benchmark::State& state, ordalis::ImportRows rows) {
    const fs::path small = listOf(1000);
    const fs::path large = listOf(1000000);
    long smallPeak = 0, largePeak = 0;
    for (auto _ : state) {
        int status = 0;
        smallPeak = importPeak(small, rows, status);
        largePeak = importPeak(large, rows, status);
        if (status != 0) state.SkipWithError("import failed");
    }
    state.counters["peak_kB_1000_rows"] = static_cast<double>(smallPeak);
    state.counters["peak_kB_1000000_rows"] = static_cast<double>(largePeak);
}

void xlsxImportMemory(benchmark::State& state) {
    const fs::path small = workbookOf(1000);
    const fs::path large = workbookOf(1000000);
    if (small.empty() || large.empty()) {
        state.SkipWithError("python3 could not write the workbooks");
        return;
    }
    long smallPeak = 0, largePeak = 0;
    for (auto _ : state) {
        int status = 0;
        smallPeak = importPeak(small, ordalis::ImportRows::Streamed, status);
        largePeak = importPeak(large, ordalis::ImportRows::Streamed, status);
        if (status != 0) state.SkipWithError("import failed");
    }
    state.counters["peak_kB_1000_rows"] = static_cast<double>(smallPeak);
    state.counters["peak_kB_1000000_rows"] = static_cast<double>(largePeak);
}

void amplificationRefused(benchmark::State& state) {
    const fs::path book =
        fs::path(ORDALIS_SOURCE_DIR) / "tests/fixtures/hostile/OOM-sharedstring-amplification-row.xlsx";
    long peak = 0;
    for (auto _ : state) {
        int status = 0;
        peak = importPeak(book, ordalis::ImportRows::Streamed, status);
        if (status != 1) state.SkipWithError("the workbook was not refused");
    }
    state.counters["peak_kB"] = static_cast<double>(peak);
}

}    // namespace

BENCHMARK_CAPTURE(importMemory, kept, ordalis::ImportRows::Kept)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(importMemory, streamed, ordalis::ImportRows::Streamed)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(xlsxImportMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(amplificationRefused)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
