#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/base/language.h"
#include "core/document/configdocument.h"
#include "core/document/filecommandhost.h"
#include "core/document/filecommands.h"
#include "core/document/linelist.h"
#include "core/shell/resourceset.h"
#include "gui/filedialogservice.h"
#include "gui/messageboxservice.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace ordalis {

class CAccountDlg;
class CAdvancedCfgDlg;
class CCfgConVersionDlg;
class CCsvCfgDlg;
class CFontListBox;
class CPhoneCfgDlg;
class CPhoneSettingDlg;
class KeyDialogLauncher;
class PreviewChecker;
class PreviewModel;

// The menu commands of the main window.
enum class MenuCommand {
    New,
    Open,
    Save,
    SaveAs,
    FtpUpload,
    ProgramSettings,
    Exit,
    MemoryKey,
    LineKey,
    ExtKey,
    Account,
    ConfiguredItems,
    PhoneSetting,
    ViewHistory,
    Xml,
    Help,
    Language,
};

// The tabs of the main window, in order.
enum class Tab { Phone = 0, Advanced = 1, Csv = 2, Conversion = 3 };

// The program's one main window: the menus, the four pages in a tab control,
// the device model list and the preview of the configuration document it
// owns. Pages and dialogs reach it through instance().
class COrdalisDlg final : public QMainWindow, private FileCommandHost {
    Q_OBJECT

public:
    explicit COrdalisDlg(Language language, QWidget* parent = nullptr);
    ~COrdalisDlg() override;

    // The running main window; null when there is none.
    static COrdalisDlg* instance();
    // The size the window opens with when the screen has room for it.
    static QSize preferredSize() { return {1080, 700}; }

    // Start-up: resources, catalogues, model list, the selected device's
    // resources, object list and menus. Messages go through the message-box
    // service (queue answers on it first in tests).
    StartupReport initialise(const StartupOptions& options = {});

    Language language() const { return language_; }
    ConfigDocument& document() { return document_; }
    FileCommands& fileCommands() { return fileCommands_; }
    ModelResourceSet& resourceSet() { return resourceSet_; }
    MessageBoxService& messageBoxService() { return messages_; }
    FileDialogService& fileDialogs() { return fileDialogs_; }
    // Opens the key dialogs from the menu and the phone page's hot spots.
    KeyDialogLauncher& keyDialogs() { return *keyDialogs_; }
    QAction* action(MenuCommand command) const;
    CFontListBox* preview() const { return preview_; }
    PreviewModel* previewModel() const { return previewModel_; }
    // Marks the preview's lines with what a check for the current model finds.
    PreviewChecker* previewChecker() const { return previewChecker_; }
    CPhoneCfgDlg* phonePage() const { return phonePage_; }

    // The selected entry of the model list; empty when nothing is selected.
    std::string currentDevice() const;
    // Greys the document and configuration commands while `locked`, and the
    // configuration commands the current device has no keys for.
    void updateMenuState(bool locked);
    // Refills the object list of the Advanced tab for the current device.
    void fillObjectCombo();
    // Empties the document and the preview and resets the pages; with
    // `resetCsvPage` the CSV page starts a new table too.
    void resetDocument(bool resetCsvPage);
    // Switches the preview's repainting off around bulk changes.
    void setPreviewRedraw(bool on);
    bool indexComboActive() const { return indexComboActive_; }
    void setIndexComboActive(bool active) { indexComboActive_ = active; }
    // The Advanced tab's object and index lists, which the advanced page reads
    // and fills, and its buttons, which the page shows with an object.
    QComboBox* objectCombo() const { return objectCombo_; }
    QComboBox* indexCombo() const { return indexCombo_; }
    void showAdvancedButtons();

    // The lines the preview shows and edits while the Configuration Conversion
    // tab is shown: a copy of the conversion engine's template preview, taken
    // by loadConversionPreview() (the engine reads its template from the file,
    // so edits here change the preview only), kept across tab changes.
    LineList& conversionPreviewLines() { return conversionPreview_; }
    // Takes the engine's template preview after the conversion page loaded a
    // template, and shows it when the conversion tab is shown.
    void loadConversionPreview();

    // Starts the program again after a language change; by default the
    // running executable, without arguments. Tests replace it.
    void setRestartHandler(std::function<bool()> restart) { restart_ = std::move(restart); }

public slots:
    void newFile();
    void openFile();
    void saveFile();
    void saveFileAs();
    void ftpUpload();
    void exitProgram();
    void switchLanguage();
    // Configuration > Account and Phone Setting: the window's own dialog, modal.
    void openAccountDialog();
    void openPhoneSettingDialog();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // FileCommandHost
    std::optional<std::string> chooseOpenPath(const std::string& title) override;
    std::optional<std::string> chooseSavePath(const std::string& title) override;
    std::size_t csvRowCount() const override;
    bool saveCsvFile() override;
    void setDefaultDevice() override;
    void resetPages(bool resetCsvPage) override;

    void buildWidgets();
    QWidget* buildAdvancedTab();
    void buildMenus();
    void applyTexts();

    void onTabChanged(int index);
    void onModelActivated(int index);
    void onObjectActivated(int index);
    void onIndexActivated(int index);
    void onDeleteAll();
    void onPreviewLineEdited(int row, const QString& newText, const QByteArray& oldLine);
    void showPreviewFindings(int errors, int warnings);

    void showDeviceResources(const DeviceResources& resources);
    void hideAdvancedControls();
    void showPreviewFor(Tab tab);
    Tab currentTab() const;

    Language language_;
    ConfigDocument document_;
    MessageBoxService messages_;
    FileDialogService fileDialogs_;
    FileCommands fileCommands_;
    ModelResourceSet resourceSet_;
    LineList conversionPreview_;
    bool indexComboActive_ = false;
    bool closeConfirmed_ = false;
    std::function<bool()> restart_;
    std::unique_ptr<KeyDialogLauncher> keyDialogs_;

    std::map<MenuCommand, QAction*> actions_;
    QTabWidget* tabs_ = nullptr;
    QComboBox* modelCombo_ = nullptr;
    QComboBox* objectCombo_ = nullptr;
    QComboBox* indexCombo_ = nullptr;
    QPushButton* addModifyAllButton_ = nullptr;
    QPushButton* deleteAllButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QLabel* previewLabel_ = nullptr;
    QScrollArea* advancedArea_ = nullptr;
    CFontListBox* preview_ = nullptr;
    PreviewModel* previewModel_ = nullptr;
    PreviewChecker* previewChecker_ = nullptr;
    QLabel* previewFindingsLabel_ = nullptr;
    CPhoneCfgDlg* phonePage_ = nullptr;
    CAdvancedCfgDlg* advancedPage_ = nullptr;
    CCsvCfgDlg* csvPage_ = nullptr;
    CCfgConVersionDlg* conversionPage_ = nullptr;
    CAccountDlg* accountDialog_ = nullptr;
    CPhoneSettingDlg* phoneSettingDialog_ = nullptr;
};

}    // namespace ordalis
