// File cipher throughput against raw EVP AES-128-ECB on the same bytes in memory.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/cipher/filecipher.h"

namespace {

namespace fs = std::filesystem;

// 64 << 20 is 67 108 864 bytes, a multiple of the 16-byte AES block, so rawEvp can run with
// padding off and still cover every byte in one update.
constexpr std::size_t kFileSize = std::size_t{64} << 20;
// Sixteen characters, the key length AES-128 takes; raw EVP and the file functions are given the
// same key.
constexpr const char* kKey = "Abcdefgh12345678";

std::vector<unsigned char> sampleBytes() {
    std::vector<unsigned char> bytes(kFileSize);
    // A linear congruential generator with a fixed seed makes the sample identical in every run;
    // only the top byte of each state is kept, since the low bits of such a generator repeat with
    // short periods.
    std::uint32_t state = 12345;
    for (auto& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<unsigned char>(state >> 24);
    }
    return bytes;
}

// A 64 MiB file in a folder of its own, removed at exit.
struct Workspace {
    // Members initialise in declaration order, so folder exists as a path before plain and
    // deciphered are built from it, and bytes is filled before the constructor body writes it.
    fs::path folder = fs::temp_directory_path() / ("ordalis-bench-cipher-" + std::to_string(std::random_device{}()));
    fs::path plain = folder / "sample.cfg";
    fs::path deciphered = folder / "deciphered.cfg";
    std::vector<unsigned char> bytes = sampleBytes();

    Workspace() {
        fs::create_directories(folder);
        std::ofstream(plain, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), kFileSize);
    }
    ~Workspace() {
        std::error_code error;
        fs::remove_all(folder, error);
    }
};

Workspace& workspace() {
    static Workspace instance;
    return instance;
}

void rawEvp(benchmark::State& state, int encipher) {
    // A copy that is transformed in place every iteration: each pass works on the previous pass's
    // output, which costs the same as fresh bytes.
    auto buffer = workspace().bytes;
    for (auto _ : state) {
        EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
        EVP_CipherInit_ex(context, EVP_aes_128_ecb(), nullptr, reinterpret_cast<const unsigned char*>(kKey), nullptr,
                          encipher);
        // With padding off no final block is produced, so EVP_CipherFinal_ex is not needed; the
        // buffer is a whole number of blocks.
        EVP_CIPHER_CTX_set_padding(context, 0);
        int written = 0;
        EVP_CipherUpdate(context, buffer.data(), &written, buffer.data(), static_cast<int>(buffer.size()));
        EVP_CIPHER_CTX_free(context);
        benchmark::DoNotOptimize(buffer.data());
    }
    // Gives each run its bytes_per_second counter, which RatioReporter reads; for example, 10
    // iterations count 640 MiB processed.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kFileSize));
}

void BM_RawEvpEncipher(benchmark::State& state) { rawEvp(state, 1); }
void BM_RawEvpDecipher(benchmark::State& state) { rawEvp(state, 0); }

// Enciphering the same file again and again: its size stays 64 MiB.
void BM_EncipherFileInPlace(benchmark::State& state) {
    for (auto _ : state) {
        if (!ordalis::EncipherFileInPlace(workspace().plain, kKey)) state.SkipWithError("EncipherFileInPlace failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kFileSize));
}

void BM_DecipherFile(benchmark::State& state) {
    for (auto _ : state) {
        // In the registration order below, BM_EncipherFileInPlace runs first and leaves plain
        // enciphered; DecipherFile reads whatever bytes plain holds at this point.
        if (!ordalis::DecipherFile(workspace().plain, workspace().deciphered, kKey)) {
            state.SkipWithError("DecipherFile failed");
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kFileSize));
}

// The floor any file transform has: copying the same file (no cipher at all).
void BM_CopyFile(benchmark::State& state) {
    for (auto _ : state) {
        std::error_code error;
        fs::copy_file(workspace().plain, workspace().deciphered, fs::copy_options::overwrite_existing, error);
        if (error) state.SkipWithError("copy failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kFileSize));
}

// Real time, since the file benchmarks wait on the disk and CPU time would leave that out; each
// raw EVP run is listed before its file counterpart.
BENCHMARK(BM_RawEvpEncipher)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncipherFileInPlace)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawEvpDecipher)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecipherFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The console report, followed by each file operation's throughput as a
// ratio of the raw EVP throughput measured in the same run (goal: at least
// 0.5) and of a plain file copy (the floor of any file transform).
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median counts, else the single run.
        for (const auto& run : runs) {
            // Only plain iteration runs and the median aggregate are taken; means, deviations and
            // failed runs are skipped.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if ((run.run_type != Run::RT_Iteration && !median) || run.error_occurred) continue;
            const auto found = run.counters.find("bytes_per_second");
            if (found == run.counters.end()) continue;
            const std::string& name = run.run_name.function_name;
            // Once a name has a median, later iteration runs no longer overwrite it; without
            // repetitions the single iteration run's figure stays.
            if (median || !medians_.count(name)) throughput_[name] = found->second.value;
            if (median) medians_.insert(name);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        printRatio("EncipherFileInPlace", "BM_EncipherFileInPlace", "BM_RawEvpEncipher", "raw EVP");
        printRatio("DecipherFile", "BM_DecipherFile", "BM_RawEvpDecipher", "raw EVP");
        printRatio("copy_file", "BM_CopyFile", "BM_RawEvpEncipher", "raw EVP");
        printRatio("EncipherFileInPlace", "BM_EncipherFileInPlace", "BM_CopyFile", "copy_file");
        printRatio("DecipherFile", "BM_DecipherFile", "BM_CopyFile", "copy_file");
    }

private:
    void printRatio(const char* label, const std::string& measured, const std::string& baseline,
                    const char* baselineLabel) {
        // Nothing is printed when either benchmark was filtered out or failed, or when the
        // baseline throughput is zero, which keeps the division defined.
        if (!throughput_.count(measured) || !throughput_.count(baseline) || throughput_[baseline] <= 0) return;
        auto& out = GetOutputStream();
        out.precision(2);
        out << std::fixed << label << ": " << throughput_[measured] / throughput_[baseline] << " x " << baselineLabel
            << " (" << throughput_[measured] / (1 << 20) << " vs " << throughput_[baseline] / (1 << 20) << " MiB/s)\n";
    }

    std::map<std::string, double> throughput_;
    std::set<std::string> medians_;
};

}    // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Built before any benchmark, so generating and writing the 64 MiB sample falls outside every
    // measurement.
    workspace();
    // Passed as the display reporter, so the ratios follow the console table once Finalize runs.
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
