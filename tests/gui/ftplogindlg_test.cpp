/*
 * Tests the FTP upload dialog against a local FTP test server. Before each test, init gives it a
 * fresh program folder holding a.cfg and b.cfg, a served root with configs/phones, a started
 * server and an owner window; cleanup tears these down in a fixed order. runCommand arms a
 * zero-delay timer that works the modal dialog, then runs the upload command and returns the
 * window's dialog, so the test can wait for the background upload. A MessageBoxService records the
 * boxes it is asked to show and replies to questions with queued answers. Results are read back
 * from the served folder and from the stored FTP settings.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "core/base/language.h"
#include "core/base/programpaths.h"
#include "core/ftp/ftpsettings.h"
#include "fixtures/ftp/ftptestserver.h"
#include "gui/ftplogindlg.h"
#include "gui/messageboxservice.h"

using ordalis::CFtpLoginDlg;
using ordalis::FtpUserSettings;
using ordalis::MessageBoxService;
using ordalis::test::FtpTestServer;

namespace {

// kDone is compared whole, while kFailed is only checked as a prefix because the failure text goes
// on with the server's answer.
const QString kDone = QStringLiteral("Files have been upload");
const QString kFailed = QStringLiteral("Files upload failed");

// Converts through UTF-16, so characters outside ASCII in a temporary folder's path are kept in
// the std::filesystem path.
std::filesystem::path fsPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

// A failed QVERIFY returns only from this helper, but it is still recorded as the running test's
// failure.
void writeText(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readText(const QString& path) {
    // A file that cannot be opened reads as empty rather than failing here, so a file the server
    // never received compares as an empty QByteArray.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Whether an upload ran and succeeded.
std::optional<bool> succeeded(const std::optional<ordalis::Status>& result) {
    // An empty result means no upload ran, as after Cancel; otherwise the status reports whether
    // the run succeeded.
    if (!result) return std::nullopt;
    return result->ok();
}

// Looks the field up by its object name; it returns null if the dialog has no such child.
QLineEdit* field(QWidget* dialog, const char* name) { return dialog->findChild<QLineEdit*>(QLatin1String(name)); }

}    // namespace

// Each test slot runs between init and cleanup, so no server, folder or stored setting carries
// over from one test to the next.
class FtpLoginDlgTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensWithTheRememberedSettings();
    void textsFollowTheLanguage_data();
    void textsFollowTheLanguage();
    void okUploadsInTheBackgroundWithTheStoredPassword();
    void aTypedPasswordReplacesTheStoredOneOnlyAfterSuccess();
    void theReplaceQuestionComesFromTheRun();
    void aSecondUploadIsRefusedWhileOneRuns();
    void cancelSendsNothing();
    void theServiceGoingAwayWaitsForTheRun();

private:
    // Maps a name relative to the served root to the path where the server stores uploads.
    QString served(const QString& name) const { return served_->filePath(name); }
    QStringList localFiles() const {
        return {home_->filePath(QStringLiteral("a.cfg")), home_->filePath(QStringLiteral("b.cfg"))};
    }
    void remember(const std::string& password) {
        // Stores the bare server address, the test user and the given password as the remembered
        // FTP settings.
        QVERIFY(ordalis::saveFtpUserSettings({server_->address(), FtpTestServer::kUser, password}));
    }
    // Runs the FTP Upload command; `act` works the dialog once it is up.
    // A dialog the action leaves open is cancelled.
    CFtpLoginDlg* runCommand(MessageBoxService& service, const std::function<void(CFtpLoginDlg&)>& act) {
        // The timer is parented to the window, so cleanup destroys it even if it never fired.
        auto* timer = new QTimer(window_.get());
        timer->setSingleShot(true);
        // The lambda copies act, so the connection does not depend on the caller's function object
        // staying alive.
        connect(timer, &QTimer::timeout, window_.get(), [act] {
            // If no modal dialog is up when the timer fires, nothing is done and the single-shot
            // timer does not retry.
            auto* dialog = qobject_cast<CFtpLoginDlg*>(QApplication::activeModalWidget());
            if (!dialog) return;
            act(*dialog);
            // Any dialog that act leaves open is rejected, so the upload command can return to the
            // test.
            if (dialog->isVisible()) dialog->reject();
        });
        timer->start(0);
        ordalis::showFtpUpload(window_.get(), localFiles(), service);
        // The same dialog instance is returned on every run for this window, which is why later
        // runs in a test can ignore this value and reuse the first pointer.
        return CFtpLoginDlg::instance(window_.get());
    }
    static void clickOk(CFtpLoginDlg& dialog) {
        // Clicking the button, rather than calling accept, runs the dialog's own OK handling,
        // including its refusal while a run is still going.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    }

    // Each of these is created anew in init and reset in cleanup.
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<QTemporaryDir> served_;
    std::unique_ptr<FtpTestServer> server_;
    std::unique_ptr<QWidget> window_;
};

void FtpLoginDlgTest::init() {
    home_ = std::make_unique<QTemporaryDir>();
    served_ = std::make_unique<QTemporaryDir>();
    QVERIFY(home_->isValid() && served_->isValid());
    // Points the program at the temporary home, so stored settings and local files are specific to
    // this test.
    ordalis::setProgramFolder(fsPath(home_->path()));
    writeText(home_->filePath(QStringLiteral("a.cfg")), "new a");
    writeText(home_->filePath(QStringLiteral("b.cfg")), "new b");
    // Hosts typed with the folder \configs\phones need this folder to exist on the served side.
    QVERIFY(QDir(served_->path()).mkpath(QStringLiteral("configs/phones")));
    server_ = std::make_unique<FtpTestServer>(fsPath(served_->path()));
    QVERIFY(server_->started());
    window_ = std::make_unique<QWidget>();
}

void FtpLoginDlgTest::cleanup() {
    window_.reset();    // takes the dialog with it, after its run
    // The server stops only after the window and its dialog are gone, so a run still talking to it
    // can finish.
    server_.reset();
    ordalis::setProgramFolder({});
    // textsFollowTheLanguage switches the language, so it is set back for the tests that come
    // after.
    ordalis::setCurrentLanguage(ordalis::Language::English);
}

void FtpLoginDlgTest::opensWithTheRememberedSettings() {
    remember(FtpTestServer::kPassword);
    MessageBoxService service(window_.get());
    CFtpLoginDlg dialog(window_.get());
    dialog.prepare(localFiles(), service);

    QCOMPARE(field(&dialog, "hostLineEdit")->text(), QString::fromStdString(server_->address()));
    QCOMPARE(field(&dialog, "userLineEdit")->text(), QString::fromLatin1(FtpTestServer::kUser));
    QLineEdit* password = field(&dialog, "passwordLineEdit");
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QCOMPARE(password->text(), QStringLiteral("******"));    // never the password itself
    // The job carries the stored password while the field shows only the mask.
    QCOMPARE(dialog.job().password, std::string(FtpTestServer::kPassword));

    password->setText(QStringLiteral("typed"));
    QCOMPARE(dialog.job().password, std::string("typed"));
    field(&dialog, "hostLineEdit")->setText(QStringLiteral(" 10.0.0.5\\configs\\phones "));
    // The job trims the spaces around the host but keeps the backslashes and the folder part.
    QCOMPARE(dialog.job().server, std::string("10.0.0.5\\configs\\phones"));
    QCOMPARE(dialog.job().files.size(), std::size_t(2));
    QCOMPARE(dialog.job().files[1], fsPath(localFiles()[1]));

    // Nothing remembered: empty fields, no mask standing for a password.
    QVERIFY(QFile::remove(QString::fromStdU16String(ordalis::ftpInfoFile().u16string())));
    dialog.prepare(localFiles(), service);
    QCOMPARE(field(&dialog, "hostLineEdit")->text(), QString());
    QCOMPARE(password->text(), QString());
    QCOMPARE(dialog.job().password, std::string());
}

void FtpLoginDlgTest::textsFollowTheLanguage_data() {
    QTest::addColumn<ordalis::Language>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("English") << ordalis::Language::English
                             << QStringList{QStringLiteral("FTP UpLoad"), QStringLiteral("IP address /DNS name"),
                                            QStringLiteral("Login Name"), QStringLiteral("Password"),
                                            QStringLiteral("Ok"),         QStringLiteral("Cancel")};
    QTest::newRow("Chinese") << ordalis::Language::Chinese
                             << QStringList{QStringLiteral(u"上传FTP"),  QStringLiteral(u"IP地址/DNS域名"),
                                            QStringLiteral(u"登录名称"), QStringLiteral(u"密码"),
                                            QStringLiteral(u"确认"),     QStringLiteral(u"取消")};
}

void FtpLoginDlgTest::textsFollowTheLanguage() {
    QFETCH(ordalis::Language, language);
    QFETCH(QStringList, texts);
    ordalis::setCurrentLanguage(language);
    CFtpLoginDlg dialog(window_.get());
    auto* form = dialog.findChild<QFormLayout*>();
    QVERIFY(form);
    const auto label = [&](const char* name) {
        return qobject_cast<QLabel*>(form->labelForField(field(&dialog, name)))->text();
    };
    const QStringList shown{dialog.windowTitle(),
                            label("hostLineEdit"),
                            label("userLineEdit"),
                            label("passwordLineEdit"),
                            dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->text(),
                            dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"))->text()};
    QCOMPARE(shown, texts);
}

void FtpLoginDlgTest::okUploadsInTheBackgroundWithTheStoredPassword() {
    remember(FtpTestServer::kPassword);
    MessageBoxService service(window_.get());
    service.setTestMode(true);
    CFtpLoginDlg* dialog = runCommand(service, [this](CFtpLoginDlg& shown) {
        field(&shown, "hostLineEdit")
            ->setText(QString::fromStdString(server_->address()) + QStringLiteral("\\configs\\phones"));
        clickOk(shown);    // password left at "******"
    });
    // OK closes the dialog before the upload ends, so the result is only known after
    // waitForUpload.
    QVERIFY(!dialog->isVisible());    // OK closed it; the run goes on
    QCOMPARE(succeeded(dialog->waitForUpload()), std::optional<bool>(true));

    QCOMPARE(service.shownTexts(), QStringList{kDone});
    QCOMPARE(readText(served(QStringLiteral("configs/phones/a.cfg"))), QByteArray("new a"));
    QCOMPARE(readText(served(QStringLiteral("configs/phones/b.cfg"))), QByteArray("new b"));
    const FtpUserSettings stored = ordalis::loadFtpUserSettings();
    QCOMPARE(stored.server, server_->address());    // without the folder
    QCOMPARE(stored.password, std::string(FtpTestServer::kPassword));
}

void FtpLoginDlgTest::aTypedPasswordReplacesTheStoredOneOnlyAfterSuccess() {
    remember("not the password");
    MessageBoxService service(window_.get());
    service.setTestMode(true);

    // Left at "******": the stored, wrong password is used and kept.
    CFtpLoginDlg* dialog = runCommand(service, clickOk);
    // The stored password is wrong, so the server refuses the login and the run fails.
    QCOMPARE(succeeded(dialog->waitForUpload()), std::optional<bool>(false));
    // The result box says which server refused and what it answered.
    const QString refused = kFailed + QStringLiteral("\nCannot log in to ftp://") +
                            QString::fromStdString(server_->address()) + QStringLiteral(" as tester: 530");
    QCOMPARE(service.shownTexts().size(), 1);
    QVERIFY2(service.shownTexts().front().startsWith(refused), qPrintable(service.shownTexts().front()));
    QVERIFY(!QFile::exists(served(QStringLiteral("a.cfg"))));
    QCOMPARE(ordalis::loadFtpUserSettings().password, std::string("not the password"));

    // A wrong typed password fails too and is not stored.
    service.clearShown();
    runCommand(service, [](CFtpLoginDlg& shown) {
        field(&shown, "passwordLineEdit")->setText(QStringLiteral("also wrong"));
        clickOk(shown);
    });
    // dialog still points at the single instance, so this waits for the second run.
    QCOMPARE(succeeded(dialog->waitForUpload()), std::optional<bool>(false));
    QCOMPARE(ordalis::loadFtpUserSettings().password, std::string("not the password"));

    // The right one typed: the files go and it is remembered.
    service.clearShown();
    runCommand(service, [](CFtpLoginDlg& shown) {
        // After two failed runs the mask still shows, because the stored password was never
        // replaced.
        QCOMPARE(field(&shown, "passwordLineEdit")->text(), QStringLiteral("******"));
        field(&shown, "passwordLineEdit")->setText(QString::fromLatin1(FtpTestServer::kPassword));
        clickOk(shown);
    });
    QCOMPARE(succeeded(dialog->waitForUpload()), std::optional<bool>(true));
    QCOMPARE(service.shownTexts(), QStringList{kDone});
    QCOMPARE(readText(served(QStringLiteral("a.cfg"))), QByteArray("new a"));
    QCOMPARE(ordalis::loadFtpUserSettings().password, std::string(FtpTestServer::kPassword));
}

void FtpLoginDlgTest::theReplaceQuestionComesFromTheRun() {
    remember(FtpTestServer::kPassword);
    writeText(served(QStringLiteral("a.cfg")), "old a");
    MessageBoxService service(window_.get());
    // The only answer is No, to the question about a.cfg; the run still counts as a success
    // because b.cfg is sent.
    service.queueAnswer(ordalis::Answer::No);
    CFtpLoginDlg* dialog = runCommand(service, clickOk);
    QCOMPARE(succeeded(dialog->waitForUpload()), std::optional<bool>(true));    // b.cfg, sent last, went

    const auto& shown = service.shown();
    // Exactly two boxes are shown: the replace question, then the result.
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown[0].question);
    QCOMPARE(shown[0].buttons, ordalis::Buttons::YesNoCancel);
    QCOMPARE(shown[0].icon, ordalis::Icon::Question);
    QCOMPARE(shown[0].text, QStringLiteral("The Ftp server had have the file a.cfg!\n Do you want to replace it?"));
    QCOMPARE(shown[1].text, kDone);
    QCOMPARE(readText(served(QStringLiteral("a.cfg"))), QByteArray("old a"));
    QCOMPARE(readText(served(QStringLiteral("b.cfg"))), QByteArray("new b"));
}

void FtpLoginDlgTest::aSecondUploadIsRefusedWhileOneRuns() {
    // A server that greets late keeps the first run busy for a while.
    QTemporaryDir slowRoot;
    FtpTestServer slow(fsPath(slowRoot.path()), FtpTestServer::Mode::Slow, {}, {}, 1.5);
    QVERIFY(slow.started());
    QVERIFY(ordalis::saveFtpUserSettings({slow.address(), FtpTestServer::kUser, FtpTestServer::kPassword}));
    MessageBoxService service(window_.get());
    service.setTestMode(true);

    CFtpLoginDlg* dialog = runCommand(service, clickOk);
    // The dialog has already closed, yet the upload against the slow server is still running.
    QVERIFY(dialog->uploadRunning());

    // The second OK is refused with a message and leaves the dialog open.
    runCommand(service, [](CFtpLoginDlg& shown) {
        clickOk(shown);
        QVERIFY(shown.isVisible());
    });
    // The expected text goes through translate, so it matches whatever language is current;
    // cleanup keeps that at English.
    QCOMPARE(service.shownTexts(), QStringList{QString::fromStdString(ordalis::translate(
                                       "An FTP upload is still running. Please wait until it has finished."))});

    QCOMPARE(succeeded(dialog->waitForUpload()), std::optional<bool>(true));
    QCOMPARE(service.shownTexts().last(), kDone);
    QCOMPARE(readText(slowRoot.filePath(QStringLiteral("a.cfg"))), QByteArray("new a"));
}

void FtpLoginDlgTest::cancelSendsNothing() {
    remember(FtpTestServer::kPassword);
    const QByteArray before = readText(QString::fromStdU16String(ordalis::ftpInfoFile().u16string()));
    MessageBoxService service(window_.get());
    service.setTestMode(true);
    CFtpLoginDlg* dialog = runCommand(service, [](CFtpLoginDlg& shown) {
        field(&shown, "userLineEdit")->setText(QStringLiteral("someone else"));
        QTest::mouseClick(shown.findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    });
    QVERIFY(!dialog->uploadRunning());
    // An empty result shows that no run was started at all.
    QCOMPARE(succeeded(dialog->waitForUpload()), std::optional<bool>());
    QVERIFY(service.shownTexts().isEmpty());
    QVERIFY(!QFile::exists(served(QStringLiteral("a.cfg"))));
    // The settings file is unchanged byte for byte, so the user typed before Cancel was not
    // stored.
    QCOMPARE(readText(QString::fromStdU16String(ordalis::ftpInfoFile().u16string())), before);
}

void FtpLoginDlgTest::theServiceGoingAwayWaitsForTheRun() {
    // The program closing during an upload: the service of the main window
    // goes first; it lets the run finish without showing boxes.
    QTemporaryDir slowRoot;
    FtpTestServer slow(fsPath(slowRoot.path()), FtpTestServer::Mode::Slow, {}, {}, 1.0);
    QVERIFY(slow.started());
    QVERIFY(ordalis::saveFtpUserSettings({slow.address(), FtpTestServer::kUser, FtpTestServer::kPassword}));
    // This service is not in test mode, so any box it showed would be real and would block the
    // test.
    auto service = std::make_unique<MessageBoxService>(window_.get());    // real boxes
    CFtpLoginDlg* dialog = runCommand(*service, clickOk);
    QVERIFY(dialog->uploadRunning());
    // Destroying the service lets the running upload finish before this line returns.
    service.reset();
    QVERIFY(!dialog->uploadRunning());
    // No result box appears once the service is gone.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(succeeded(dialog->waitForUpload()), std::optional<bool>(true));
    QCOMPARE(readText(slowRoot.filePath(QStringLiteral("b.cfg"))), QByteArray("new b"));
}

QTEST_MAIN(FtpLoginDlgTest)
#include "ftplogindlg_test.moc"
