#pragma once

#include <string>
#include <string_view>

namespace ordalis {

// The interface languages; the numbers are the values stored in Language.ini.
enum class Language { English = 9, Chinese = 4 };

// The language of this run. Fixed at start-up; English until set.
Language currentLanguage();
void setCurrentLanguage(Language language);

// Maps an English interface text to the current language; a text without an
// entry in the table comes back unchanged.
std::string translate(std::string_view english);

}    // namespace ordalis
