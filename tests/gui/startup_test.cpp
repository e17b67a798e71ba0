// Start-up of the main window, the device switch, the menu state and the
// tab rules, on a throwaway program folder.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "core/catalogue/translatorconfig.h"
#include "gui/fontlistbox.h"
#include "gui/ordalisdlg.h"
#include "gui/previewmodel.h"
#include "support/guitestfolder.h"
#include "support/windowprobes.h"

using namespace ordalis;
using namespace ordalis::guitest;

namespace {

// Finds a combo box by object name; findChild gives null when no child has that name, so each name
// used below must match the window's widgets.
QComboBox* combo(const COrdalisDlg& window, const char* name) {
    return window.findChild<QComboBox*>(QString::fromLatin1(name));
}

// Reads the enabled state of the menu action the window maps to command.
bool enabled(const COrdalisDlg& window, MenuCommand command) { return window.action(command)->isEnabled(); }

}    // namespace

// Each slot builds its own TestProgramFolder and main window, so catalogues, current directory and
// language start fresh and no test depends on another's order.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void goodDataFillsModelListAndMenus();
    void brokenCatalogueIsToldAndStartGoesOn();
    void brokenTranslatorIsTold();
    void deviceSwitchQuestion_data();
    void deviceSwitchQuestion();
    void conversionTabLocksAndUnlocks();
    void advancedTabControls();
    void chineseInterfaceTexts();
    void englishMenuTexts();
    void windowFitsTheScreen();
};

// Start-up on the complete fixture: the default device is chosen, lists and menus fill, and
// nothing is reported.
void StartupTest::goodDataFillsModelListAndMenus() {
    TestProgramFolder folder;
    auto window = startMainWindow();

    QCOMPARE(window->windowTitle(), QStringLiteral("OrdalisTool [2.0.0.17+Jun  9 2018,12:38:34]"));
    QComboBox* models = combo(*window, "modelComboBox");
    // Models appear in the order of the fixture's phone catalogue.
    QCOMPARE(entries(models), (QStringList{"Fir-10", "Fir-20", "Oak-30"}));
    // The fixture's defaultDev is Fir-20, the second of three items, hence index 1.
    QCOMPARE(models->currentIndex(), 1);    // the default device
    QCOMPARE(window->currentDevice(), std::string("Fir-20"));
    // A good start shows no message box at all.
    QVERIFY(window->messageBoxService().shownTexts().isEmpty());

    // The family's objects in byte order behind "Option".
    QCOMPARE(entries(combo(*window, "objectComboBox")), (QStringList{"Option", "account", "linekey", "network"}));

    // Fir-20: accounts and line keys, no memory or expansion keys.
    QVERIFY(enabled(*window, MenuCommand::New));
    // Fir-20's layout has AccountNum 2 and LineKeyNum 3 but MemoryKeyNum 0 and ExpKeyNum 0, which
    // gives these four states.
    QVERIFY(enabled(*window, MenuCommand::Account));
    QVERIFY(enabled(*window, MenuCommand::LineKey));
    QVERIFY(!enabled(*window, MenuCommand::MemoryKey));
    QVERIFY(!enabled(*window, MenuCommand::ExtKey));
    QVERIFY(enabled(*window, MenuCommand::PhoneSetting));
    // These five commands stay greyed right after start even with a valid device.
    for (MenuCommand always : {MenuCommand::ConfiguredItems, MenuCommand::ProgramSettings, MenuCommand::ViewHistory,
                               MenuCommand::Xml, MenuCommand::Help}) {
        QVERIFY(!enabled(*window, always));
    }
    // The window opens on the first tab.
    QCOMPARE(window->findChild<QTabWidget*>(QStringLiteral("pageTabWidget"))->currentIndex(), 0);
    // A fresh document counts as saved and the preview starts with no rows.
    QVERIFY(window->document().saved());
    QCOMPARE(window->previewModel()->rowCount(), 0);
}

