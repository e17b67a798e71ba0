/*
 * Runs a helper program in a forked child whose standard output is a pipe the parent reads. start
 * builds all argument and environment strings before forking, so the child only rearranges
 * descriptors, resets signals, sets limits and execs. read polls the pipe against a deadline, and
 * wait closes it and reaps the exit status. stop, which start and the destructor call first, kills
 * and reaps, so one object holds at most one helper.
 */
#include "core/batch/helperprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

// Under AddressSanitizer the whole shadow memory counts as address space, so
// an address-space limit would stop every helper at once.
#if defined(__SANITIZE_ADDRESS__)
#define ORDALIS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORDALIS_ADDRESS_SANITIZER 1
#endif
#endif

namespace ordalis {

namespace {

// Leaves fd at -1, so wait, stop and the destructor can each close the same descriptor without
// closing it twice.
void closeQuietly(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

void setLimit(int resource, rlim_t value) {
    // Sets the soft and hard limits alike, so the helper cannot raise them again; a failed
    // setrlimit is ignored.
    const rlimit limit{value, value};
    ::setrlimit(resource, &limit);
}

// In the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void runChild(const char* program, char* const* argv, char* const* envp, int input, int output,
                           rlim_t addressSpace, rlim_t cpuSeconds) {
    // The /dev/null descriptor is opened read-write, so it serves as both standard input and
    // standard error.
    if (::dup2(input, STDIN_FILENO) < 0 || ::dup2(output, STDOUT_FILENO) < 0 || ::dup2(input, STDERR_FILENO) < 0) {
        ::_exit(127);
    }
    // Every other descriptor of the parent, whether or not it is marked close-on-exec.
    if (::close_range(3, ~0U, 0) != 0) {
        // When close_range fails, each descriptor number below 65536 is closed one by one.
        for (int fd = 3; fd < 65536; ++fd) ::close(fd);
    }
    // A blocked signal mask and an ignored SIGPIPE would both survive exec; reset here, a helper
    // writing to a pipe we closed is ended by SIGPIPE.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    setLimit(RLIMIT_CORE, 0);
    setLimit(RLIMIT_FSIZE, 0);
    setLimit(RLIMIT_CPU, cpuSeconds);
#if !defined(ORDALIS_ADDRESS_SANITIZER)
    setLimit(RLIMIT_AS, addressSpace);
#else
    (void)addressSpace;
#endif
    // An empty environment vector makes the child inherit ours, so start cannot hand it an empty
    // environment.
    if (envp != nullptr) {
        ::execve(program, argv, envp);
    } else {
        ::execv(program, argv);
    }
    ::_exit(127);
}

}    // namespace

HelperProcess::~HelperProcess() { stop(); }

bool HelperProcess::start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                          const HelperLimits& limits, const std::vector<std::string>& environment) {
    stop();
    // Everything the child needs is made before the fork.
    const std::string programPath = program.string();
    std::vector<std::string> words;
    words.push_back(programPath);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> entries = environment;
    std::vector<char*> envp;
    for (auto& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nothing < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return false;
    }
    // After the fork the parent drops its write end and /dev/null, so read returns 0 once the
    // helper closes its output.
    const pid_t pid = ::fork();
    if (pid == 0) {
        runChild(programPath.c_str(), argv.data(), environment.empty() ? nullptr : envp.data(), nothing, ends[1],
                 static_cast<rlim_t>(limits.addressSpaceBytes), static_cast<rlim_t>(limits.cpuSeconds));
    }
    ::close(ends[1]);
    closeQuietly(nothing);
    if (pid < 0) {
        ::close(ends[0]);
        return false;
    }
    pid_ = pid;
    output_ = ends[0];
    return true;
}

std::ptrdiff_t HelperProcess::read(char* buffer, std::size_t size, std::chrono::milliseconds timeout) {
    if (output_ < 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return -1;
        pollfd ready{output_, POLLIN, 0};
        // poll takes an int of milliseconds, so one wait is capped at 1000 seconds, and the loop
        // measures again what is left.
        const int polled = ::poll(&ready, 1, static_cast<int>(std::min<long long>(left.count(), 1000 * 1000)));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return -1;
        const ssize_t got = ::read(output_, buffer, size);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        return got;
    }
}

int HelperProcess::wait() {
    // Closed before waiting, so a helper blocked on a full pipe gets SIGPIPE instead of waiting
    // for us forever.
    closeQuietly(output_);
    if (pid_ <= 0) return -1;
    int status = 0;
    pid_t ended = -1;
    while ((ended = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {}
    pid_ = -1;
    return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void HelperProcess::stop() {
    closeQuietly(output_);
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {}
    }
    pid_ = -1;
}

}    // namespace ordalis
