// The caller's side of the .xls reader helper: whatever the helper sends.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/batch/xlsrowstream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    ordalis::XlsRowStreamReader reader(
        [&](char* buffer, std::size_t wanted) {
            const std::size_t n = std::min(wanted, size - at);
            if (n > 0) std::memcpy(buffer, data + at, n);
            at += n;
            return static_cast<std::ptrdiff_t>(n);
        },
        ordalis::SpreadsheetLimits{});
    // Rows are read only after start accepts the opening data.
    if (!reader.start()) return 0;
    std::vector<std::string> cells;
    while (reader.next(cells)) {}
    return 0;
}
