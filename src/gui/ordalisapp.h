#pragma once

#include <QString>
#include <memory>

#include "core/base/language.h"
#include "core/shell/resourceset.h"

namespace ordalis {

class COrdalisDlg;

// The application: reads the interface language from Language.ini
// (languageSettingsPath), sets up translate() for it, and creates and starts
// the main window in that language.
class COrdalisApp final {
public:
    COrdalisApp();
    ~COrdalisApp();

    Language language() const { return language_; }

    // Reads the language and creates the main window (not yet initialised).
    COrdalisDlg& createMainWindow();
    // createMainWindow(), the start-up of the main window, then shows it.
    COrdalisDlg& start(const StartupOptions& options = {});
    COrdalisDlg* mainWindow() const { return window_.get(); }

    // Renders the main window into a PNG file (used for screenshots); false
    // when the file cannot be written.
    bool grabMainWindow(const QString& pngPath) const;

private:
    Language language_ = Language::English;
    std::unique_ptr<COrdalisDlg> window_;
};

}    // namespace ordalis
