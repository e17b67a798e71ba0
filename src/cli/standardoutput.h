#pragma once

#include <cstdio>
#include <string_view>

namespace ordalis::cli {

// "-" as the output of a command that writes one file: standard output.
inline bool isStandardOutput(std::string_view output) { return output == "-"; }

// Standard output for bytes that must arrive exactly as a file would hold
// them (no CR LF on Windows); C++ stream output is flushed first.
std::FILE* binaryStandardOutput();

// Writes `bytes` to standard output as they are and flushes; false when that fails.
bool writeToStandardOutput(std::string_view bytes);

}    // namespace ordalis::cli
