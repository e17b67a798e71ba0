/*
 * Starts the program: takes the interface language from the settings file, then creates,
 * initialises and shows the main window, which it owns.
 */
#include "gui/ordalisapp.h"

#include <QPixmap>

#include "core/base/programpaths.h"
#include "gui/ordalisdlg.h"
#include "gui/qttranslations.h"

namespace ordalis {

COrdalisApp::COrdalisApp() = default;
COrdalisApp::~COrdalisApp() = default;

COrdalisDlg& COrdalisApp::createMainWindow() {
    language_ = readLanguageFile(languageSettingsPath());
    // Set before the window exists, so texts built in its constructor are translated.
    setCurrentLanguage(language_);
    installQtTranslations(language_);
    window_ = std::make_unique<COrdalisDlg>(language_);
    return *window_;
}

COrdalisDlg& COrdalisApp::start(const StartupOptions& options) {
    COrdalisDlg& window = createMainWindow();
    window.initialise(options);
    window.show();
    return window;
}

bool COrdalisApp::grabMainWindow(const QString& pngPath) const {
    if (!window_) return false;
    return window_->grab().save(pngPath, "PNG");
}

}    // namespace ordalis
