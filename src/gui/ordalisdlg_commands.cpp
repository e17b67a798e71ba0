// The File and Language commands of the main window and what the File
// commands need from it.
#include <QComboBox>
#include <QCoreApplication>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>

#include "core/base/language.h"
#include "core/base/programpaths.h"
#include "gui/advancedcfgdlg.h"
#include "gui/csvcfgdlg.h"
#include "gui/ftplogindlg.h"
#include "gui/ordalisdlg.h"
#include "gui/phonecfgdlg.h"

namespace ordalis {

namespace {

std::optional<std::string> toUtf8(const std::optional<QString>& path) {
    if (!path) return std::nullopt;
    return path->toStdString();
}

}    // namespace

void COrdalisDlg::newFile() {
    modelCombo_->setFocus(Qt::OtherFocusReason);
    if (fileCommands_.newDocument()) indexComboActive_ = false;
}

void COrdalisDlg::openFile() { fileCommands_.open(); }

void COrdalisDlg::saveFile() { fileCommands_.save(); }

void COrdalisDlg::saveFileAs() { fileCommands_.saveAs(); }

void COrdalisDlg::ftpUpload() {
    const QStringList files =
        fileDialogs_.openFiles(QString::fromStdString(translate("FTP Upload(F)")), FileDialogService::uploadFilter());
    if (files.isEmpty()) return;
    showFtpUpload(this, files, messages_);
}

void COrdalisDlg::exitProgram() {
    if (!fileCommands_.askSaveChanges()) return;
    resetDocument(true);
    closeConfirmed_ = true;
    close();
}

void COrdalisDlg::switchLanguage() {
    // Unsaved work is asked about first: the restart ends this process.
    if (!fileCommands_.askSaveChanges()) return;
    // A file that cannot be written leaves the language as it was; the
    // program restarts all the same, as the user asked.
    writeLanguageFile(otherLanguage(language_), languageSettingsPath(SettingsAccess::Write));
    if (restart_) {
        restart_();
    } else {
        // With the same arguments, so a --home folder stays the program folder.
        QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    }
    closeConfirmed_ = true;
    close();
}

std::optional<std::string> COrdalisDlg::chooseOpenPath(const std::string& title) {
    return toUtf8(fileDialogs_.openFile(QString::fromStdString(title), FileDialogService::cfgFilter()));
}

std::optional<std::string> COrdalisDlg::chooseSavePath(const std::string& title) {
    return toUtf8(
        fileDialogs_.saveFile(QString::fromStdString(title), FileDialogService::cfgFilter(), QStringLiteral("cfg")));
}

std::size_t COrdalisDlg::csvRowCount() const { return csvPage_->rowCount(); }

bool COrdalisDlg::saveCsvFile() { return csvPage_->SaveCsvFile(); }

void COrdalisDlg::setDefaultDevice() {
    const std::string device = currentDevice();
    if (!device.empty()) resourceSet_.catalogues().phoneData->setDefaultDevice(device);
}

void COrdalisDlg::resetDocument(bool resetCsvPage) {
    document_.clear();
    resetPages(resetCsvPage);
}

void COrdalisDlg::resetPages(bool resetCsvPage) {
    modelCombo_->setFocus(Qt::OtherFocusReason);
    objectCombo_->setCurrentIndex(0);
    advancedArea_->verticalScrollBar()->setValue(0);
    phonePage_->clearHotSpots();
    advancedPage_->ClearRows();
    if (resetCsvPage) csvPage_->NewCsvFile();
    hideAdvancedControls();
    showDeviceResources(resourceSet_.resetDocumentResources());
}

}    // namespace ordalis
