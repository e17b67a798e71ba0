/*
 * Builds the main window: the four pages in a tab control beside a preview column, joined by a
 * splitter. The window owns the configuration document, whose observer is the preview model, and
 * the message, file-dialog and file-command services the pages use. A tab change picks which lines
 * the preview shows, the document's or the conversion copy. A model change goes through the
 * resource set and resets the per-model pages. Closing first asks about unsaved changes through
 * the file commands.
 */
#include "gui/ordalisdlg.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/base/language.h"
#include "core/base/textfields.h"
#include "core/batch/conversionengine.h"
#include "gui/advancedcfgdlg.h"
#include "gui/cfgconversiondlg.h"
#include "gui/csvcfgdlg.h"
#include "gui/fontlistbox.h"
#include "gui/keydialoglauncher.h"
#include "gui/phonecfgdlg.h"
#include "gui/previewchecker.h"
#include "gui/previewmodel.h"

namespace ordalis {

namespace {

// Set by the constructor and cleared by the destructor only while it still points at that window;
// instance() reads it.
COrdalisDlg* theMainWindow = nullptr;

// The caption is a fixed banner, the same in both languages.
constexpr const char* kBanner = "OrdalisTool [2.0.0.17+Jun  9 2018,12:38:34]";

QString qt(const std::string& text) { return QString::fromStdString(text); }

}    // namespace

// Members are built in declaration order, so fileCommands_ receives a document and a message
// service that already exist.
COrdalisDlg::COrdalisDlg(Language language, QWidget* parent)
    : QMainWindow(parent),
      language_(language),
      messages_(this),
      fileDialogs_(this),
      fileCommands_(document_, *this, messages_),
      resourceSet_(messages_),
      keyDialogs_(std::make_unique<KeyDialogLauncher>(*this)) {
    setObjectName(QStringLiteral("mainWindow"));
    // Set before buildWidgets, so widgets built there can already reach this window through
    // instance().
    theMainWindow = this;
    setWindowTitle(QString::fromLatin1(kBanner));
    buildWidgets();
    buildMenus();
    applyTexts();
    // The observer is attached only after buildWidgets has created the preview model; showLines
    // then fills the preview for the first time.
    document_.setObserver(previewModel_);
    document_.showLines({});
}

COrdalisDlg::~COrdalisDlg() {
    // The document stops reporting to the preview model before the members and child widgets are
    // destroyed.
    document_.setObserver(nullptr);
    if (theMainWindow == this) theMainWindow = nullptr;
}

COrdalisDlg* COrdalisDlg::instance() { return theMainWindow; }

void COrdalisDlg::buildWidgets() {
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("pageTabWidget"));
    // The captions are shown whole: the tab side never gets narrower than its tabs.
    tabs_->setUsesScrollButtons(false);
    tabs_->setElideMode(Qt::ElideNone);
    phonePage_ = new CPhoneCfgDlg;
    // A click on a key hot spot opens that key's dialog.
    phonePage_->setHotSpotHandler(keyDialogs_.get());
    csvPage_ = new CCsvCfgDlg;
    conversionPage_ = new CCfgConVersionDlg(language_);
    // The tabs are added in the order of Tab, whose values serve as tab indexes throughout this
    // file.
    tabs_->addTab(phonePage_, QString());
    tabs_->addTab(buildAdvancedTab(), QString());
    tabs_->addTab(csvPage_, QString());
    tabs_->addTab(conversionPage_, QString());

    modelCombo_ = new QComboBox;
    modelCombo_->setObjectName(QStringLiteral("modelComboBox"));
    modelCombo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    previewLabel_ = new QLabel;
    previewLabel_->setObjectName(QStringLiteral("previewLabel"));
    previewLabel_->hide();

    // The model exists before the list box and the checker, which both take it.
    previewModel_ = new PreviewModel(this);
    preview_ = new CFontListBox;
    preview_->setPreviewModel(previewModel_);
    previewChecker_ = new PreviewChecker(*previewModel_, resourceSet_, this);
    previewFindingsLabel_ = new QLabel;
    previewFindingsLabel_->setObjectName(QStringLiteral("previewFindingsLabel"));
    previewFindingsLabel_->setWordWrap(true);
    previewFindingsLabel_->hide();
    connect(previewChecker_, &PreviewChecker::checked, this, &COrdalisDlg::showPreviewFindings);

