#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace ordalis {

// Named values for the "{name}" marks of a text.
using TextFields = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// Puts the values into the "{name}" marks of a (translated) text: the Chinese
// texts order their parts differently from the English ones. The values
// themselves are not searched; a mark without a value stays as it is.
std::string fillFields(std::string_view text, TextFields fields);

}    // namespace ordalis
