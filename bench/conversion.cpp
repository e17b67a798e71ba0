// The Manual way of the conversion engine: 5 000 device files from a
// 250-line, 6.5 KB template, plain and enciphered, as whole runs against the
// floor measured in turns in the same run (the same bytes written by a bare
// open/write/close per file), and against the shell loop an administrator
// would script instead (cp, and openssl per file). Peak memory at 1 000 and
// 10 000 devices shows that a run streams.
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
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "bulkrun.h"
#include "core/base/programpaths.h"
#include "core/batch/conversioncipher.h"
#include "core/batch/conversionengine.h"
#include "pairedrun.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kDevices = 5000;
constexpr std::size_t kShellDevices = 500;    // the shell loops are slow: a tenth, scaled
constexpr int kRounds = 15;
constexpr char kKey[] = "Abcdefgh12345678";

struct Workspace : bench::ScratchFolder {
    fs::path templatePath = folder / "template.cfg";
    std::string plain;     // one device file as the engine writes it
    std::string cipher;    // the same enciphered

    Workspace() : ScratchFolder("conversion") {
        ordalis::setProgramFolder(folder);
        std::ofstream(templatePath, std::ios::binary) << bench::templateText();
        for (char c : bench::templateText()) {
            if (c == '\n') plain += '\r';
            plain += c;
        }
        ordalis::ConversionCipher(kKey).encipher(plain, cipher);
        std::ofstream(folder / "padded.cfg", std::ios::binary)
            << plain + std::string((16 - plain.size() % 16) % 16, ' ');
        std::ofstream names(folder / "names.txt");
        for (std::size_t i = 0; i < kShellDevices; ++i) names << bench::macOf(i) << '\n';
    }
};

Workspace& workspace() {
    static Workspace instance;
    return instance;
}

void runEngine(std::size_t devices, const char* key) {
    Workspace& w = workspace();
    ordalis::ConversionEngine engine;
    engine.SetMacRange(bench::macOf(0), bench::macOf(devices - 1));
    engine.SetCipherKey(key);
    if (engine.Run(ordalis::RunKind::MacGeneration, w.templatePath, {}, w.out, false) != 0) std::abort();
}

// The floor: the same bytes in every file.
void writeFloor(const std::string& bytes) {
    bench::writeFloorFiles(workspace().out, kDevices, [&bytes](std::size_t) -> const std::string& { return bytes; });
}

// The engine's run and the floor in turns: the ratio is the figure.
void againstFloor(benchmark::State& state, const char* key) {
    Workspace& w = workspace();
    const std::string& bytes = *key ? w.cipher : w.plain;
    bench::pairedRuns(
        state, kRounds, [&w] { w.freshOut(); }, [&bytes] { writeFloor(bytes); }, [key] { runEngine(kDevices, key); });
    state.counters["files"] = kDevices;
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

// Every file of a run holds exactly the floor's bytes.
void sameBytes(benchmark::State& state) {
    Workspace& w = workspace();
    for (auto _ : state) {
        for (const char* key : {"", kKey}) {
            w.freshOut();
            runEngine(kDevices, key);
            const std::string& bytes = *key ? w.cipher : w.plain;
            for (std::size_t i = 0; i < kDevices; ++i) {
                std::ifstream in(w.out / (bench::macOf(i) + ".cfg"), std::ios::binary);
                if (std::string(std::istreambuf_iterator<char>(in), {}) != bytes) {
                    state.SkipWithError("a file differs from the floor's bytes");
                }
            }
        }
    }
}

// What a script does: one cp (or openssl enc on a space-padded copy) per MAC.
// Run on kShellDevices files; the time is scaled to kDevices.
void shellLoop(benchmark::State& state, bool enciphered) {
    Workspace& w = workspace();
    std::string hexKey;
    for (const char c : std::string(kKey)) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
        hexKey += digits;
    }
    const std::string body =
        enciphered ? "openssl enc -aes-128-ecb -nopad -K " + hexKey + " -in \"$d/padded.cfg\" -out \"$d/out/$m.cfg\""
                   : "cp \"$d/template.cfg\" \"$d/out/$m.cfg\"";
    const std::string command =
        "d='" + w.folder.string() + "'; while read m; do " + body + " || exit 1; done < \"$d/names.txt\"";
    for (auto _ : state) {
        state.PauseTiming();
        w.freshOut();
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) state.SkipWithError("shell loop failed");
    }
    state.counters["files"] = kShellDevices;
    state.counters["scale_to_5000"] = static_cast<double>(kDevices) / kShellDevices;
}

long peakKilobytes() {
#if defined(_WIN32)
    return 0;
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
#endif
}

// Peak resident memory after a run of 1 000 devices, then after 10 000: a
// streaming run does not raise it. Registered first, before anything else
// raises the high-water mark.
void peakMemory(benchmark::State& state) {
    Workspace& w = workspace();
    long after1000 = 0;
    long after10000 = 0;
    for (auto _ : state) {
        w.freshOut();
        runEngine(1000, kKey);
        after1000 = peakKilobytes();
        w.freshOut();
        runEngine(10000, kKey);
        after10000 = peakKilobytes();
    }
    state.counters["peak_kB_1000"] = static_cast<double>(after1000);
    state.counters["peak_kB_10000"] = static_cast<double>(after10000);
}

}    // namespace

BENCHMARK(peakMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(sameBytes)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(againstFloor, plain, "")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(againstFloor, keyed, kKey)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(shellLoop, cp, false)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(shellLoop, openssl, true)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
