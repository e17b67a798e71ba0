/*
 * Accepts exactly twelve hexadecimal characters in either letter case; any separator, space or
 * other length fails.
 */
#include "core/batch/macaddress.h"

namespace ordalis {

bool isMac(std::string_view text) {
    if (text.size() != 12) return false;
    for (char c : text) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) return false;
    }
    return true;
}

}    // namespace ordalis