// A truncated phone catalogue must give one message and a window without a device, not an aborted
// start.
void StartupTest::brokenCatalogueIsToldAndStartGoesOn() {
    TestProgramFolder folder({.brokenPhoneConfig = true});
    auto window = startMainWindow();

    // Exactly one message, the catalogue failure; the missing device adds no further errors.
    QCOMPARE(window->messageBoxService().shownTexts(), QStringList{QStringLiteral("Init Phone Config Data Fail!")});
    QCOMPARE(combo(*window, "modelComboBox")->count(), 0);
    QCOMPARE(window->currentDevice(), std::string());
    // No device: the configuration commands are greyed, the File commands work.
    QVERIFY(!enabled(*window, MenuCommand::Account));
    QVERIFY(!enabled(*window, MenuCommand::LineKey));
    QVERIFY(enabled(*window, MenuCommand::Open));
    // Without a device the object box lists only "Option".
    QCOMPARE(entries(combo(*window, "objectComboBox")), QStringList{"Option"});

    // The document still works.
    window->document().addLine("account.1.label = a");
    // One added line gives one preview row, so the preview stays tied to the document.
    QCOMPARE(window->previewModel()->rowCount(), 1);
}

// A truncated Fir translator is reported while the phone catalogue still loads all three models.
void StartupTest::brokenTranslatorIsTold() {
    TestProgramFolder folder({.brokenTranslator = true});
    auto window = startMainWindow();
    // Fir-20, the default, uses the broken translator file, so its objects are absent and only
    // "Option" remains.
    QCOMPARE(window->messageBoxService().shownTexts(), QStringList{QStringLiteral("Invalid Xml File")});
    QCOMPARE(combo(*window, "modelComboBox")->count(), 3);
    QCOMPARE(entries(combo(*window, "objectComboBox")), QStringList{"Option"});
}

// Each row gives whether the document is empty, the model index to choose, the queued answer,
// whether the question must appear and the index expected afterwards; index 1 is Fir-20, the start
// device.
void StartupTest::deviceSwitchQuestion_data() {
    QTest::addColumn<bool>("documentEmpty");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("answer");    // 0: none queued
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("selectedAfter");

    // An empty document switches without asking, even to Oak-30, whose resource file differs from
    // Fir-20's.
    QTest::newRow("empty document, other family: not asked") << true << 2 << 0 << false << 2;
    // Fir-10 shares Fir-20's resource file and translator, so there is no question even with a
    // line in the document.
    QTest::newRow("same family: not asked") << false << 0 << 0 << false << 0;
    QTest::newRow("other family, Yes") << false << 2 << int(Answer::Yes) << true << 2;
    // No and a closed box both put the selection back on Fir-20, index 1.
    QTest::newRow("other family, No: restored") << false << 2 << int(Answer::No) << true << 1;
    QTest::newRow("other family, box closed: restored") << false << 2 << int(Answer::Closed) << true << 1;
}

void StartupTest::deviceSwitchQuestion() {
    QFETCH(bool, documentEmpty);
    QFETCH(int, target);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(int, selectedAfter);

    TestProgramFolder folder;
    auto window = startMainWindow();
    // One line makes the document non-empty, which is what makes a switch to the other family ask.
    if (!documentEmpty) window->document().addLine("account.1.label = Reception");
    // The answer is queued before the switch so the question takes it when shown; 0 leaves the
    // queue empty.
    if (answer != 0) window->messageBoxService().queueAnswer(static_cast<Answer>(answer));

    chooseModel(*window, target);

    const QStringList expectedTexts =
        asked ? QStringList{QStringLiteral("Some of configurations  you have created may not work on this new "
                                           "phone model. Are you sure to switch the model?")}
              : QStringList{};
    // The question must appear exactly once when asked and not at all otherwise.
    QCOMPARE(window->messageBoxService().shownTexts(), expectedTexts);
    QCOMPARE(combo(*window, "modelComboBox")->currentIndex(), selectedAfter);
    // The resource set must follow the combo box, so a refused switch restores both, not only the
    // visible selection.
    QCOMPARE(window->resourceSet().modelIndex(), selectedAfter);
    // The document is never touched by a switch.
    QCOMPARE(window->document().cfgLines().size(), documentEmpty ? std::size_t{0} : std::size_t{1});

    const QStringList objects = entries(combo(*window, "objectComboBox"));
    // Index 2 is Oak-30: its translator gives memorykey and time in byte order, and its layout has
    // MemoryKeyNum 4, ExpKeyNum 20 and LineKeyNum 0.
    if (selectedAfter == 2) {
        QCOMPARE(objects, (QStringList{"Option", "memorykey", "time"}));
        QVERIFY(enabled(*window, MenuCommand::MemoryKey));
        QVERIFY(enabled(*window, MenuCommand::ExtKey));
        QVERIFY(!enabled(*window, MenuCommand::LineKey));
    } else {
        // Fir-10 and Fir-20 share a translator, so both give the same object list.
        QCOMPARE(objects, (QStringList{"Option", "account", "linekey", "network"}));
    }
    if (selectedAfter == 0) {
        // Fir-10 has an account but no keys.
        QVERIFY(enabled(*window, MenuCommand::Account));
        // Fir-10's layout has AccountNum 1 and LineKeyNum 0.
        QVERIFY(!enabled(*window, MenuCommand::LineKey));
    }
}

