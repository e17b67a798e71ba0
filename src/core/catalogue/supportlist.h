#pragma once

#include <string_view>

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

}    // namespace ordalis