    auto* previewTop = new QHBoxLayout;
    previewTop->addWidget(previewLabel_);
    previewTop->addStretch();
    previewTop->addWidget(modelCombo_);
    auto* previewColumn = new QWidget;
    auto* previewLayout = new QVBoxLayout(previewColumn);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addLayout(previewTop);
    previewLayout->addWidget(preview_, 1);
    previewLayout->addWidget(previewFindingsLabel_);

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("mainSplitter"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(tabs_);
    splitter->addWidget(previewColumn);
    // On resize the tabs take three parts of the change and the preview two.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setSizes({640, 420});

    auto* central = new QWidget;
    auto* centralLayout = new QHBoxLayout(central);
    centralLayout->setContentsMargins(6, 6, 6, 6);
    centralLayout->addWidget(splitter);
    setCentralWidget(central);
    // The preferred size, cut to the screen's free area with room for the frame.
    QSize size = preferredSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // A free area of 1366x728 gives a bound of 1342x680, so the window opens at 1080x680.
        size = size.boundedTo(screen->availableGeometry().size() - QSize(24, 48));
    }
    resize(size);

    // Connected after the tabs were added, so adding them calls none of these slots.
    connect(tabs_, &QTabWidget::currentChanged, this, &COrdalisDlg::onTabChanged);
    connect(modelCombo_, &QComboBox::activated, this, &COrdalisDlg::onModelActivated);
    connect(preview_, &CFontListBox::lineEdited, this, &COrdalisDlg::onPreviewLineEdited);

    tabs_->setCurrentIndex(static_cast<int>(Tab::Phone));
}

QWidget* COrdalisDlg::buildAdvancedTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("advancedTab"));

    objectCombo_ = new QComboBox;
    objectCombo_->setObjectName(QStringLiteral("objectComboBox"));
    objectCombo_->setMinimumContentsLength(16);
    objectCombo_->view()->setMinimumWidth(220);
    indexCombo_ = new QComboBox;
    indexCombo_->setObjectName(QStringLiteral("indexComboBox"));
    indexCombo_->setMinimumContentsLength(10);
    indexCombo_->view()->setMinimumWidth(150);
    // Hidden until indexComboActive_ is set; onTabChanged shows it again then.
    indexCombo_->hide();

    advancedPage_ = new CAdvancedCfgDlg;
    advancedArea_ = new QScrollArea;
    advancedArea_->setObjectName(QStringLiteral("advancedScrollArea"));
    advancedArea_->setWidgetResizable(true);
    advancedArea_->setWidget(advancedPage_);
    // One line of the scroll bar moves the page by 23 pixels; a wheel notch by the platform's lines per notch.
    advancedArea_->verticalScrollBar()->setSingleStep(23);

    saveButton_ = new QPushButton;
    saveButton_->setObjectName(QStringLiteral("saveButton"));
    deleteAllButton_ = new QPushButton;
    deleteAllButton_->setObjectName(QStringLiteral("deleteAllButton"));
    addModifyAllButton_ = new QPushButton;
    addModifyAllButton_->setObjectName(QStringLiteral("addModifyAllButton"));
    for (QPushButton* button : {saveButton_, deleteAllButton_, addModifyAllButton_}) {
        button->setAutoDefault(false);    // Enter presses no button
        // Shown again once an entry past the first of the object list is selected (see
        // onTabChanged).
        button->hide();
    }

    auto* top = new QHBoxLayout;
    top->addWidget(objectCombo_);
    top->addWidget(indexCombo_);
    top->addStretch();
    top->addWidget(advancedPage_->filterBox());
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(saveButton_);
    bottom->addStretch();
    bottom->addWidget(deleteAllButton_);
    bottom->addWidget(addModifyAllButton_);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(top);
    layout->addWidget(advancedArea_, 1);
    layout->addLayout(bottom);

    connect(objectCombo_, &QComboBox::activated, this, &COrdalisDlg::onObjectActivated);
    connect(indexCombo_, &QComboBox::activated, this, &COrdalisDlg::onIndexActivated);
    connect(addModifyAllButton_, &QPushButton::clicked, this, [this] { advancedPage_->AddModifyAll(); });
    connect(deleteAllButton_, &QPushButton::clicked, this, &COrdalisDlg::onDeleteAll);
    connect(saveButton_, &QPushButton::clicked, this, &COrdalisDlg::saveFile);
    return tab;
}