// The conversion tab greys the model box and the file and configuration commands, shows the
// preview label and points the preview at its own lines; leaving the tab undoes all of that.
void StartupTest::conversionTabLocksAndUnlocks() {
    TestProgramFolder folder;
    auto window = startMainWindow();
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("pageTabWidget"));
    auto* label = window->findChild<QLabel*>(QStringLiteral("previewLabel"));
    const MenuCommand locked[] = {MenuCommand::New,          MenuCommand::Open,      MenuCommand::Save,
                                  MenuCommand::SaveAs,       MenuCommand::LineKey,   MenuCommand::Account,
                                  MenuCommand::PhoneSetting, MenuCommand::MemoryKey, MenuCommand::ExtKey};
    // With one document line, the later row count of 1 tells the document apart from the
    // conversion lines.
    window->document().addLine("account.1.label = a");

    tabs->setCurrentIndex(int(Tab::Conversion));
    QVERIFY(!combo(*window, "modelComboBox")->isEnabled());
    for (MenuCommand command : locked)
        QVERIFY2(!enabled(*window, command), qPrintable(window->action(command)->text()));
    // Upload, exit and language switching stay available on the conversion tab.
    QVERIFY(enabled(*window, MenuCommand::FtpUpload));
    QVERIFY(enabled(*window, MenuCommand::Exit));
    QVERIFY(enabled(*window, MenuCommand::Language));
    QVERIFY(!label->isHidden());
    // The preview shows the conversion page's lines, not the document.
    QCOMPARE(window->previewModel()->lines(), &window->conversionPreviewLines());

    // Each tab is entered straight from the conversion tab, so every pass tests unlocking rather
    // than a move between two unlocked tabs.
    for (Tab tab : {Tab::Phone, Tab::Csv, Tab::Advanced}) {
        tabs->setCurrentIndex(int(Tab::Conversion));
        tabs->setCurrentIndex(int(tab));
        QVERIFY(combo(*window, "modelComboBox")->isEnabled());
        QVERIFY(label->isHidden());
        // Back to what the device offers (Fir-20).
        QVERIFY(enabled(*window, MenuCommand::New));
        QVERIFY(enabled(*window, MenuCommand::SaveAs));
        QVERIFY(enabled(*window, MenuCommand::LineKey));
        QVERIFY(enabled(*window, MenuCommand::PhoneSetting));
        QVERIFY(!enabled(*window, MenuCommand::MemoryKey));
        // Compared by address: the preview must point at the document's own line container again.
        QCOMPARE(window->previewModel()->lines(), &window->document().cfgLines());
        // That row is the line added before the tabs were switched.
        QCOMPARE(window->previewModel()->rowCount(), 1);
    }
}

