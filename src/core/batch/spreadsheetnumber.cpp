#include "core/batch/spreadsheetnumber.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace ordalis {

std::string formatSpreadsheetNumber(double value) {
    // Whole numbers up to 15 digits (the precision a spreadsheet shows) print
    // as integers, never in exponent form: phone numbers, account numbers.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
        const long long whole = static_cast<long long>(value);
        return std::to_string(whole);
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec != std::errc()) return {};
    return std::string(buffer, result.ptr);
}

std::string normaliseSpreadsheetNumber(std::string_view stored) {
    double value = 0;
    const char* end = stored.data() + stored.size();
    const auto result = std::from_chars(stored.data(), end, value);
    if (stored.empty() || result.ec != std::errc() || result.ptr != end) return std::string(stored);
    return formatSpreadsheetNumber(value);
}

}    // namespace ordalis
