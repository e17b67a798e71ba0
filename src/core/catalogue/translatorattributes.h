#pragma once

#include <cstddef>
#include <iterator>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// Attribute reading shared by the catalogue readers (translator document, CSV
// column document, phone data files): a default applies only when the
// attribute is absent.
namespace ordalis::translatorxml {

// Object elements nest at most this deep; a deeper document is refused rather
// than walked (the readers and the models recurse once per level).
inline constexpr int kMaxObjectDepth = 64;

// The value saturated to the int range.
int saturatedInt(long value);

// The decimal number at the start of the text, read the way strtol reads it
// (leading white space and a sign allowed, reading stops at the first other
// character; no digits give 0), saturated to the int range.
int decimalInteger(const char* text);

// The attribute's text as it stands, or `fallback` when the element has no such attribute.
std::string attributeText(const pugi::xml_node& node, const char* name, std::string_view fallback = {});

// The attribute read as a decimal integer the way strtol reads it (leading
// white space and a sign allowed, reading stops at the first other character;
// empty or not a number gives 0), saturated to the int range. `fallback` when absent.
int attributeInteger(const pugi::xml_node& node, const char* name, int fallback);

// Folds top-level objects of equal name into the first of them, in document
// order: the later one's items and sub-objects are appended to the first one's
// lists, its range and no_sup_devs are dropped. Sub-objects are never merged.
template <typename Object>
std::vector<Object> mergeEqualObjects(std::vector<Object> read) {
    std::vector<Object> merged;
    merged.reserve(read.size());
    std::unordered_map<std::string, std::size_t> positionByName;
    for (Object& object : read) {
        const auto [found, isNew] = positionByName.try_emplace(object.name, merged.size());
        if (isNew) {
            merged.push_back(std::move(object));
            continue;
        }
        Object& first = merged[found->second];
        first.items.insert(first.items.end(), std::make_move_iterator(object.items.begin()),
                           std::make_move_iterator(object.items.end()));
        first.subObjects.insert(first.subObjects.end(), std::make_move_iterator(object.subObjects.begin()),
                                std::make_move_iterator(object.subObjects.end()));
    }
    return merged;
}

}    // namespace ordalis::translatorxml
