// The progress bar of ordalis-cli: the Manual way (5 000 device files from a
// 250-line template) with standard error on a pseudo-terminal, so the bar is
// drawn, against the same run with standard error to a file, measured in turns
// in the same run. The terminal's side is read as a terminal emulator would.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "bulkrun.h"
#include "pairedrun.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kDevices = 5000;
constexpr int kRounds = 15;

struct Workspace : bench::ScratchFolder {
    fs::path templatePath = folder / "template.cfg";
    fs::path errors = folder / "stderr.txt";

    Workspace() : ScratchFolder("progress") { std::ofstream(templatePath, std::ios::binary) << bench::templateText(); }
};

Workspace& workspace() {
    static Workspace instance;
    return instance;
}

#if !defined(_WIN32)
std::vector<std::string> generateCommand() {
    const Workspace& w = workspace();
    char last[16];
    std::snprintf(last, sizeof last, "%06zx", kDevices - 1);
    return {ORDALIS_CLI_PATH, "generate",     "--template", w.templatePath.string(),
            "--out",          w.out.string(), "--range",    std::string("00aa00000000-00aa00") + last};
}

// Runs the command with standard error on `errorFile`; standard input and
// output on /dev/null. False when it did not end with status 0.
[[noreturn]] void execute(int errorFile) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(errorFile, 2);
    std::vector<std::string> args = generateCommand();
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

bool succeeded(pid_t child) {
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Standard error to a file.
void toFile(benchmark::State& state) {
    const int file = ::open(workspace().errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t child = ::fork();
    if (child == 0) execute(file);
    ::close(file);
    if (child < 0 || !succeeded(child)) state.SkipWithError("the run with standard error to a file failed");
}

// Standard error on a terminal; what the terminal receives is read and its
// redraws (carriage returns) counted.
void toTerminal(benchmark::State& state, std::size_t& redraws, std::string& last) {
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(master);
        execute(slave);
    }
    ::close(slave);
    std::string received;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(master, buffer, sizeof buffer);
        if (got <= 0) break;    // EIO once the child's side is closed
        received.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(master);
    if (child < 0 || !succeeded(child)) state.SkipWithError("the run on a terminal failed");
    redraws = 0;
    for (const char c : received) redraws += c == '\r' ? 1 : 0;
    const std::size_t cut = received.rfind('[');
    last = cut == std::string::npos ? received : received.substr(cut);
}
#endif

void terminalAgainstFile(benchmark::State& state) {
#if defined(_WIN32)
    state.SkipWithError("POSIX only");
#else
    Workspace& w = workspace();
    std::size_t redraws = 0;
    std::string last;
    bench::pairedRuns(
        state, kRounds, [&w] { w.freshOut(); }, [&state] { toFile(state); }, [&] { toTerminal(state, redraws, last); });
    const std::string total = std::to_string(kDevices) + "/" + std::to_string(kDevices);
    if (last.find(total) == std::string::npos) state.SkipWithError("the final state was not drawn");
    state.counters["redraws_last_run"] = static_cast<double>(redraws);
    state.counters["files"] = kDevices;
#endif
}

}    // namespace

BENCHMARK(terminalAgainstFile)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
