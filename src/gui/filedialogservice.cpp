/*
 * Wraps QFileDialog in methods that return an empty optional or list when nothing is chosen. Each
 * call first records its title in titles_. In test mode the answer comes from queued_ instead of a
 * dialog: an empty queue or an empty queued list counts as a cancel, and the single-path methods
 * take the first queued entry.
 */
#include "gui/filedialogservice.h"

#include <QFileDialog>

// The filter names are the program's own texts; "All Files" matches every
// file, one without an extension too.

namespace ordalis {

// Entries are separated by ";;"; the "(*)" pattern matches any file name.
QString FileDialogService::cfgFilter() { return QStringLiteral("Cfg Files(*.cfg);;All Files(*.*) (*)"); }

QString FileDialogService::uploadFilter() {
    // The Cfg entry also admits *.csv files.
    return QStringLiteral("Cfg Files(*.cfg) (*.cfg *.csv);;All Files(*.*) (*)");
}

std::optional<QStringList> FileDialogService::takeQueued(const QString& title) {
    // Titles are recorded outside test mode too, so titles_ grows with every dialog opened.
    titles_.append(title);
    // Outside test mode the empty optional sends the caller to a real dialog; in test mode a list
    // is always returned.
    if (!testMode_) return std::nullopt;
    if (queued_.isEmpty()) return QStringList();
    return queued_.dequeue();
}

std::optional<QString> FileDialogService::openFile(const QString& title, const QString& filter) {
    if (auto queued = takeQueued(title)) {
        if (queued->isEmpty()) return std::nullopt;
        return queued->first();
    }
    const QString path = QFileDialog::getOpenFileName(owner_, title, QString(), filter);
    // A cancelled dialog yields an empty path, mapped to no value.
    if (path.isEmpty()) return std::nullopt;
    return path;
}

QStringList FileDialogService::openFiles(const QString& title, const QString& filter) {
    if (auto queued = takeQueued(title)) return *queued;
    // Returned as given; an empty list means the dialog was cancelled.
    return QFileDialog::getOpenFileNames(owner_, title, QString(), filter);
}

std::optional<QString> FileDialogService::saveFile(const QString& title, const QString& filter,
                                                   const QString& defaultSuffix) {
    if (auto queued = takeQueued(title)) {
        if (queued->isEmpty()) return std::nullopt;
        return queued->first();
    }
    // QFileDialog asks before replacing an existing file by default.
    QFileDialog dialog(owner_, title, QString(), filter);
    dialog.setObjectName(QStringLiteral("saveFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The suffix is added to a typed name that has none, e.g. "accounts" with suffix "csv" becomes
    // "accounts.csv".
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
    return chosen.first();
}

std::optional<QString> FileDialogService::chooseFolder(const QString& title, const QString& start) {
    if (auto queued = takeQueued(title)) {
        if (queued->isEmpty()) return std::nullopt;
        return queued->first();
    }
    // The dialog opens at `start`; a cancel yields an empty string, mapped to no value.
    const QString folder = QFileDialog::getExistingDirectory(owner_, title, start);
    if (folder.isEmpty()) return std::nullopt;
    return folder;
}

}    // namespace ordalis
