/*
 * Builds and drives the conversion page, a form whose mode list picks between generating MAC files
 * from a unified template and encrypting one file. Each field's handler cleans the typed text and
 * keeps sequenceCount_, listingCount_ and totalCount_ in step with the shared ConversionEngine's
 * listed MACs and import rows, showing the total in the unit label. Generate checks the inputs,
 * prepares the destination, hands the range and key to the engine and starts a ConversionRun. The
 * run reports progress through a signal, and onRunFinished unlocks the inputs and shows the
 * summary. running_ keeps a second run from starting while one is going.
 */
#include "gui/cfgconversiondlg.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QVBoxLayout>
#include <filesystem>

#include "core/batch/conversiondestination.h"
#include "core/batch/conversionengine.h"
#include "core/batch/conversionreport.h"
#include "core/batch/macinput.h"
#include "core/batch/rowreport.h"
#include "core/document/cfgfile.h"
#include "core/document/utf8path.h"
#include "gui/conversionrun.h"
#include "gui/ordalisdlg.h"

namespace ordalis {

namespace {

namespace fs = std::filesystem;

// The two jobs, the same texts in both languages (the dash is an en dash).
const char* const kModeNames[] = {"Unified Template \u2013 MAC(s) Generation", "File \u2013 Encryption"};
// These indices follow the order of kModeNames, and the code compares them with the combo box's
// current or activated index, so the two must stay in step.
constexpr int kGenerationMode = 0;
constexpr int kEncryptionMode = 1;

// Shown by checkInputs when totalCount_ is over kMaxFiles.
constexpr char kTooManyFiles[] = "Too much file! The number should be less than 5000 !";

// The page's fixed texts, as its English and Chinese forms show them.
struct PageTexts {
    const char* templateTransform;
    const char* mode;
    const char* aesKey;
    const char* macCfg;
    const char* cfgMacMode;
    const char* manual;
    const char* importFile;
    const char* unit;
    const char* sequence;
    const char* listing;
    const char* file;
    const char* browse;
    const char* cfgTemplate;
    const char* destination;
    const char* reset;
    const char* generate;
};

// Aggregate initialisation: the strings are taken in the order the fields are declared, so
// reordering the struct silently swaps labels.
constexpr PageTexts kEnglish{"Template Transform",
                             "Mode:",
                             "AES Key:",
                             "MAC-CFG",
                             "CFG-MAC Mode:",
                             "Manual",
                             "Import File",
                             "Unit:",
                             "Sequence:",
                             "Listing:",
                             "File:",
                             "Browse",
                             "Cfg Template:",
                             "Destination Path:",
                             "Reset",
                             "Generate"};
// The same field order as kEnglish, packed several to a line.
constexpr PageTexts kChinese{"模板转换",  "模式:",     "AES键:", "MAC-配置", "CFG-MAC模式:", "手动配置",
                             "导入文件",  "数量:",     "序列:",  "列表:",    "文件:",        "浏览",
                             "配置模板:", "目标路径:", "重置",   "生成"};

// Both overloads read their text as UTF-8, so the page's literals and the engine's strings convert
// the same way.
QString qt(const std::string& text) { return QString::fromStdString(text); }
QString qt(const char* text) { return QString::fromUtf8(text); }

// Builds the path from UTF-16, so a non-ASCII file name does not go through the narrow locale
// encoding.
fs::path toPath(const QString& text) { return fs::path(text.toStdU16String()); }

// False for an empty field and for a name that is a folder or does not exist.
bool namesFile(const QString& text) { return !text.isEmpty() && QFileInfo(text).isFile(); }

// Puts a cleaned text back into a field without calling its handler again.
void setQuietly(QLineEdit* field, const QString& text) {
    // Without the blocker, setText would emit textChanged and run the handler that is calling this
    // one again.
    const QSignalBlocker blocker(field);
    const int cursor = field->cursorPosition();
    field->setText(text);
    // The cursor is clamped to the shorter text. For example, with "12-4" and the cursor at 4, the
    // cleaned "124" has size 3, so the cursor goes to 3.
    field->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
}

QPushButton* button(const QString& text, const char* name) {
    auto* pushButton = new QPushButton(text);
    pushButton->setObjectName(QString::fromLatin1(name));
    pushButton->setAutoDefault(false);    // Enter presses nothing on this page
    return pushButton;
}

QLineEdit* lineEdit(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

}    // namespace

// Widgets first, then their limits and contents, and the handlers last. None of this setup reaches
// the handlers or undoes the engine resets below.
CCfgConVersionDlg::CCfgConVersionDlg(Language language, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("conversionPage"));
    buildWidgets(language);

