#pragma once

#include <sys/types.h>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace ordalis {

// What a helper process may use before the system stops it.
struct HelperLimits {
    std::size_t addressSpaceBytes = std::size_t{1} << 30;
    unsigned cpuSeconds = 120;
};

// A helper program run to read untrusted input on the program's behalf, so
// that a crash, a runaway allocation or an endless loop in a library it uses
// costs only the helper. Its standard output is a pipe to us; standard input
// and error are /dev/null; no other descriptor of the calling process reaches
// it. It runs with an address-space and CPU-time limit, writes no files and
// leaves no core dump. The helper is killed and reaped when the object goes.
class HelperProcess final {
public:
    HelperProcess() = default;
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // Starts `program` with `arguments`, in `environment` ("NAME=value"
    // entries) when one is given, else in ours. False when it could not be started.
    bool start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const HelperLimits& limits, const std::vector<std::string>& environment = {});

    // Reads what the helper wrote, waiting at most `timeout` for it: the
    // number of bytes, 0 when the helper closed its output, -1 on a time-out
    // or an error.
    std::ptrdiff_t read(char* buffer, std::size_t size, std::chrono::milliseconds timeout);

    // Waits for the helper to end on its own: its exit status, or -1 when a
    // signal (a limit included) ended it.
    int wait();

    // Kills the helper (if it still runs) and waits for it.
    void stop();

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

}    // namespace ordalis