// Walks the advanced tab's object box through "Option", an object with a range, one without and
// back, checking the index list, the three buttons and Delete All.
void StartupTest::advancedTabControls() {
    TestProgramFolder folder;
    auto window = startMainWindow();
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("pageTabWidget"));
    tabs->setCurrentIndex(int(Tab::Advanced));
    QComboBox* objects = combo(*window, "objectComboBox");
    QComboBox* indexes = combo(*window, "indexComboBox");
    auto button = [&](const char* name) { return window->findChild<QPushButton*>(QString::fromLatin1(name)); };
    const char* buttons[] = {"addModifyAllButton", "deleteAllButton", "saveButton"};

    // "Option": no buttons, no index list.
    for (const char* name : buttons) QVERIFY(button(name)->isHidden());
    QVERIFY(indexes->isHidden());

    // An indexed object: as many entries as the device has keys of its kind.
    objects->setCurrentIndex(2);
    // Setting the index alone does not emit activated, so the signal is raised by hand to run the
    // window's handler.
    emit objects->activated(2);    // linekey
    QVERIFY(!indexes->isHidden());
    // Fir-20 has LineKeyNum 3 and the translator gives linekey range 1-3, hence three entries.
    QCOMPARE(entries(indexes), (QStringList{"linekey 1", "linekey 2", "linekey 3"}));
    QVERIFY(window->indexComboActive());
    for (const char* name : buttons) QVERIFY(!button(name)->isHidden());

    // Delete All takes every line under "linekey.2", never "linekey.20".
    for (const char* line : {"linekey.2.type = 15", "linekey.2.value = 2001", "linekey.20.type = 15",
                             "linekey.1.type = 15", "account.1.label = linekey.2"}) {
        window->document().addLine(line);
    }
    // Marking the document saved first lets the later check show that Delete All marked it
    // unsaved.
    window->document().setSaved(true);
    // Index 1 selects "linekey 2".
    indexes->setCurrentIndex(1);
    button("deleteAllButton")->click();
    // Only keys under "linekey.2." go: "linekey.20.type" stays, and "account.1.label = linekey.2"
    // stays because only its value matches; the expected lines are in byte order, not the order
    // they were added.
    QCOMPARE(window->document().cfgLines().lines(),
             (std::vector<std::string>{"account.1.label = linekey.2", "linekey.1.type = 15", "linekey.20.type = 15"}));
    QVERIFY(!window->document().saved());
    // The preview follows the document: three lines, three rows.
    QCOMPARE(window->previewModel()->rowCount(), 3);

    // An object without range: no index list; Delete All takes the object's lines.
    objects->setCurrentIndex(3);
    emit objects->activated(3);    // network
    QVERIFY(indexes->isHidden());
    QVERIFY(!window->indexComboActive());
    window->document().addLine("network.vlan = 4");
    // "networkx.a" shares the "network" prefix without the dot and must survive Delete All.
    window->document().addLine("networkx.a = 1");
    button("deleteAllButton")->click();
    QVERIFY(!window->document().cfgLines().containsKey("network.vlan", Match::Key));
    QVERIFY(window->document().cfgLines().containsKey("networkx.a", Match::Key));

    // The range of the object counts when the device has no keys of its kind.
    objects->setCurrentIndex(1);
    emit objects->activated(1);    // account: no key kind of that name
    // Two entries, matching the account range 1-2.
    QCOMPARE(entries(indexes), (QStringList{"account 1", "account 2"}));

    // Leaving and coming back keeps what was shown; "Option" hides the buttons.
    tabs->setCurrentIndex(int(Tab::Phone));
    tabs->setCurrentIndex(int(Tab::Advanced));
    // Returning to the tab shows the account index list and buttons as they were left.
    QVERIFY(!indexes->isHidden());
    QVERIFY(!button("saveButton")->isHidden());
    objects->setCurrentIndex(0);
    // The same manual signal is needed for "Option".
    emit objects->activated(0);
    for (const char* name : buttons) QVERIFY(button(name)->isHidden());
    QVERIFY(indexes->isHidden());
}

// Starts in Chinese and checks tab captions, button and label texts, menu titles and every
// action's text, including the language action.
void StartupTest::chineseInterfaceTexts() {
    TestProgramFolder folder;
    // The language is passed when the window is built, before initialise.
    auto window = startMainWindow(Language::Chinese);
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("pageTabWidget"));
    QCOMPARE(tabs->tabText(0), QStringLiteral("话机配置"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("高级配置"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("CSV配置"));
    QCOMPARE(tabs->tabText(3), QStringLiteral("配置转换"));
    QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("addModifyAllButton"))->text(),
             QStringLiteral("添加/修改全部"));
    QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("deleteAllButton"))->text(), QStringLiteral("删除全部"));
    QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("saveButton"))->text(), QStringLiteral("保存"));
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("previewLabel"))->text(), QStringLiteral("配置预览"));
    QCOMPARE(combo(*window, "objectComboBox")->itemText(0), QStringLiteral("选项"));

    QCOMPARE(window->findChild<QMenu*>(QStringLiteral("fileMenu"))->title(), QStringLiteral("&文件(F)"));
    QCOMPARE(window->findChild<QMenu*>(QStringLiteral("configurationMenu"))->title(), QStringLiteral("配置(&C)"));
    QCOMPARE(window->findChild<QMenu*>(QStringLiteral("phoneMenu"))->title(), QStringLiteral("话机(&P)"));
    QCOMPARE(window->findChild<QMenu*>(QStringLiteral("languageMenu"))->title(), QStringLiteral("语言"));
    const QList<QPair<MenuCommand, QString>> texts = {
        {MenuCommand::New, "新建(&N)"},
        {MenuCommand::Open, "打开(&O)"},
        {MenuCommand::Save, "保存(&S)"},
        {MenuCommand::SaveAs, "另存为(&A)"},
        {MenuCommand::FtpUpload, "上传FTP(&F)"},
        {MenuCommand::ProgramSettings, "设置(&p)"},
        {MenuCommand::Exit, "退出(&X)"},
        {MenuCommand::MemoryKey, "存储按键(&M)"},
        {MenuCommand::LineKey, "账号按键(&L)"},
        {MenuCommand::ExtKey, "扩展台按键(&E)"},
        {MenuCommand::Account, "账号(&A)"},
        {MenuCommand::ConfiguredItems, "配置项(&C)"},
        {MenuCommand::PhoneSetting, "话机设置(&S)"},
        {MenuCommand::ViewHistory, "查看配置记录"},
        {MenuCommand::Xml, "XML"},
        {MenuCommand::Help, "帮助"},
        {MenuCommand::Language, "英文(English)"},
    };
    for (const auto& [command, text] : texts) QCOMPARE(window->action(command)->text(), text);
}