    // Opening the page: mode 0, the field limits, the remembered destination,
    // no counts, the Manual way; the engine starts from what the page shows.
    for (const char* name : kModeNames) mode_->addItem(qt(name));
    mode_->setCurrentIndex(kGenerationMode);
    // A MAC is 12 hex digits.
    macFrom_->setMaxLength(12);
    macTo_->setMaxLength(12);
    // 16 is also the only non-empty key length checkInputs accepts.
    key_->setMaxLength(16);
    destination_->setText(qt(loadDestination()));
    ConversionEngine& conversion = engine();
    conversion.ClearListedMacs();
    conversion.ClearImportRows();
    conversion.SetMacRange({}, {});
    conversion.SetCipherKey({});
    setCounts(0, 0);
    EnableManualControls(true);
    // ConversionRun's progressed signal sends percentages, so the bar spans 0 to 100.
    progress_->setRange(0, 100);
    progress_->setValue(0);
    connectHandlers();
}

CCfgConVersionDlg::~CCfgConVersionDlg() = default;

void CCfgConVersionDlg::buildWidgets(Language language) {
    // Any language other than Chinese gets the English texts.
    const PageTexts& texts = language == Language::Chinese ? kChinese : kEnglish;
    const auto label = [](const char* text) { return new QLabel(qt(text)); };

    mode_ = new QComboBox;
    mode_->setObjectName(QStringLiteral("modeComboBox"));
    key_ = lineEdit("keyLineEdit");
    // The key is a secret: not shown on the screen.
    key_->setEchoMode(QLineEdit::Password);
    manual_ = new QRadioButton(qt(texts.manual));
    manual_->setObjectName(QStringLiteral("manualRadioButton"));
    import_ = new QRadioButton(qt(texts.importFile));
    import_->setObjectName(QStringLiteral("importRadioButton"));
    unit_ = new QLabel(QStringLiteral("0"));
    unit_->setObjectName(QStringLiteral("unitCountLabel"));
    // Wide enough for a five-digit total.
    unit_->setMinimumWidth(unit_->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    macFrom_ = lineEdit("macFromLineEdit");
    macTo_ = lineEdit("macToLineEdit");
    for (QLineEdit* mac : {macFrom_, macTo_}) {
        // Room for all twelve digits, plus 16 pixels of margin.
        mac->setMinimumWidth(mac->fontMetrics().horizontalAdvance(QStringLiteral("000000000000")) + 16);
    }
    listing_ = new QPlainTextEdit;
    listing_->setObjectName(QStringLiteral("listingTextEdit"));
    // Tab moves focus instead of putting a tab character into the listing.
    listing_->setTabChangesFocus(true);
    importFile_ = lineEdit("importFileLineEdit");
    importBrowse_ = button(qt(texts.browse), "importBrowseButton");
    template_ = lineEdit("templateLineEdit");
    templateBrowse_ = button(qt(texts.browse), "templateBrowseButton");
    destination_ = lineEdit("destinationLineEdit");
    destinationBrowse_ = button(qt(texts.browse), "destinationBrowseButton");
    reset_ = button(qt(texts.reset), "resetButton");
    generate_ = button(qt(texts.generate), "generateButton");
    // Cancel's text comes from translate rather than from PageTexts.
    cancel_ = button(qt(translate("Cancel")), "cancelButton");
    cancel_->hide();
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("conversionProgressBar"));
    progress_->hide();
    report_ = new QPlainTextEdit;
    report_->setObjectName(QStringLiteral("runReportTextEdit"));
    report_->setReadOnly(true);
    // The report is capped at about six lines of text.
    report_->setMaximumHeight(report_->fontMetrics().lineSpacing() * 6);
    report_->hide();

    auto* wayRow = new QHBoxLayout;
    wayRow->addWidget(manual_);
    wayRow->addWidget(import_);
    wayRow->addStretch();
    wayRow->addWidget(label(texts.unit));
    wayRow->addWidget(unit_);
    auto* sequenceRow = new QHBoxLayout;
    sequenceRow->addWidget(macFrom_, 1);
    sequenceRow->addWidget(label("-------"));
    sequenceRow->addWidget(macTo_, 1);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(importFile_, 1);
    fileRow->addWidget(importBrowse_);

    auto* macGroup = new QGroupBox(qt(texts.macCfg));
    auto* macGrid = new QGridLayout(macGroup);
    macGrid->addWidget(label(texts.cfgMacMode), 0, 0);
    macGrid->addLayout(wayRow, 0, 1);
    macGrid->addWidget(label(texts.sequence), 1, 0);
    macGrid->addLayout(sequenceRow, 1, 1);
    macGrid->addWidget(label(texts.listing), 2, 0, Qt::AlignTop);
    macGrid->addWidget(listing_, 2, 1);
    macGrid->addWidget(label(texts.file), 3, 0);
    macGrid->addLayout(fileRow, 3, 1);
    // The listing row takes the group's spare height.
    macGrid->setRowStretch(2, 1);

    auto* templateRow = new QHBoxLayout;
    templateRow->addWidget(template_, 1);
    templateRow->addWidget(templateBrowse_);
    auto* destinationRow = new QHBoxLayout;
    destinationRow->addWidget(destination_, 1);
    destinationRow->addWidget(destinationBrowse_);

    auto* transformGroup = new QGroupBox(qt(texts.templateTransform));
    auto* grid = new QGridLayout(transformGroup);
    grid->addWidget(label(texts.mode), 0, 0);
    grid->addWidget(mode_, 0, 1);
    grid->addWidget(label(texts.aesKey), 1, 0);
    grid->addWidget(key_, 1, 1);
    grid->addWidget(macGroup, 2, 0, 1, 2);
    grid->addWidget(label(texts.cfgTemplate), 3, 0);
    grid->addLayout(templateRow, 3, 1);
    grid->addWidget(label(texts.destination), 4, 0);
    grid->addLayout(destinationRow, 4, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);

    // The whole transform group, which setInputsLocked disables as one unit during a run.
    inputs_ = transformGroup;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(progress_, 1);
    buttons->addStretch();
    buttons->addWidget(reset_);
    buttons->addWidget(generate_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(transformGroup, 1);
    layout->addLayout(buttons);
    layout->addWidget(report_);
}

void CCfgConVersionDlg::connectHandlers() {
    // activated fires only on the user's choice, not on setCurrentIndex or addItem, so the
    // constructor and OnReset never reach OnModeChanged.
    connect(mode_, &QComboBox::activated, this, &CCfgConVersionDlg::OnModeChanged);
    connect(key_, &QLineEdit::textChanged, this, &CCfgConVersionDlg::OnKeyChanged);
    // Both ends share one handler, which is told which field to clean.
    connect(macFrom_, &QLineEdit::textChanged, this, [this] { OnSequenceChanged(macFrom_); });
    connect(macTo_, &QLineEdit::textChanged, this, [this] { OnSequenceChanged(macTo_); });
    connect(listing_, &QPlainTextEdit::textChanged, this, &CCfgConVersionDlg::OnListingChanged);
    connect(importFile_, &QLineEdit::textChanged, this, &CCfgConVersionDlg::OnImportFileChanged);
    connect(template_, &QLineEdit::textChanged, this, &CCfgConVersionDlg::OnTemplateChanged);
    connect(importBrowse_, &QPushButton::clicked, this, &CCfgConVersionDlg::browseImportFile);
    connect(templateBrowse_, &QPushButton::clicked, this, &CCfgConVersionDlg::browseTemplate);
    connect(destinationBrowse_, &QPushButton::clicked, this, &CCfgConVersionDlg::browseDestination);
    connect(manual_, &QRadioButton::clicked, this, &CCfgConVersionDlg::OnManual);
    connect(import_, &QRadioButton::clicked, this, &CCfgConVersionDlg::OnImportFile);
    connect(reset_, &QPushButton::clicked, this, &CCfgConVersionDlg::OnReset);
    connect(generate_, &QPushButton::clicked, this, &CCfgConVersionDlg::OnGenerate);
    // run_ is null until the first run starts. Disabling the button makes a second click do
    // nothing until setInputsLocked enables it again.
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (run_ != nullptr) run_->cancel();
        cancel_->setEnabled(false);
    });
}

