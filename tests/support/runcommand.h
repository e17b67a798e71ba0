#pragma once

#include <string>
#include <vector>

namespace ordalis::test {

struct RunResult {
    int status = -1;    // exit status; 128 + signal number when a signal ended it; -1 when it did not start
    std::string out;    // standard output
    std::string err;    // standard error
};

// Runs args[0] (a path, or a name looked up on PATH) with the other arguments,
// feeds `stdinText` to its standard input and collects both outputs.
RunResult runCommand(std::vector<std::string> args, std::string stdinText = {});

}    // namespace ordalis::test