// Checks the English File and configuration menus item by item with separators, plus the language
// action and four shortcuts.
void StartupTest::englishMenuTexts() {
    TestProgramFolder folder;
    auto window = startMainWindow();
    auto* file = window->findChild<QMenu*>(QStringLiteral("fileMenu"));
    QCOMPARE(file->title(), QStringLiteral("&File(F)"));
    // Items and separators in order.
    QStringList items;
    // Separators become "-", so the list checks where they sit as well as the items.
    for (QAction* action : file->actions()) items.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(items, (QStringList{"&New(N)", "&Open(O)", "&Save(S)", "Save &As(A)", "-", "&FTP Upload(F)", "-",
                                 "&Program Settings(p)", "-", "Exit(&X)"}));
    auto* configuration = window->findChild<QMenu*>(QStringLiteral("configurationMenu"));
    items.clear();
    for (QAction* action : configuration->actions()) {
        items.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    QCOMPARE(items, (QStringList{"&Phone(P)", "&Account(A)", "&Configured Items(C)", "-", "Phone Setting(&S)", "-",
                                 "View Configuration History", "-", "XML", "-", "Help", "Language"}));
    // In English the language action offers Chinese.
    QCOMPARE(window->action(MenuCommand::Language)->text(), QStringLiteral("Chinese(中文)"));
    QCOMPARE(window->action(MenuCommand::New)->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    QCOMPARE(window->action(MenuCommand::Open)->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(window->action(MenuCommand::Save)->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(window->action(MenuCommand::SaveAs)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+S")));
}

// The window must be clamped to the screen's available area, and the tab bar must show every
// caption whole in both languages.
void StartupTest::windowFitsTheScreen() {
    // The offscreen screen (800 x 800) is narrower than the window's preferred size.
    TestProgramFolder folder;
    auto window = startMainWindow();
    window->show();
    const QSize available = window->screen()->availableGeometry().size();
    QVERIFY2(window->width() <= available.width() && window->height() <= available.height(),
             qPrintable(QStringLiteral("%1x%2 on %3x%4")
                            .arg(window->width())
                            .arg(window->height())
                            .arg(available.width())
                            .arg(available.height())));
    // Clamping must not shrink the window below the width of its minimum size hint.
    QVERIFY(window->width() >= window->minimumSizeHint().width());

    // Every tab's caption is shown whole, in both languages.
    for (Language language : {Language::English, Language::Chinese}) {
        // The new window is built before the assignment destroys the old one, and it uses the same
        // fixture folder.
        window = startMainWindow(language);
        window->show();
        QTabBar* bar = window->findChild<QTabWidget*>(QStringLiteral("pageTabWidget"))->tabBar();
        QVERIFY(bar->width() >= bar->sizeHint().width());
        for (int tab = 0; tab < bar->count(); ++tab) {
            // Each tab's rectangle must end inside the bar and be at least as wide as its
            // caption's text advance in the bar's font.
            QVERIFY(bar->tabRect(tab).right() < bar->width());
            QVERIFY(bar->tabRect(tab).width() >= bar->fontMetrics().horizontalAdvance(bar->tabText(tab)));
        }
    }
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
