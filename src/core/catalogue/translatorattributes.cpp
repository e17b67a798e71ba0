/*
 * Reads pugixml attributes as text or as decimal integers clamped to int, falling back to the
 * default only when the attribute is absent.
 */
#include "core/catalogue/translatorattributes.h"

#include <climits>
#include <cstdlib>

namespace ordalis::translatorxml {

int saturatedInt(long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Example: "99999999999" overflows int. strtol returns that value or LONG_MAX, depending on the
// width of long, and saturatedInt turns both into INT_MAX.
int decimalInteger(const char* text) { return saturatedInt(std::strtol(text, nullptr, 10)); }

std::string attributeText(const pugi::xml_node& node, const char* name, std::string_view fallback) {
    const pugi::xml_attribute attribute = node.attribute(name);
    // A present but empty attribute gives "", not the fallback.
    return attribute ? std::string(attribute.value()) : std::string(fallback);
}

int attributeInteger(const pugi::xml_node& node, const char* name, int fallback) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return fallback;
    // pugixml's own as_int also accepts hexadecimal "0x.."; the documents are decimal only.
    return decimalInteger(attribute.value());
}

}    // namespace ordalis::translatorxml
