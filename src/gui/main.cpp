#include <QApplication>
#include <QTimer>

#include "gui/ordalisapp.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ordalis"));

    ordalis::COrdalisApp app;
    app.start();

    // ORDALIS_SCREENSHOT=<file.png>: draw the started window into the file and
    // quit (for the documentation's screenshots).
    const QString screenshot = qEnvironmentVariable("ORDALIS_SCREENSHOT");
    if (!screenshot.isEmpty()) {
        QTimer::singleShot(0, &application, [&app, &screenshot] {
            QApplication::exit(app.grabMainWindow(screenshot) ? 0 : 1);
        });
    }
    return QApplication::exec();
}
