/*
 * Builds the FTP login dialog as one shared instance, fills it from the remembered FTP settings,
 * turns its fields into an UploadJob and hands that job to a background UploadWorker. The call
 * order is: showFtpUpload gets the instance, prepare fills it, then exec shows it. OK calls
 * startUpload and closes the dialog only when the worker has started. waitForUpload polls the
 * worker, and meanwhile delivers the queued calls that the run makes to a Qt user interface living
 * on the waiting thread. The destructor waits for the run, and so does the destruction of a
 * MessageBoxService that the run talks to.
 */
#include "gui/ftplogindlg.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <filesystem>

#include "core/base/language.h"
#include "core/ftp/ftpsettings.h"
#include "gui/messageboxservice.h"

namespace ordalis {

namespace {

// The captions of the dialog in one language, as UTF-8 literals. The constructor picks a set once,
// so a dialog that already exists keeps the language it was built in.
struct DialogTexts {
    const char* caption;
    const char* server;
    const char* user;
    const char* password;
    const char* ok;
    const char* cancel;
};

constexpr DialogTexts kEnglish{"FTP UpLoad", "IP address /DNS name", "Login Name", "Password", "Ok", "Cancel"};
constexpr DialogTexts kChinese{"上传FTP", "IP地址/DNS域名", "登录名称", "密码", "确认", "取消"};

// The captions and the password mask both go through this conversion, so the mask check in job()
// compares like with like.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// A function-local static guarded by QPointer: it turns null when the dialog is destroyed (for
// example with its parent), and instance() then builds a new dialog.
QPointer<CFtpLoginDlg>& theDialog() {
    static QPointer<CFtpLoginDlg> dialog;
    return dialog;
}

}    // namespace

CFtpLoginDlg::CFtpLoginDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ftpLoginDialog"));
    const DialogTexts& texts = currentLanguage() == Language::Chinese ? kChinese : kEnglish;
    setWindowTitle(text(texts.caption));

    host_ = new QLineEdit(this);
    host_->setObjectName(QStringLiteral("hostLineEdit"));
    user_ = new QLineEdit(this);
    user_->setObjectName(QStringLiteral("userLineEdit"));
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("passwordLineEdit"));
    password_->setEchoMode(QLineEdit::Password);
    host_->setMinimumWidth(fontMetrics().averageCharWidth() * 36);

    auto* fields = new QFormLayout;
    fields->addRow(text(texts.server), host_);
    fields->addRow(text(texts.user), user_);
    fields->addRow(text(texts.password), password_);

    ok_ = new QPushButton(text(texts.ok), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(text(texts.cancel), this);
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    setSizeGripEnabled(false);

    // The dialog closes only when the run really started; on failure it stays open with the fields
    // as typed.
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (startUpload()) accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Blocks until a running upload ends, so the worker is never destroyed while it runs.
CFtpLoginDlg::~CFtpLoginDlg() { waitForUpload(); }

CFtpLoginDlg* CFtpLoginDlg::instance(QWidget* parent) {
    auto& dialog = theDialog();
    // `parent` is used only when the dialog is created; later calls ignore it.
    if (!dialog) dialog = new CFtpLoginDlg(parent);
    return dialog;
}

void CFtpLoginDlg::prepare(const QStringList& files, UserInterface& ui) {
    files_ = files;
    ui_ = &ui;
    // The settings are read on every prepare, so a reopened dialog shows whatever a successful run
    // remembered last.
    const FtpUserSettings stored = loadFtpUserSettings();
    storedPassword_ = stored.password;
    host_->setText(QString::fromStdString(stored.server));
    user_->setText(QString::fromStdString(stored.user));
    // No password remembered: an empty field rather than a mask standing for nothing.
    password_->setText(storedPassword_.empty() ? QString() : text(kStoredPasswordMask));
    host_->setFocus();
}

UploadJob CFtpLoginDlg::job() const {
    UploadJob job;
    // Only the server is trimmed; the login name and the password are taken exactly as typed.
    job.server = host_->text().trimmed().toStdString();
    job.user = user_->text().toStdString();
    const QString typed = password_->text();
    // If the field still holds the mask, the remembered password is used. For example, remembered
    // "abc" with the field unchanged gives "abc", a typed "xyz" gives "xyz", and an emptied field
    // gives an empty password.
    job.password = typed == text(kStoredPasswordMask) ? storedPassword_ : typed.toStdString();
    for (const QString& file : files_) job.files.emplace_back(file.toStdU16String());
    job.tls = tls_;
    return job;
}

bool CFtpLoginDlg::startUpload() {
    if (!ui_) return false;
    if (!worker_.start(job(), *ui_)) return false;
    // This is null when the interface is not a QObject; waitForUpload then only sleeps between
    // polls.
    runTarget_ = dynamic_cast<QObject*>(ui_);
    // A message-box service going away first waits for the run it serves.
    if (auto* service = dynamic_cast<MessageBoxService*>(ui_)) {
        // UniqueConnection keeps repeated uploads through the same service from connecting this
        // slot more than once.
        connect(service, &MessageBoxService::aboutToBeDestroyed, this, &CFtpLoginDlg::finishRun, Qt::UniqueConnection);
    }
    return true;
}

std::optional<Status> CFtpLoginDlg::waitForUpload() {
    // The run's calls to a Qt user interface are delivered on this thread
    // while it waits; anything else it needs no help with.
    while (worker_.running()) {
        // Only a target living on this thread needs its posted meta-calls (queued slot calls)
        // delivered here; other objects' events are left alone.
        if (runTarget_ && runTarget_->thread() == QThread::currentThread()) {
            QCoreApplication::sendPostedEvents(runTarget_, QEvent::MetaCall);
        }
        QThread::msleep(5);
    }
    // This returns the worker's result once polling sees that the run has ended.
    return worker_.wait();
}

void CFtpLoginDlg::finishRun() { waitForUpload(); }

void showFtpUpload(QWidget* parent, const QStringList& files, UserInterface& ui) {
    // An empty file list opens no dialog at all.
    if (files.isEmpty()) return;
    CFtpLoginDlg* dialog = CFtpLoginDlg::instance(parent);
    dialog->prepare(files, ui);
    // Modal only while the dialog is open: the upload started by OK goes on after exec returns.
    dialog->exec();
}

}    // namespace ordalis
