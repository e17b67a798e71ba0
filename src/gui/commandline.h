#pragma once

#include <optional>
#include <ostream>

namespace ordalis {

// The desktop program's own options, read before the application object
// exists (so --version and --help need no display): --home DIR (or
// --home=DIR) makes DIR the portable program folder; --version prints the
// version, the layout and its folders; --help the usage. Anything else is
// left to Qt. Returns the exit status when the program is to end at once.
std::optional<int> applyCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}    // namespace ordalis