// Every caller gets the one engine instance, so the range, key and lists set here are what
// ConversionRun works on.
ConversionEngine& CCfgConVersionDlg::engine() const { return ConversionEngine::Instance(); }

MessageBoxService& CCfgConVersionDlg::messages() const { return COrdalisDlg::instance()->messageBoxService(); }

FileDialogService& CCfgConVersionDlg::fileDialogs() const { return COrdalisDlg::instance()->fileDialogs(); }

void CCfgConVersionDlg::keyPressEvent(QKeyEvent* event) {
    // Enter and Esc do nothing here (Esc must not close the main window).
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter: event->accept(); return;
    default: QWidget::keyPressEvent(event);
    }
}

// Focus moves after the message, so the user lands on the field at fault.
void CCfgConVersionDlg::tell(const std::string& text, Icon icon, QWidget* focus) {
    messages().showMessage(text, icon);
    if (focus != nullptr) focus->setFocus(Qt::OtherFocusReason);
}

// The total is derived from the two counts here, but other handlers may show a different total
// through showTotal.
void CCfgConVersionDlg::setCounts(std::size_t sequence, std::size_t listing) {
    sequenceCount_ = sequence;
    listingCount_ = listing;
    showTotal(sequence + listing);
}

// totalCount_ is what checkInputs compares with kMaxFiles. In the Import way it holds the engine's
// import count, not the Manual sum.
void CCfgConVersionDlg::showTotal(std::size_t total) {
    totalCount_ = total;
    unit_->setText(QString::number(total));
}