void COrdalisDlg::applyTexts() {
    // Texts composed at run time go through translate(); the menus are built
    // in the window's language already.
    tabs_->setTabText(static_cast<int>(Tab::Phone), qt(translate("Phone Configuration")));
    tabs_->setTabText(static_cast<int>(Tab::Advanced), qt(translate("Advanced Configuration")));
    tabs_->setTabText(static_cast<int>(Tab::Csv), qt(translate("CSV Configuration")));
    tabs_->setTabText(static_cast<int>(Tab::Conversion), qt(translate("Configuration Conversion")));
    addModifyAllButton_->setText(qt(translate("Add/Modify All")));
    deleteAllButton_->setText(qt(translate("Delete All")));
    saveButton_->setText(qt(translate("Save")));
    previewLabel_->setText(qt(translate("CFG Preview")));
}

StartupReport COrdalisDlg::initialise(const StartupOptions& options) {
    document_.setSaved(true);
    indexComboActive_ = false;
    // The resource set starts first: the model list, its selection and the device resources below
    // all come from it.
    StartupReport report = resourceSet_.start(options);

    {
        // Blocked, so the refill and the selection reach no slot listening to the combo.
        const QSignalBlocker blocker(modelCombo_);
        modelCombo_->clear();
        for (const std::string& name : resourceSet_.modelNames()) modelCombo_->addItem(qt(name));
        modelCombo_->setCurrentIndex(resourceSet_.selectedIndex());
    }
    showDeviceResources(report.device);
    csvPage_->SetupGrid();
    fillObjectCombo();
    updateMenuState(false);
    previewChecker_->schedule();
    return report;
}

std::string COrdalisDlg::currentDevice() const { return resourceSet_.currentDevice(); }

Tab COrdalisDlg::currentTab() const { return static_cast<Tab>(tabs_->currentIndex()); }

void COrdalisDlg::showDeviceResources(const DeviceResources& resources) {
    // An empty field leaves the page's current picture or hot spots as they are.
    if (!resources.picture.empty()) phonePage_->loadPicture(resources.picture);
    if (!resources.hotSpotFolder.empty()) phonePage_->buildHotSpots(resources.hotSpotFolder);
}

void COrdalisDlg::showPreviewFor(Tab tab) {
    if (tab == Tab::Conversion) {
        // Only the conversion tab shows the conversion copy; the other three show the document's
        // lines.
        document_.showLines({}, conversionPreviewLines());
    } else {
        document_.showLines({});
    }
}

void COrdalisDlg::loadConversionPreview() {
    // Replaces any earlier copy, so edits made to the previous template preview are dropped.
    conversionPreview_ = LineList(ConversionEngine::Instance().previewLines());
    // On another tab, the copy waits until the conversion tab is shown.
    if (currentTab() == Tab::Conversion) showPreviewFor(Tab::Conversion);
}

void COrdalisDlg::onTabChanged(int index) {
    // A clicked tab takes no focus, so an open preview edit would be dropped
    // by the refill below; it ends as leaving the editor does, into the lines
    // it was made on.
    preview_->endEdit(true);
    const Tab tab = static_cast<Tab>(index);
    const bool conversion = tab == Tab::Conversion;
    previewLabel_->setVisible(conversion);
    // The conversion tab locks the document commands; any other tab passes false, leaving greyed
    // only the commands the device has no keys for.
    updateMenuState(conversion);
    // The conversion page works alone: no model switch, no document commands.
    modelCombo_->setEnabled(!conversion);
    showPreviewFor(tab);

    if (tab == Tab::Advanced) {
        // Controls the rules leave hidden keep the state they had.
        if (indexComboActive_) indexCombo_->show();
        // The buttons return only when an entry past the first is selected.
        if (objectCombo_->currentIndex() > 0) {
            for (QPushButton* button : {addModifyAllButton_, saveButton_, deleteAllButton_}) button->show();
        }
        // Focus moves to the new page, so keyboard input follows the tab.
        advancedPage_->setFocus(Qt::TabFocusReason);
    } else if (conversion) {
        conversionPage_->setFocus(Qt::TabFocusReason);
    } else {
        modelCombo_->setFocus(Qt::TabFocusReason);
    }
}

