#include "core/shell/language.h"

#include <atomic>

namespace ordalis {

namespace {
std::atomic<Language> runLanguage{Language::English};
}

Language currentLanguage() { return runLanguage.load(); }

void setCurrentLanguage(Language language) { runLanguage.store(language); }

std::string translate(std::string_view english) {
    // The table of English and Chinese texts is still to come: every text stays as it is.
    return std::string(english);
}

}    // namespace ordalis
