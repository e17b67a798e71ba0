#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QIcon>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>

#include <iostream>
#include <optional>

#include "core/catalogue/phonedatacatalog.h"
#include "gui/commandline.h"
#include "gui/csvcfgdlg.h"
#include "gui/keydialoglauncher.h"
#include "gui/mybutton.h"
#include "gui/ordalisapp.h"
#include "gui/ordalisdlg.h"
#include "gui/phonecfgdlg.h"
#include "gui/previewchecker.h"

namespace {

// ORDALIS_SCREENSHOT_HOVER=<n>: the n-th hot spot of the phone page (from 0) shows its hover look.
void hoverHotSpot(ordalis::COrdalisDlg& window) {
    bool ok = false;
    const int index = qEnvironmentVariableIntValue("ORDALIS_SCREENSHOT_HOVER", &ok);
    const auto& spots = window.phonePage()->hotSpots();
    if (!ok || index < 0 || index >= static_cast<int>(spots.size())) return;
    const QPointF centre = spots[static_cast<std::size_t>(index)].button->rect().center();
    QEnterEvent enter(centre, centre, centre);
    QApplication::sendEvent(spots[static_cast<std::size_t>(index)].button, &enter);
}

// Runs the menu command whose action has `actionName` as object name and draws
// the modal dialog it opens into `pngPath` instead of the main window.
bool grabCommandDialog(ordalis::COrdalisDlg& window, const QString& actionName, const QString& pngPath) {
    auto* action = window.findChild<QAction*>(actionName);
    if (!action) return false;
    bool saved = false;
    QTimer::singleShot(0, &window, [&saved, &pngPath] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            // The layout settles in posted events (buttons shown as the dialog opened).
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            saved = dialog->grab().save(pngPath, "PNG");
            dialog->close();
        }
    });
    action->trigger();
    return saved;
}

// ORDALIS_SCREENSHOT_MODEL=<device>: select that model first.
void selectScreenshotModel(ordalis::COrdalisDlg& window) {
    const QString model = qEnvironmentVariable("ORDALIS_SCREENSHOT_MODEL");
    auto* models = window.findChild<QComboBox*>(QStringLiteral("modelComboBox"));
    if (model.isEmpty() || !models || models->findText(model) < 0) return;
    models->setCurrentIndex(models->findText(model));
    emit models->activated(models->currentIndex());
}

// ORDALIS_SCREENSHOT_KEY_DIALOG=line|memory|programmable|expansion: draw that key
// dialog instead of the main window (line keys as from the second hot spot,
// programmable keys as from the first).
bool grabKeyDialog(ordalis::COrdalisDlg& window, const QString& kind, const QString& pngPath) {
    using Dialog = ordalis::KeyDialogLauncher::Dialog;
    ordalis::HotSpotClick click;
    click.kind = ordalis::HotSpotClick::Kind::ProgrammableKey;
    std::unique_ptr<ordalis::CKeyCfgDlgBase> dialog;
    if (kind == QLatin1String("line")) {
        ordalis::HotSpotClick second;
        second.keyPosition = 1;
        dialog = window.keyDialogs().create(Dialog::LineKey, &second);
    }
    if (kind == QLatin1String("memory")) dialog = window.keyDialogs().create(Dialog::MemoryKey);
    if (kind == QLatin1String("expansion")) dialog = window.keyDialogs().create(Dialog::ExpansionKey);
    if (kind == QLatin1String("programmable")) {
        const ordalis::PhoneDataCatalog& catalog = ordalis::PhoneDataCatalog::Instance();
        const std::string device = window.currentDevice();
        if (const ordalis::DeviceLayout* layout = catalog.findLayout(device); layout && !layout->programKeys.empty()) {
            click.defaultTypePosition =
                catalog.keyTypeIndex(layout->programKeys.front().defaultType, device, ordalis::kProgramKeyKind);
        }
        dialog = window.keyDialogs().create(Dialog::ProgrammableKey, &click);
    }
    if (!dialog) return false;
    dialog->show();
    return dialog->grab().save(pngPath, "PNG");
}