void COrdalisDlg::onModelActivated(int index) {
    if (index == resourceSet_.modelIndex()) return;    // the model in effect chosen again
    // The resource set is told whether the document has no lines, and may decline the switch.
    const DeviceSwitch change = resourceSet_.switchDevice(index, document_.cfgLines().empty());
    if (change.outcome == DeviceSwitch::Outcome::Declined) {
        const QSignalBlocker blocker(modelCombo_);
        // The list goes back to the index the resource set names, without emitting signals.
        modelCombo_->setCurrentIndex(change.restoreIndex);
        return;
    }
    // Hot spots are cleared first because showDeviceResources keeps the old ones when the new
    // folder is empty.
    phonePage_->clearHotSpots();
    showDeviceResources(change.resources);
    // Everything tied to the old model is reset before the object list is refilled for the new
    // one.
    indexComboActive_ = false;
    hideAdvancedControls();
    advancedPage_->ClearRows();
    csvPage_->SetupGrid();
    fillObjectCombo();
    updateMenuState(false);
    previewChecker_->schedule();    // the lines stay; what the model is offered changed
}

void COrdalisDlg::showPreviewFindings(int errors, int warnings) {
    // With no findings the label hides and keeps its old text.
    previewFindingsLabel_->setVisible(errors + warnings > 0);
    if (errors + warnings == 0) return;
    // 2 errors and 1 warning give "Errors: 2, warnings: 1 (checked for" followed by the model name
    // and ")".
    previewFindingsLabel_->setText(qt(fillFields(
        translate("Errors: {errors}, warnings: {warnings} (checked for {model})"),
        {{"errors", std::to_string(errors)}, {"warnings", std::to_string(warnings)}, {"model", currentDevice()}})));
    previewFindingsLabel_->setToolTip(qt(translate("Point at a coloured line to read what is wrong with it.")));
}

void COrdalisDlg::onPreviewLineEdited(int row, const QString& newText, const QByteArray& oldLine) {
    // The lines on show, which are those of the tab shown before while a tab change ends the edit.
    LineList& list = previewModel_->lines() == &conversionPreview_ ? conversionPreview_ : document_.cfgLines();
    if (!document_.applyPreviewEdit(list, static_cast<std::size_t>(row), newText.toStdString(),
                                    oldLine.toStdString())) {
        // The line went away while it was edited: the edit is not lost without a word.
        messages_.showMessage(
            translate("The edited line is no longer in the file; the edit was not applied: ") + newText.toStdString(),
            Icon::Warning);
    }
}

void COrdalisDlg::setPreviewRedraw(bool on) { preview_->setUpdatesEnabled(on); }

void COrdalisDlg::keyPressEvent(QKeyEvent* event) {
    // Esc closes the main window, as its close box does (after the question
    // about unsaved changes).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    // Esc with a modifier, and every other key, keeps the default handling.
    QMainWindow::keyPressEvent(event);
}

void COrdalisDlg::closeEvent(QCloseEvent* event) {
    // When closeConfirmed_ is set, the question is skipped and the window closes.
    if (!closeConfirmed_) {
        // Taking focus from an open preview editor ends its edit, as leaving the editor does,
        // before the question about changes.
        modelCombo_->setFocus(Qt::OtherFocusReason);
        if (!fileCommands_.askSaveChanges()) {
            // Declining keeps the window open and its state untouched.
            event->ignore();
            return;
        }
    }
    // Rows and hot spots are cleared only once the close is certain.
    advancedPage_->ClearRows();
    phonePage_->clearHotSpots();
    event->accept();
}

}    // namespace ordalis
