/*
 * Starts a program with posix_spawnp and three pipes, feeds it the input and gathers both outputs
 * in one poll loop until both reach end of file, then waits for the exit status. On Windows it
 * does nothing and returns a status of -1.
 */
#include "support/runcommand.h"

#if defined(_WIN32)

namespace ordalis::test {

RunResult runCommand(std::vector<std::string>, std::string) { return {}; }

}    // namespace ordalis::test

#else

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

extern char** environ;

namespace ordalis::test {

namespace {

// The ends are close-on-exec so that the child keeps only the copies that dup2 places on 0, 1 and
// 2.
struct Pipe {
    int read = -1;
    int write = -1;
    bool open() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return false;
        read = ends[0];
        write = ends[1];
        return true;
    }
};

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}    // namespace

RunResult runCommand(std::vector<std::string> args, std::string stdinText) {
    RunResult result;
    if (args.empty()) return result;
    // With SIGPIPE ignored, writing to a child that closed its input fails with EPIPE instead.
    std::signal(SIGPIPE, SIG_IGN);    // a child that stops reading must not end the test

    Pipe in, out, err;
    if (!in.open() || !out.open() || !err.open()) return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.read, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write, 1);
    posix_spawn_file_actions_adddup2(&actions, err.write, 2);
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends so that end of file on the outputs comes once the child
    // and its heirs close them.
    closeFd(in.read);
    closeFd(out.write);
    closeFd(err.write);
    if (spawned != 0) {
        closeFd(in.write);
        closeFd(out.read);
        closeFd(err.read);
        return result;
    }

    // Empty input closes standard input at once, so the child sees end of file. Otherwise the
    // write end is non-blocking, so a full pipe cannot stall the loop while outputs wait to be
    // drained.
    std::size_t written = 0;
    if (stdinText.empty())
        closeFd(in.write);
    else
        ::fcntl(in.write, F_SETFL, O_NONBLOCK);
    char buffer[65536];
    while (out.read >= 0 || err.read >= 0) {
        // Closed descriptors are -1, which poll skips with revents 0.
        pollfd fds[3] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}, {in.write, POLLOUT, 0}};
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[2].revents != 0) {
            const ssize_t n = ::write(in.write, stdinText.data() + written, stdinText.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            // Any error other than EAGAIN, such as EPIPE, drops the rest of the input.
            if (n < 0 && errno != EAGAIN) written = stdinText.size();
            if (written == stdinText.size()) closeFd(in.write);
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].revents == 0) continue;
            int& fd = i == 0 ? out.read : err.read;
            // A read of 0 or a real error closes that stream, and the loop ends once both streams
            // are closed.
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0)
                (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR)
                closeFd(fd);
        }
    }
    closeFd(in.write);
    closeFd(out.read);
    closeFd(err.read);

    int status = 0;
    // The status is decoded as in a shell; for example, a child killed by signal 11 gives 139.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.status = 128 + WTERMSIG(status);
    return result;
}

}    // namespace ordalis::test

#endif
