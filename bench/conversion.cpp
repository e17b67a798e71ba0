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

// 250 lines of about 26 bytes, as a provisioning template has them.
std::string templateText() {
    std::string text = "#!version:1.0.0.1\n";
    for (int i = 1; i < 250; ++i) {
        text += "account." + std::to_string(i % 6 + 1) + ".key_" + std::to_string(i) + " = val" +
                std::to_string(i * 37 % 1000) + "\n";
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

// The floor: the same bytes, one open/write/close per file, the name made per file.
void writeFloor(const std::string& bytes) {
#if !defined(_WIN32)
    const std::string folder = workspace().out.string();
    char path[4096];
    for (std::size_t i = 0; i < kDevices; ++i) {
        std::snprintf(path, sizeof path, "%s/00aa00%06zx.cfg", folder.c_str(), i);
        const int file = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file < 0 || ::write(file, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
        ::close(file);
    }
#else
    (void)bytes;
#endif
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
                std::ifstream in(w.out / (macOf(i) + ".cfg"), std::ios::binary);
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
