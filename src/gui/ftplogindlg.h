#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <optional>
#include <string>

#include "core/base/userinterface.h"
#include "core/ftp/ftpclient.h"
#include "core/ftp/uploadrun.h"

class QLineEdit;
class QPushButton;

namespace ordalis {

// The FTP upload dialog: server (host, optionally ":port", "ftps://" in
// front and "\folder" behind), login name and password. It opens with the
// remembered server and login name and "******" standing for the remembered
// password; left that way, the remembered password is used. OK starts the
// upload in the background and closes the dialog; the run reports its
// result in a message box (a failure with its reason: which server and
// folder, what the server said) and remembers the settings when it succeeds.
class CFtpLoginDlg final : public QDialog {
    Q_OBJECT

public:
    // Shown in the password field for the remembered password.
    static constexpr const char* kStoredPasswordMask = "******";

    // The texts are those of the current interface language.
    explicit CFtpLoginDlg(QWidget* parent = nullptr);
    ~CFtpLoginDlg() override;

    // The one dialog of the program, created on first use as a child of `parent`.
    static CFtpLoginDlg* instance(QWidget* parent);

    // Sets the files to send and the interface the run talks to, and fills
    // the fields from the remembered settings.
    void prepare(const QStringList& files, UserInterface& ui);
    // The upload the fields describe.
    UploadJob job() const;
    // What OK does: starts the upload. False, with the dialog left open,
    // when it cannot start (an upload still running, a password too long).
    bool startUpload();

    bool uploadRunning() const { return worker_.running(); }
    // Waits for the upload started last, carrying out its calls to the user
    // interface meanwhile; its result (none when no upload ran). The run's
    // result box has shown a failure's reason already.
    std::optional<Status> waitForUpload();

    const QStringList& uploadFiles() const { return files_; }
    // Certificate checks for "ftps://" servers.
    void setTlsOptions(const FtpTlsOptions& tls) { tls_ = tls; }

private:
    void finishRun();

    QLineEdit* host_ = nullptr;
    QLineEdit* user_ = nullptr;
    QLineEdit* password_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;

    QStringList files_;
    UserInterface* ui_ = nullptr;
    std::string storedPassword_;
    FtpTlsOptions tls_;
    // The receiver of the running upload's calls when it is a Qt object.
    QPointer<QObject> runTarget_;
    UploadWorker worker_;
};

// The FTP Upload command after its file dialog: shows the dialog modally for
// `files` (nothing when the list is empty); the upload goes on in the
// background and talks to `ui`, which must outlive it.
void showFtpUpload(QWidget* parent, const QStringList& files, UserInterface& ui);

}    // namespace ordalis
