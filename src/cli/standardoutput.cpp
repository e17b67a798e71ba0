/*
 * Gives raw access to standard output for file bytes, flushing the C++ stream first so earlier
 * text lands before them.
 */
#include "cli/standardoutput.h"

#include <iostream>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace ordalis::cli {

std::FILE* binaryStandardOutput() {
    std::cout.flush();
#if defined(_WIN32)
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    return stdout;
}

bool writeToStandardOutput(std::string_view bytes) {
    std::FILE* out = binaryStandardOutput();
    // An empty write counts as done.
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fflush(out) == 0 && written;
}

}    // namespace ordalis::cli