void CCfgConVersionDlg::clearWayTexts() {
    // Clearing calls each field's handler, which resets its count and the engine's lists.
    macFrom_->clear();
    macTo_->clear();
    listing_->clear();
    importFile_->clear();
}

// With on false, the way's fields are cleared and disabled. In either case the import file
// controls are disabled and Manual is checked, so the page always returns to the Manual way.
void CCfgConVersionDlg::EnableManualControls(bool on) {
    manual_->setEnabled(on);
    import_->setEnabled(on);
    if (!on) clearWayTexts();
    for (QWidget* field : std::initializer_list<QWidget*>{macFrom_, macTo_, listing_}) field->setEnabled(on);
    importFile_->setEnabled(false);
    importBrowse_->setEnabled(false);
    manual_->setChecked(true);
}

// Encryption clears the fields and zeroes both counts. Generation enables the Manual fields again
// without clearing them.
void CCfgConVersionDlg::OnModeChanged(int mode) {
    if (mode == kEncryptionMode) {
        clearWayTexts();
        setCounts(0, 0);
    }
    EnableManualControls(mode == kGenerationMode);
}

void CCfgConVersionDlg::OnManual() {
    clearWayTexts();
    importFile_->setEnabled(false);
    importBrowse_->setEnabled(false);
    for (QWidget* field : std::initializer_list<QWidget*>{macFrom_, macTo_, listing_}) field->setEnabled(true);
    // The Manual way's count.
    showTotal(sequenceCount_ + listingCount_);
}

// Clearing the fields also runs OnImportFileChanged on the now-empty name before the engine's
// count is shown.
void CCfgConVersionDlg::OnImportFile() {
    clearWayTexts();
    importFile_->setEnabled(true);
    importBrowse_->setEnabled(true);
    for (QWidget* field : std::initializer_list<QWidget*>{macFrom_, macTo_, listing_}) field->setEnabled(false);
    showTotal(engine().ImportCount());
}

// removeNonKeyCharacters reports whether it removed anything. When it removed nothing, the text
// stays as typed. Otherwise the page warns and puts the cleaned key back quietly.
void CCfgConVersionDlg::OnKeyChanged() {
    std::string key = key_->text().toStdString();
    if (!removeNonKeyCharacters(key)) return;
    messages().showMessage(translate("Key characters must be :0 ~ 9, A ~ Z, a ~ z"), Icon::Warning);
    key_->setFocus(Qt::OtherFocusReason);
    setQuietly(key_, qt(key));
}

