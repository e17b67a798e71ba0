#include "core/batch/unifieddiff.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace ordalis {
namespace {

namespace fs = std::filesystem;

// Where diffutils puts diff on Debian (and, through the merged /usr, at /bin too).
constexpr std::array<const char*, 2> kDiffPrograms = {"/usr/bin/diff", "/bin/diff"};

const char* diffProgram() {
    for (const char* program : kDiffPrograms) {
        if (::access(program, X_OK) == 0) return program;
    }
    return nullptr;
}

// Closes a descriptor once, however the function is left.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

class FileActions {
public:
    FileActions() { ready_ = ::posix_spawn_file_actions_init(&actions_) == 0; }
    ~FileActions() {
        if (ready_) ::posix_spawn_file_actions_destroy(&actions_);
    }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    bool ready() const { return ready_; }
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
    bool ready_ = false;
};

}    // namespace

Result<std::string> unifiedDiff(const fs::path& oldPath, const fs::path& newPath, const std::string& oldLabel,
                                const std::string& newLabel) {
    const char* program = diffProgram();
    if (program == nullptr) return Failure{"the diff program (diffutils) is not installed"};

    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return Failure{std::string("diff: ") + std::strerror(errno)};
    Descriptor readEnd(ends[0]);
    Descriptor writeEnd(ends[1]);

    FileActions actions;
    if (!actions.ready() || ::posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0) != 0 ||
        ::posix_spawn_file_actions_adddup2(actions.get(), writeEnd.get(), 1) != 0 ||
        ::posix_spawn_file_actions_addopen(actions.get(), 2, "/dev/null", O_WRONLY, 0) != 0) {
        return Failure{"diff could not be started"};
    }
    // "--" ends the options: a path that begins with "-" is still a path.
    std::vector<std::string> arguments{"diff",   "-u", "--label",        oldLabel,        "--label",
                                       newLabel, "--", oldPath.string(), newPath.string()};
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The C locale: diff's own remarks ("\ No newline at end of file") stay as every reader expects them.
    std::string locale = "LC_ALL=C";
    std::array<char*, 2> environment = {locale.data(), nullptr};

    pid_t child = -1;
    const int spawned = ::posix_spawn(&child, program, actions.get(), nullptr, argv.data(), environment.data());
    writeEnd.reset();
    if (spawned != 0) return Failure{std::string("diff could not be started: ") + std::strerror(spawned)};

    std::string output;
    char buffer[1 << 14];
    for (;;) {
        const ssize_t got = ::read(readEnd.get(), buffer, sizeof buffer);
        if (got > 0) {
            output.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    readEnd.reset();
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return Failure{"diff did not end normally"};
    }
    // 0: the same, 1: different, anything else: trouble.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return Failure{"diff could not compare the files"};
    if (WEXITSTATUS(status) == 0) output.clear();
    return output;
}

}    // namespace ordalis
