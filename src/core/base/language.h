#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ordalis {

// The interface languages; the numbers are the values stored in Language.ini.
enum class Language { English = 9, Chinese = 4 };

// The language translate() answers in. Set once at start-up from
// Language.ini; English until then.
Language currentLanguage();
void setCurrentLanguage(Language language);

// Maps an English interface text to the current language: the first entry of
// the fixed table whose English text equals it byte for byte, else the entry
// of the program's supplement (see languagetable.h). A text without an entry
// (a model name, a number) comes back unchanged.
std::string translate(std::string_view english);

// Reads the language from `file` (4 bytes, little-endian 32-bit integer):
// 4 is Chinese; a missing or short file or any value but 4 and 9 is English.
// The program's file is languageSettingsPath() (programpaths.h).
Language readLanguageFile(const std::filesystem::path& file);

// Writes the language as its 4-byte value, creating or truncating the file.
bool writeLanguageFile(Language language, const std::filesystem::path& file);

// The other of the two languages (what the Language command switches to).
Language otherLanguage(Language language);

}    // namespace ordalis
