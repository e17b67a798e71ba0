// The progress bar of a bulk run: drawn on a terminal only, ending with the
// final state, and redrawn a few times a second rather than once per file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/runcommand.h"
#include "support/tempfolder.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace ordalis {
namespace {

namespace fs = std::filesystem;

#if !defined(_WIN32)
struct TerminalRun {
    int status = -1;
    std::string terminal;    // what standard error, a terminal, received
};

// Runs ordalis-cli with standard error on a pseudo-terminal, standard input
// and output on /dev/null.
TerminalRun runOnTerminal(std::vector<std::string> args) {
    TerminalRun run;
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return run;
    args.insert(args.begin(), ORDALIS_CLI_PATH);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(slave, 2);
        ::close(master);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(slave);
    char buffer[4096];
    for (ssize_t got; (got = ::read(master, buffer, sizeof buffer)) > 0;) {
        run.terminal.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(master);
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override { test::writeFile(work / "t.cfg", "#!version:1.0.0.1\naccount.1.label = x\n"); }
    std::vector<std::string> generate(const char* folder) const {
        return {"generate",
                "--template",
                (work / "t.cfg").string(),
                "--out",
                (work / folder).string(),
                "--range",
                "00aa00000001-00aa00000bb8"};
    }
    test::TempFolder work;
};

TEST_F(ProgressTest, TerminalShowsTheBarUpToTheLastFileWithoutARedrawPerFile) {
    const TerminalRun run = runOnTerminal(generate("out"));
    ASSERT_EQ(run.status, 0) << run.terminal;
    // The terminal turns the final line end into CR LF.
    EXPECT_TRUE(run.terminal.ends_with("\r[" + std::string(40, '#') + "] 3000/3000\r\n")) << run.terminal;
    // At most ten redraws a second: 1 500 redraws would take longer than the
    // test may run, so this never depends on how busy the machine is.
    const auto redraws = std::count(run.terminal.begin(), run.terminal.end(), '\r');
    EXPECT_LT(redraws, 1500) << "redrawn per file";
    EXPECT_EQ(std::distance(fs::directory_iterator(work / "out"), fs::directory_iterator()), 3000);
}

TEST_F(ProgressTest, NoBarWhenStandardErrorIsNoTerminal) {
    const auto result = test::runCommand([&] {
        auto args = generate("out");
        args.insert(args.begin(), ORDALIS_CLI_PATH);
        return args;
    }());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
}
#endif

}    // namespace
}    // namespace ordalis
