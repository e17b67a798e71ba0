#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ordalis {

// Support lists ("no_sup_devs", "dev_no_support"): free text naming the phone
// types and series that do not support a thing, searched only for substrings.
//
// True when the text excludes the phone type: the text is not empty and it
// contains "All", or the phone type, or the phone type's series (when that
// series is not empty). All tests are case-sensitive substring searches.
// An empty phone type is never excluded; callers with a different rule for
// that case check it first.
bool isDeviceExcluded(std::string_view supportText, std::string_view phoneType, std::string_view seriesOfPhoneType);

// The name of the first series (in list order) whose member text contains the
// phone type as a substring, or "". `Series` has the texts `name` and `members`.
template <typename Series>
std::string firstSeriesContaining(const std::vector<Series>& series, std::string_view phoneType) {
    for (const Series& entry : series) {
        if (std::string_view(entry.members).find(phoneType) != std::string_view::npos) return entry.name;
    }
    return {};
}

}    // namespace ordalis