// For example, typing "00:1A" leaves "001A" in the field with a warning. The sequence count is
// then recomputed from both ends.
void CCfgConVersionDlg::OnSequenceChanged(QLineEdit* changed) {
    std::string text = changed->text().toStdString();
    if (removeNonHexDigits(text)) {
        setQuietly(changed, qt(text));
        messages().showMessage(kMacCharactersMessage, Icon::Warning);
    }
    sequenceCount_ = ordalis::sequenceCount(macFrom_->text().toStdString(), macTo_->text().toStdString());
    // MACs of the listing that the sequence now holds are not listed twice.
    readListing(false);
    showTotal(sequenceCount_ + listingCount_);
}

// While typing, a bad listing line warns and takes focus.
void CCfgConVersionDlg::OnListingChanged() { readListing(true); }

// Rebuilds the engine's listed MACs from scratch on each call. Too-short lines are skipped without
// a word. The first non-MAC line stops the read and returns false: only the lines before it stay
// listed, and the total keeps its old value.
bool CCfgConVersionDlg::readListing(bool tell) {
    ConversionEngine& conversion = engine();
    conversion.ClearListedMacs();
    listingCount_ = 0;
    const std::string from = macFrom_->text().toStdString();
    const std::string to = macTo_->text().toStdString();
    std::string mac;
    for (QTextBlock block = listing_->document()->begin(); block.isValid(); block = block.next()) {
        const ListingLine line = readListingLine(block.text().toStdString(), mac);
        if (line == ListingLine::TooShort) continue;
        if (line == ListingLine::NotAMac) {
            if (tell) {
                messages().showMessage(kMacCharactersMessage, Icon::Warning);
                listing_->setFocus(Qt::OtherFocusReason);
            }
            return false;
        }
        // A MAC that inSequence accepts for the current ends, or one already listed, is neither
        // added nor counted, so duplicates count once.
        if (inSequence(from, to, mac) || conversion.IsListedMac(mac)) continue;
        conversion.AddListedMac(mac);
        ++listingCount_;
    }
    showTotal(listingCount_ + sequenceCount_);
    return true;
}

// Returns the raw text of the first line that is neither a MAC nor blank (spaces, tabs or carriage
// returns only), or an empty string when there is none.
std::string CCfgConVersionDlg::badListingLine() const {
    std::string mac;
    for (QTextBlock block = listing_->document()->begin(); block.isValid(); block = block.next()) {
        const std::string text = block.text().toStdString();
        if (readListingLine(text, mac) == ListingLine::Mac) continue;
        // A line that holds something but no MAC would be lost without a word.
        if (text.find_first_not_of(" \t\r") != std::string::npos) return text;
    }
    return {};
}

void CCfgConVersionDlg::OnImportFileChanged() {
    ConversionEngine& conversion = engine();
    const QString text = importFile_->text();
    // The length test rejects a bare ".csv" (size 4) and anything shorter before the file system
    // is asked.
    if (text.size() <= 4 || !namesFile(text)) {
        conversion.ClearImportRows();
        showTotal(0);
        return;
    }
    // The kind by the ending, exact case.
    if (!text.endsWith(QLatin1String(".csv")) && !text.endsWith(QLatin1String(".xls")) &&
        !text.endsWith(QLatin1String(".xlsx"))) {
        conversion.ClearImportRows();
        showTotal(0);
        return;
    }
    // The result holds either a verdict or, on failure, a reason. A Refused verdict zeroes the
    // total, warns and returns.
    const auto imported = conversion.importMacFile(toPath(text));
    if (imported && *imported == MacFileVerdict::Refused) {
        showTotal(0);
        messages().showMessage(translate("Invalid template, Please reselect\n"), Icon::Warning);
        return;
    }
    if (!imported) {
        // Not to be taken for an empty list.
        messages().showMessage(translate("Fail to open ") + text.toStdString() + "\n" + imported.reason(),
                               Icon::Warning);
    }
    // The engine's count is shown whether the read worked or failed.
    showTotal(conversion.ImportCount());
}

