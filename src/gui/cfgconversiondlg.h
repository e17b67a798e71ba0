#pragma once

#include <QWidget>
#include <cstddef>
#include <string>

#include "core/base/language.h"
#include "core/base/userinterface.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace ordalis {

class ConversionEngine;
class ConversionRun;
class FileDialogService;
class MessageBoxService;

// The Configuration Conversion page: collects what the conversion engine
// needs for one of its two jobs (per-MAC files from a unified template, or
// one file enciphered into the destination), checks it, runs the job on a
// worker thread and reports the result.
//
// Mode 0 "Unified Template – MAC(s) Generation" takes the MACs typed
// (Manual: a sequence and a listing) or imported from a .csv/.xls/.xlsx list
// (Import File); mode 1 "File – Encryption" enciphers the template file into
// the destination. The destination always ends in a Deploy_Generation folder.
// While a run goes, the inputs are locked and Cancel stops it between two files.
class CCfgConVersionDlg final : public QWidget {
    Q_OBJECT

public:
    explicit CCfgConVersionDlg(Language language = currentLanguage(), QWidget* parent = nullptr);
    ~CCfgConVersionDlg() override;

    // The Manual way's counts and the number shown as "Unit:".
    std::size_t sequenceCount() const { return sequenceCount_; }
    std::size_t listingCount() const { return listingCount_; }
    std::size_t totalCount() const { return totalCount_; }
    // A job is going (until its result has been reported).
    bool running() const { return running_; }

    static constexpr std::size_t kMaxFiles = 5000;

signals:
    // A run ended and its result was told.
    void runFinished(int result);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildWidgets(Language language);
    void connectHandlers();

    void OnModeChanged(int mode);
    void OnKeyChanged();
    void OnSequenceChanged(QLineEdit* changed);
    void OnListingChanged();
    void OnImportFileChanged();
    void OnTemplateChanged();
    void OnManual();
    void OnImportFile();
    void OnReset();
    void OnGenerate();
    void browseImportFile();
    void browseTemplate();
    void browseDestination();

    void EnableManualControls(bool on);
    void clearWayTexts();
    void setCounts(std::size_t sequence, std::size_t listing);
    void showTotal(std::size_t total);
    // Lists the listing box's MACs in the engine; with `tell`, a line that is
    // no MAC is shown (and stops the count). False at such a line.
    bool readListing(bool tell);
    // The first listing line that is not a MAC (text empty when all are MACs or blank).
    std::string badListingLine() const;
    // The checks of Generate that may stop it; false after telling why.
    bool checkInputs(int mode, bool manual);
    void startRun(int mode, bool importMode, const std::string& folder);
    void onRunFinished(int result);
    void setInputsLocked(bool locked);
    void tell(const std::string& text, Icon icon, QWidget* focus);

    ConversionEngine& engine() const;
    MessageBoxService& messages() const;
    FileDialogService& fileDialogs() const;

    QComboBox* mode_ = nullptr;
    QLineEdit* key_ = nullptr;
    QRadioButton* manual_ = nullptr;
    QRadioButton* import_ = nullptr;
    QLabel* unit_ = nullptr;
    QLineEdit* macFrom_ = nullptr;
    QLineEdit* macTo_ = nullptr;
    QPlainTextEdit* listing_ = nullptr;
    QLineEdit* importFile_ = nullptr;
    QPushButton* importBrowse_ = nullptr;
    QLineEdit* template_ = nullptr;
    QPushButton* templateBrowse_ = nullptr;
    QLineEdit* destination_ = nullptr;
    QPushButton* destinationBrowse_ = nullptr;
    QPushButton* reset_ = nullptr;
    QPushButton* generate_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPlainTextEdit* report_ = nullptr;
    QWidget* inputs_ = nullptr;

    std::size_t sequenceCount_ = 0;
    std::size_t listingCount_ = 0;
    std::size_t totalCount_ = 0;
    bool running_ = false;
    ConversionRun* run_ = nullptr;
};

}    // namespace ordalis
