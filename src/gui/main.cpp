#include <QApplication>
#include <QTimer>

#include "gui/ordalisapp.h"
#include "gui/ordalisdlg.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ordalis"));

    ordalis::COrdalisApp app;
    app.start();

    // ORDALIS_SCREENSHOT=<file.png>: draw the started window into the file and
    // quit (for the documentation's screenshots); ORDALIS_SCREENSHOT_CFG=<file>
    // opens a cfg file first, so the preview has lines to show.
    const QString screenshot = qEnvironmentVariable("ORDALIS_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        const QString sample = qEnvironmentVariable("ORDALIS_SCREENSHOT_CFG");
        if (!sample.isEmpty()) app.mainWindow()->fileCommands().openPath(sample.toStdString());
        // At the size the window opens with on a desktop, whatever the platform's screen.
        app.mainWindow()->resize(ordalis::COrdalisDlg::preferredSize());
        QTimer::singleShot(0, &application,
                           [&app, &screenshot] { QApplication::exit(app.grabMainWindow(screenshot) ? 0 : 1); });
    }
    return QApplication::exec();
}
