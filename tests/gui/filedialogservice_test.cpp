// The real file dialogs: a name typed without a suffix gets the default one
// before the save dialog checks for an existing file; in Chinese the dialogs'
// own texts come from Qt's translations.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "gui/filedialogservice.h"
#include "gui/qttranslations.h"

using namespace ordalis;

class FileDialogServiceTest : public QObject {
    Q_OBJECT

private slots:
    void saveAsksAboutTheNameWithItsDefaultSuffix();
    void chineseBringsQtsOwnDialogTexts();
};

void FileDialogServiceTest::saveAsksAboutTheNameWithItsDefaultSuffix() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString existing = folder.filePath(QStringLiteral("phone.cfg"));
    {
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!version:1.0.0.1\n");
    }

    QWidget owner;
    FileDialogService dialogs(&owner);
    QString question;
    int step = 0;
    // Types "phone" and accepts; the replace question that follows is
    // answered No, then the dialog is cancelled. Gives up after a few rounds.
    QTimer driver(&owner);
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, &owner, [&] {
        QMessageBox* box = nullptr;
        QFileDialog* dialog = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible()) continue;
            if (auto* found = qobject_cast<QMessageBox*>(widget)) box = found;
            if (auto* found = qobject_cast<QFileDialog*>(widget)) dialog = found;
        }
        if (++step > 200) {
            if (box) box->reject();
            if (dialog) dialog->reject();
            return;
        }
        if (box) {
            question = box->text();
            if (QAbstractButton* no = box->button(QMessageBox::No)) {
                no->click();
            } else {
                box->reject();
            }
            return;
        }
        if (!dialog) return;
        if (!question.isEmpty()) {
            dialog->reject();
            return;
        }
        if (dialog->property("typed").toBool()) return;
        dialog->setProperty("typed", true);
        dialog->setDirectory(folder.path());
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(QStringLiteral("phone"));
        // As the Save button does; queued, since the question it opens blocks
        // until this timer answers it again.
        QMetaObject::invokeMethod(
            dialog, [dialog] { static_cast<QDialog*>(dialog)->accept(); }, Qt::QueuedConnection);
    });
    driver.start();

    const auto chosen =
        dialogs.saveFile(QStringLiteral("Cfg File Save"), FileDialogService::cfgFilter(), QStringLiteral("cfg"));
    driver.stop();
    QVERIFY2(question.contains(QStringLiteral("phone.cfg")), qPrintable(question));
    QVERIFY(!chosen);    // replacing was refused, then the dialog cancelled
    QFile file(existing);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("#!version:1.0.0.1\n"));
}

void FileDialogServiceTest::chineseBringsQtsOwnDialogTexts() {
    const char* context = "QFileDialog";
    const QString english = QCoreApplication::translate(context, "Look in:");
    QCOMPARE(english, QStringLiteral("Look in:"));

    QVERIFY2(installQtTranslations(Language::Chinese), "Qt's translations (qt6-translations-l10n) are installed");
    const QString chinese = QCoreApplication::translate(context, "Look in:");
    QVERIFY2(chinese != english && !chinese.isEmpty(), qPrintable(chinese));
    QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != QStringLiteral("Cancel"));

    QVERIFY(installQtTranslations(Language::English));
    QCOMPARE(QCoreApplication::translate(context, "Look in:"), english);
}

QTEST_MAIN(FileDialogServiceTest)
#include "filedialogservice_test.moc"
