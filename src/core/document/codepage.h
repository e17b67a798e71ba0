#pragma once

#include <string>
#include <string_view>

namespace ordalis {

// Converts text between the Chinese ANSI code page (936, GBK) and UTF-8:
// to UTF-8 when `toUtf8`, else from UTF-8. Text in memory is UTF-8 and cfg
// files are UTF-8, so reading and writing them needs no conversion; this is for
// callers that meet GBK text. A byte sequence that is invalid in the source,
// or a character the target cannot hold, becomes "?". Empty when the
// converter is not available.
std::string convertCodePage(std::string_view text, bool toUtf8);

}    // namespace ordalis