void CCfgConVersionDlg::OnTemplateChanged() {
    // A field that names no file shows no lines (rather than an earlier template's).
    engine().LoadTemplatePreview(namesFile(template_->text()) ? toPath(template_->text()) : fs::path());
    // The main window may not exist here, so it is checked before the preview is reloaded.
    if (COrdalisDlg* window = COrdalisDlg::instance()) window->loadConversionPreview();
}

void CCfgConVersionDlg::browseImportFile() {
    // Browsing does nothing unless the Import way is chosen.
    if (!import_->isChecked()) return;
    const auto path = fileDialogs().openFile(qt(translate("Open")),
                                             QStringLiteral("Worksheet Files (*.xls *.xlsx *.csv);;All Files (*)"));
    // A cancelled dialog leaves the field as it was. Setting the text runs OnImportFileChanged,
    // which reads the file.
    if (path) importFile_->setText(*path);
}

void CCfgConVersionDlg::browseTemplate() {
    const auto path = fileDialogs().openFile(qt(translate("Open")), QStringLiteral("Configure file(*.cfg)"));
    // Setting the text runs OnTemplateChanged, which reloads the preview.
    if (path) template_->setText(*path);
}

void CCfgConVersionDlg::browseDestination() {
    const auto folder = fileDialogs().chooseFolder(qt(translate("Please select")), destination_->text());
    if (folder) destination_->setText(*folder);
}

void CCfgConVersionDlg::OnReset() {
    // Only Yes resets; No and Cancel leave the page untouched.
    if (messages().ask(translate("Reset all information!"), Buttons::YesNoCancel, Icon::Question) != Answer::Yes)
        return;
    {
        // The mode list is refilled and set back to generation with its signals blocked.
        const QSignalBlocker blocker(mode_);
        mode_->clear();
        for (const char* name : kModeNames) mode_->addItem(qt(name));
        mode_->setCurrentIndex(kGenerationMode);
    }
    template_->clear();
    key_->clear();
    destination_->setText(qt(loadDestination()));
    setCounts(0, 0);
    // After a reset the way fields stay cleared and disabled, with Manual checked, until a mode is
    // chosen from the list.
    EnableManualControls(false);
    report_->clear();
    report_->hide();
}

// The checks run in order, and the first failure warns, focuses its field and returns false. An
// empty key passes here and is refused only in encryption mode.
bool CCfgConVersionDlg::checkInputs(int mode, bool manual) {
    if (!namesFile(template_->text())) {
        tell(translate("Please import your cfg template!"), Icon::Warning, template_);
        return false;
    }
    const std::string key = key_->text().toStdString();
    // The field holds at most 16 characters, so a short key means an incomplete one.
    if (!key.empty() && key.size() < 16) {
        tell(translate("Please enter 16 characters for the password!"), Icon::Warning, key_);
        return false;
    }
    if (totalCount_ > kMaxFiles) {
        tell(kTooManyFiles, Icon::Information, macTo_);
        return false;
    }
    if (mode == kGenerationMode && manual) {
        // Two ends of different series would write MACs nobody typed, and no count would show them.
        const std::string from = macFrom_->text().toStdString();
        const std::string to = macTo_->text().toStdString();
        // Only checked when both ends hold all 12 digits.
        if (from.size() == 12 && to.size() == 12 && !sameSeries(from, to)) {
            tell(differentSeriesMessage(), Icon::Warning, macTo_);
            return false;
        }
        const std::string bad = badListingLine();
        if (!bad.empty()) {
            tell(translate("This MAC is invalid，please input 12 characters that must be in 0~9  ,a~f or A~F") + "\n" +
                     bad,
                 Icon::Warning, listing_);
            return false;
        }
    }
    if (mode == kEncryptionMode && key.empty()) {
        tell(translate("AES Key Is Empty!"), Icon::Warning, key_);
        return false;
    }
    return true;
}

