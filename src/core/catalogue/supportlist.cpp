/*
 * Decides whether a support text excludes a phone type, by substring tests in order, stopping at
 * the first match.
 */
#include "core/catalogue/supportlist.h"

namespace ordalis {

bool isDeviceExcluded(std::string_view supportText, std::string_view phoneType, std::string_view seriesOfPhoneType) {
    if (phoneType.empty() || supportText.empty()) return false;
    // "All" inside any longer word also matches, excluding every non-empty phone type.
    if (supportText.find("All") != std::string_view::npos) return true;
    if (supportText.find(phoneType) != std::string_view::npos) return true;
    return !seriesOfPhoneType.empty() && supportText.find(seriesOfPhoneType) != std::string_view::npos;
}

}    // namespace ordalis
