#pragma once

#include "core/base/language.h"

namespace ordalis {

// Loads Qt's own translations (the texts inside standard dialogs: "Look in",
// "File name", "Open", "Cancel"...) for the interface language and installs
// them on the application; English needs none. False when the language needs
// them and they are not installed (the dialogs then stay in English).
bool installQtTranslations(Language language);

}    // namespace ordalis