void CCfgConVersionDlg::OnGenerate() {
    // Guards against starting again while a run is going.
    if (running_) return;
    const int mode = mode_->currentIndex();
    const bool manual = manual_->isChecked();
    if (!checkInputs(mode, manual)) return;

    const PreparedDestination destination = prepareDestination(destination_->text().toStdString());
    // The prepared folder is written back into the field even when it does not exist.
    if (!destination.folder.empty()) setQuietly(destination_, qt(destination.folder));
    if (!destination.exists) {
        tell(translate("Invalid Destination path !"), Icon::Warning, destination_);
        return;
    }
    ConversionEngine& conversion = engine();
    conversion.SetMacRange(macFrom_->text().toStdString(), macTo_->text().toStdString());
    conversion.SetCipherKey(key_->text().toStdString());
    // Re-reads the listing quietly, so the listed MACs match the range just set in the engine.
    if (manual) readListing(false);
    const bool importMode = !manual;
    if (importMode && !namesFile(importFile_->text())) {
        messages().showMessage(translate("The Csv/Excel File Is Not Exist!\nPlease Check!"), Icon::Information);
    }
    // Only generation needs a unified template; encryption takes the chosen file as it is.
    if (mode == kGenerationMode && !isUnifiedTemplate(toPath(template_->text()))) {
        messages().showMessage(translate("Please select the right template cfg file."), Icon::Warning);
        return;
    }
    startRun(mode, importMode, destination.folder);
}

void CCfgConVersionDlg::startRun(int mode, bool importMode, const std::string& folder) {
    // The run object is made once, parented to the page and reused, so its signals are connected
    // only once.
    if (run_ == nullptr) {
        run_ = new ConversionRun(engine(), messages(), this);
        connect(run_, &ConversionRun::progressed, this, [this](int percent) {
            progress_->show();
            progress_->setValue(percent);
        });
        connect(run_, &ConversionRun::finished, this, &CCfgConVersionDlg::onRunFinished);
    }
    ConversionRun::Job job;
    job.kind = mode == kEncryptionMode ? RunKind::FileEncryption : RunKind::MacGeneration;
    job.source = toPath(template_->text());
    job.folder = pathFromUtf8(folder);
    // Encryption writes into the folder under the source's file name: with folder "/out" and
    // source "/t/a.cfg", the target is "/out/a.cfg".
    if (mode == kEncryptionMode) job.target = job.folder / job.source.filename();
    // Import mode only applies to generation.
    job.importMode = mode == kGenerationMode && importMode;
    progress_->setValue(0);
    report_->clear();
    report_->hide();
    running_ = true;
    setInputsLocked(true);
    // If the run refuses to start, the lock and the running flag are undone at once.
    if (!run_->start(job)) {
        running_ = false;
        setInputsLocked(false);
    }
}

// Cancel is visible and enabled only while the inputs are locked.
void CCfgConVersionDlg::setInputsLocked(bool locked) {
    inputs_->setEnabled(!locked);
    reset_->setEnabled(!locked);
    generate_->setEnabled(!locked);
    cancel_->setVisible(locked);
    cancel_->setEnabled(locked);
}

void CCfgConVersionDlg::onRunFinished(int result) {
    run_->wait();
    ConversionEngine& conversion = engine();
    // The engine's summary is read only after run_->wait() returns.
    const ConversionSummary summary = conversion.summary();
    // A cancelled run is reported as a break whatever result says; otherwise a result of 0 means
    // success.
    if (summary.cancelled) {
        messages().showMessage(translate("Convert Break!") + "\n" + describeSummary(summary), Icon::Warning);
    } else if (result == 0) {
        messages().showMessage(translate("Convert Succeed!"), Icon::Information);
    } else {
        messages().showMessage(translate("Convert Fail!"), Icon::Warning);
    }
    progress_->hide();
    // The break flag is cleared only after the summary has been read.
    conversion.ClearBreakFlag();

    // What the run did, and what it has to say about the list's rows and
    // columns, or the devices whose file failed.
    std::string report = describeSummary(summary);
    if (const std::string rows = describeRowReport(conversion.rowReport()); !rows.empty()) report += "\n" + rows;
    report_->setPlainText(qt(report));
    report_->show();
    // The page is unlocked before runFinished is emitted, so listeners find it usable.
    running_ = false;
    setInputsLocked(false);
    emit runFinished(result);
}

}    // namespace ordalis
