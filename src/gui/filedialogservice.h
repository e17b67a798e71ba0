#pragma once

#include <QPointer>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

namespace ordalis {

// Every file dialog of the main window goes through here, so tests queue the
// next choice instead of driving a real modal dialog.
class FileDialogService final {
public:
    explicit FileDialogService(QWidget* owner) : owner_(owner) {}

    // The filters of the File commands and of FTP Upload.
    static QString cfgFilter();
    static QString uploadFilter();

    // An open dialog for one file; none when cancelled.
    std::optional<QString> openFile(const QString& title, const QString& filter);
    // An open dialog for several files, in the order the dialog reports them;
    // empty when cancelled.
    QStringList openFiles(const QString& title, const QString& filter);
    // A save dialog that asks before replacing a file; none when cancelled.
    // `defaultSuffix` ("cfg") is added by the dialog itself to a name without
    // one, so its question about an existing file is about the real name.
    std::optional<QString> saveFile(const QString& title, const QString& filter, const QString& defaultSuffix = {});
    // A folder chooser (with a field for the path), starting at `start`; none when cancelled.
    std::optional<QString> chooseFolder(const QString& title, const QString& start = {});

    // Test mode: no dialog is shown; each dialog takes the next queued choice
    // (an empty list, or none left, is a cancelled dialog). Queuing a choice
    // switches test mode on.
    void setTestMode(bool on) { testMode_ = on; }
    bool testMode() const { return testMode_; }
    void queueChoice(const QStringList& paths) {
        testMode_ = true;
        queued_.enqueue(paths);
    }
    void queuePath(const QString& path) { queueChoice({path}); }
    void queueCancel() { queueChoice({}); }
    int queuedChoices() const { return static_cast<int>(queued_.size()); }
    // The titles of the dialogs asked for, in order.
    const QStringList& titles() const { return titles_; }

private:
    std::optional<QStringList> takeQueued(const QString& title);

    QPointer<QWidget> owner_;
    QQueue<QStringList> queued_;
    QStringList titles_;
    bool testMode_ = false;
};

}    // namespace ordalis
