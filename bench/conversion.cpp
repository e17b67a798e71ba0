// The Manual way of the conversion engine: 5 000 device files from a 250-line
// template, plain and enciphered, against the floor (the same bytes written by
// a bare open/write/close loop in this process) and against the shell loop an
// administrator would script instead (cp, and openssl per file). Peak memory
// at 1 000 and 10 000 devices shows that a run streams.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

#include "core/base/programfolder.h"
#include "core/batch/conversioncipher.h"
#include "core/batch/conversionengine.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kDevices = 5000;
constexpr std::size_t kShellDevices = 500;    // the shell loops are slow: a tenth, scaled
constexpr char kKey[] = "Abcdefgh12345678";

std::string templateText() {
    std::string text = "#!version:1.0.0.1\n";
    for (int i = 1; i < 250; ++i) {
        text += "section" + std::to_string(i % 12) + ".parameter_" + std::to_string(i) + ".value = setting " +
                std::to_string(i * 7) + "\n";
    }
    return text;
}

std::string macOf(std::size_t i) {
    char mac[16];
    std::snprintf(mac, sizeof mac, "00aa00%06zx", i);
    return mac;
}

struct Workspace {
    fs::path folder =
        fs::temp_directory_path() / ("ordalis-bench-conversion-" + std::to_string(std::random_device{}()));
    fs::path templatePath = folder / "template.cfg";
    fs::path out = folder / "out";
    std::string plain;     // one device file as the engine writes it
    std::string cipher;    // the same enciphered

    Workspace() {
        fs::create_directories(folder);
        ordalis::setProgramFolder(folder);
        std::ofstream(templatePath, std::ios::binary) << templateText();
        for (char c : templateText()) {
            if (c == '\n') plain += '\r';
            plain += c;
        }
        ordalis::ConversionCipher(kKey).encipher(plain, cipher);
        std::ofstream(folder / "padded.cfg", std::ios::binary)
            << plain + std::string((16 - plain.size() % 16) % 16, ' ');
        std::ofstream names(folder / "names.txt");
        for (std::size_t i = 0; i < kShellDevices; ++i) names << macOf(i) << '\n';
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

void runEngine(std::size_t devices, const char* key) {
    Workspace& w = workspace();
    ordalis::ConversionEngine engine;
    engine.SetMacRange(macOf(0), macOf(devices - 1));
    engine.SetCipherKey(key);
    if (engine.Run(ordalis::RunKind::MacGeneration, w.templatePath, {}, w.out, false) != 0) std::abort();
}

void engineRun(benchmark::State& state, const char* key) {
    Workspace& w = workspace();
    for (auto _ : state) {
        state.PauseTiming();
        w.freshOut();
        state.ResumeTiming();
        runEngine(kDevices, key);
    }
    state.counters["files"] = kDevices;
}

// The floor: the same bytes, one fopen/fwrite/fclose per file.
void floorLoop(benchmark::State& state, bool enciphered) {
    Workspace& w = workspace();
    const std::string& bytes = enciphered ? w.cipher : w.plain;
    std::vector<fs::path> targets;
    for (std::size_t i = 0; i < kDevices; ++i) targets.push_back(w.out / (macOf(i) + ".cfg"));
    for (auto _ : state) {
        state.PauseTiming();
        w.freshOut();
        state.ResumeTiming();
        for (const fs::path& target : targets) {
            std::FILE* file = std::fopen(target.string().c_str(), "wb");
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
    }
    state.counters["files"] = kDevices;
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
BENCHMARK_CAPTURE(engineRun, plain, "")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(floorLoop, plain, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(engineRun, enciphered, kKey)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(floorLoop, enciphered, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(shellLoop, cp, false)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(shellLoop, openssl, true)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