// ORDALIS_SCREENSHOT_INPUT: lines "<objectName>=<value>" applied in order, as a
// user would: a line edit or text box gets the text (\n for a line break), a
// button is clicked, a drop-down list picks the entry of that number.
void fillForScreenshot(QWidget* window, const QString& input) {
    for (const QString& line : input.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) continue;
        const QString name = line.left(equals);
        QString value = line.mid(equals + 1);
        value.replace(QLatin1String("\\n"), QLatin1String("\n"));
        QWidget* widget = window->findChild<QWidget*>(name);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            edit->setText(value);
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
            text->setPlainText(value);
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->click();
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            combo->setCurrentIndex(value.toInt());
            emit combo->activated(value.toInt());
        }
    }
}

}    // namespace

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = ordalis::applyCommandLine(argc, argv, std::cout, std::cerr)) return *status;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ordalis"));
    // The installed desktop entry and icon (share/applications, share/icons/hicolor):
    // desktops match the window to the entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.ordalis.Ordalis"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.ordalis.Ordalis")));

    ordalis::COrdalisApp app;
    app.start();

    // ORDALIS_SCREENSHOT=<file.png>: draw the started window into the file and
    // quit (for the documentation's screenshots); ORDALIS_SCREENSHOT_CFG=<file>
    // opens a cfg file first, so the preview has lines to show;
    // ORDALIS_SCREENSHOT_CSV=<file> loads a table into the CSV page,
    // ORDALIS_SCREENSHOT_TAB=<n> shows tab n; ORDALIS_SCREENSHOT_INPUT fills fields;
    // ORDALIS_SCREENSHOT_ACTION=<action object name> draws the dialog that menu
    // command opens instead.
    const QString screenshot = qEnvironmentVariable("ORDALIS_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        const QString sample = qEnvironmentVariable("ORDALIS_SCREENSHOT_CFG");
        selectScreenshotModel(*app.mainWindow());    // first: an empty document switches without a question
        if (!sample.isEmpty()) app.mainWindow()->fileCommands().openPath(sample.toStdString());
        const QString table = qEnvironmentVariable("ORDALIS_SCREENSHOT_CSV");
        if (!table.isEmpty()) app.mainWindow()->findChild<ordalis::CCsvCfgDlg*>()->loadCsvPath(table);
        if (qEnvironmentVariableIsSet("ORDALIS_SCREENSHOT_TAB")) {
            app.mainWindow()->findChild<QTabWidget*>()->setCurrentIndex(
                qEnvironmentVariableIntValue("ORDALIS_SCREENSHOT_TAB"));
        }
        const QString keyDialog = qEnvironmentVariable("ORDALIS_SCREENSHOT_KEY_DIALOG");
        if (!keyDialog.isEmpty()) {
            QTimer::singleShot(0, &application, [&app, &screenshot, keyDialog] {
                QApplication::exit(grabKeyDialog(*app.mainWindow(), keyDialog, screenshot) ? 0 : 1);
            });
            return QApplication::exec();
        }
        // ORDALIS_SCREENSHOT_ADVANCED=<object>: the Advanced tab (ORDALIS_SCREENSHOT_TAB=1) shows that object.
        const QString advanced = qEnvironmentVariable("ORDALIS_SCREENSHOT_ADVANCED");
        if (!advanced.isEmpty()) {
            QComboBox* objects = app.mainWindow()->objectCombo();
            const int entry = objects->findText(advanced);
            objects->setCurrentIndex(entry);
            emit objects->activated(entry);
        }
        fillForScreenshot(app.mainWindow(), qEnvironmentVariable("ORDALIS_SCREENSHOT_INPUT"));
        // At the size the window opens with on a desktop, whatever the platform's screen.
        app.mainWindow()->resize(ordalis::COrdalisDlg::preferredSize());
        const QString actionName = qEnvironmentVariable("ORDALIS_SCREENSHOT_ACTION");
        QTimer::singleShot(0, &application, [&app, &screenshot, actionName] {
            // After the layout has settled: moving widgets sends leave events.
            hoverHotSpot(*app.mainWindow());
            app.mainWindow()->previewChecker()->checkNow();    // the preview's findings, due a moment later
            const bool saved = actionName.isEmpty() ? app.grabMainWindow(screenshot)
                                                    : grabCommandDialog(*app.mainWindow(), actionName, screenshot);
            QApplication::exit(saved ? 0 : 1);
        });
    }
    return QApplication::exec();
}
