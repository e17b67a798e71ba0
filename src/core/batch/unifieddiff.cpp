#include "core/batch/unifieddiff.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <vector>

#include "core/batch/helperprocess.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;

// Where diffutils puts diff on Debian (and, through the merged /usr, at /bin too).
constexpr std::array<const char*, 2> kDiffPrograms = {"/usr/bin/diff", "/bin/diff"};

// Two device files of at most 64 MB each: well inside these.
constexpr HelperLimits kDiffLimits{std::size_t{4} << 30, 600};
constexpr std::chrono::seconds kDiffSilence{600};

const char* diffProgram() {
    for (const char* program : kDiffPrograms) {
        if (::access(program, X_OK) == 0) return program;
    }
    return nullptr;
}

}    // namespace

Result<std::string> unifiedDiff(const fs::path& oldPath, const fs::path& newPath, const std::string& oldLabel,
                                const std::string& newLabel) {
    const char* program = diffProgram();
    if (program == nullptr) return Failure{"the diff program (diffutils) is not installed"};

    HelperProcess diff;
    // "--" ends the options: a path that begins with "-" is still a path. The C
    // locale: diff's own remarks ("\ No newline at end of file") stay as every
    // reader expects them.
    if (!diff.start(program, {"-u", "--label", oldLabel, "--label", newLabel, "--", oldPath.string(), newPath.string()},
                    kDiffLimits, {"LC_ALL=C"})) {
        return Failure{"diff could not be started"};
    }
    std::string output;
    char buffer[1 << 14];
    for (;;) {
        const std::ptrdiff_t got = diff.read(buffer, sizeof buffer, kDiffSilence);
        if (got == 0) break;
        if (got < 0) return Failure{"diff did not end normally"};
        output.append(buffer, static_cast<std::size_t>(got));
    }
    // 0: the same, 1: different, anything else: trouble.
    const int status = diff.wait();
    if (status < 0 || status > 1) return Failure{"diff could not compare the files"};
    if (status == 0) output.clear();
    return output;
}

}    // namespace ordalis
