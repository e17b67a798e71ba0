// The menu bar of the main window, in the window's language, and the menu state.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "gui/keydialoglauncher.h"
#include "gui/ordalisdlg.h"

namespace ordalis {

namespace {

// One menu command as buildMenus turns it into a QAction: the command it is stored under, the Qt
// object name, the title for each window language (the & marks the mnemonic letter) and whether it
// starts disabled.
struct CommandText {
    MenuCommand command;
    const char* objectName;
    const char* english;
    const char* chinese;
    bool greyed;    // as the menu is built; updateMenuState changes some of them
};

// Each row gives one action, kept in actions_ under its command. Six rows start greyed;
// updateMenuState later sets ExtKey and ConfiguredItems, and leaves Program Settings, View
// Configuration History, XML and Help as built. The Language row's title names the language the
// window would switch to, so an English window shows "Chinese(中文)".
constexpr CommandText kCommands[] = {
    {MenuCommand::New, "newAction", "&New(N)", "新建(&N)", false},
    {MenuCommand::Open, "openAction", "&Open(O)", "打开(&O)", false},
    {MenuCommand::Save, "saveAction", "&Save(S)", "保存(&S)", false},
    {MenuCommand::SaveAs, "saveAsAction", "Save &As(A)", "另存为(&A)", false},
    {MenuCommand::FtpUpload, "ftpUploadAction", "&FTP Upload(F)", "上传FTP(&F)", false},
    {MenuCommand::ProgramSettings, "programSettingsAction", "&Program Settings(p)", "设置(&p)", true},
    {MenuCommand::Exit, "exitAction", "Exit(&X)", "退出(&X)", false},
    {MenuCommand::MemoryKey, "memoryKeyAction", "&Memory Key(M)", "存储按键(&M)", false},
    {MenuCommand::LineKey, "lineKeyAction", "&Line Key(L)", "账号按键(&L)", false},
    {MenuCommand::ExtKey, "extKeyAction", "&EXT Key(E)", "扩展台按键(&E)", true},
    {MenuCommand::Account, "accountAction", "&Account(A)", "账号(&A)", false},
    {MenuCommand::ConfiguredItems, "configuredItemsAction", "&Configured Items(C)", "配置项(&C)", true},
    {MenuCommand::PhoneSetting, "phoneSettingAction", "Phone Setting(&S)", "话机设置(&S)", false},
    {MenuCommand::ViewHistory, "viewHistoryAction", "View Configuration History", "查看配置记录", true},
    {MenuCommand::Xml, "xmlAction", "XML", "XML", true},
    {MenuCommand::Help, "helpAction", "Help", "帮助", true},
    {MenuCommand::Language, "languageAction", "Chinese(中文)", "英文(English)", false},
};

// A submenu title; unlike a command it has no action and no enabled state.
struct PopupText {
    const char* objectName;
    const char* english;
    const char* chinese;
};

constexpr PopupText kFileMenu{"fileMenu", "&File(F)", "&文件(F)"};
constexpr PopupText kConfigurationMenu{"configurationMenu", "&Configuration(C)", "配置(&C)"};
constexpr PopupText kPhoneMenu{"phoneMenu", "&Phone(P)", "话机(&P)"};
constexpr PopupText kLanguageMenu{"languageMenu", "Language", "语言"};

}    // namespace

// The language is read once here, so the titles change only when the window is built again. Every
// action is made and stored before any menu is filled, since add looks the actions up by command.
void COrdalisDlg::buildMenus() {
    const bool chinese = language_ == Language::Chinese;
    for (const CommandText& text : kCommands) {
        // Parented to the window, which owns the action for as long as it lives.
        auto* action = new QAction(QString::fromUtf8(chinese ? text.chinese : text.english), this);
        action->setObjectName(QString::fromLatin1(text.objectName));
        action->setEnabled(!text.greyed);
        actions_[text.command] = action;
    }
    // A null parent puts the menu on the menu bar; otherwise it becomes a submenu at the end of
    // parent.
    auto popup = [&](QMenu* parent, const PopupText& text) {
        const QString title = QString::fromUtf8(chinese ? text.chinese : text.english);
        QMenu* menu = parent ? parent->addMenu(title) : menuBar()->addMenu(title);
        menu->setObjectName(QString::fromLatin1(text.objectName));
        return menu;
    };
    // at throws std::out_of_range for a command without an action, so every command listed below
    // needs a row in kCommands.
    auto add = [this](QMenu* menu, std::initializer_list<MenuCommand> commands) {
        for (MenuCommand command : commands) menu->addAction(actions_.at(command));
    };

    QMenu* file = popup(nullptr, kFileMenu);
    add(file, {MenuCommand::New, MenuCommand::Open, MenuCommand::Save, MenuCommand::SaveAs});
    file->addSeparator();
    add(file, {MenuCommand::FtpUpload});
    file->addSeparator();
    add(file, {MenuCommand::ProgramSettings});
    file->addSeparator();
    add(file, {MenuCommand::Exit});

    QMenu* configuration = popup(nullptr, kConfigurationMenu);
    // The Phone submenu is made before Account is added, so it comes first in Configuration;
    // Language ends up as the last entry.
    QMenu* phone = popup(configuration, kPhoneMenu);
    add(phone, {MenuCommand::MemoryKey, MenuCommand::LineKey, MenuCommand::ExtKey});
    add(configuration, {MenuCommand::Account, MenuCommand::ConfiguredItems});
    configuration->addSeparator();
    add(configuration, {MenuCommand::PhoneSetting});
    configuration->addSeparator();
    add(configuration, {MenuCommand::ViewHistory});
    configuration->addSeparator();
    add(configuration, {MenuCommand::Xml});
    configuration->addSeparator();
    add(configuration, {MenuCommand::Help});
    add(popup(configuration, kLanguageMenu), {MenuCommand::Language});

    // Only these four commands get shortcuts; Save As takes Ctrl+Alt+S since Ctrl+S is Save's.
    action(MenuCommand::New)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    action(MenuCommand::Open)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    action(MenuCommand::Save)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    action(MenuCommand::SaveAs)->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));

    connect(action(MenuCommand::New), &QAction::triggered, this, &COrdalisDlg::newFile);
    connect(action(MenuCommand::Open), &QAction::triggered, this, &COrdalisDlg::openFile);
    connect(action(MenuCommand::Save), &QAction::triggered, this, &COrdalisDlg::saveFile);
    connect(action(MenuCommand::SaveAs), &QAction::triggered, this, &COrdalisDlg::saveFileAs);
    connect(action(MenuCommand::FtpUpload), &QAction::triggered, this, &COrdalisDlg::ftpUpload);
    connect(action(MenuCommand::Exit), &QAction::triggered, this, &COrdalisDlg::exitProgram);
    connect(action(MenuCommand::Language), &QAction::triggered, this, &COrdalisDlg::switchLanguage);
    // The lambdas read keyDialogs_ when the action fires, not when it is connected, so it only has
    // to be set before the first click.
    connect(action(MenuCommand::LineKey), &QAction::triggered, this, [this] { keyDialogs_->openLineKeys(); });
    connect(action(MenuCommand::MemoryKey), &QAction::triggered, this, [this] { keyDialogs_->openMemoryKeys(); });
    connect(action(MenuCommand::ExtKey), &QAction::triggered, this, [this] { keyDialogs_->openExpansionKeys(); });
    connect(action(MenuCommand::Account), &QAction::triggered, this, &COrdalisDlg::openAccountDialog);
    connect(action(MenuCommand::PhoneSetting), &QAction::triggered, this, &COrdalisDlg::openPhoneSettingDialog);
}

// Null for a command that has no action, which is every command before buildMenus has run.
QAction* COrdalisDlg::action(MenuCommand command) const {
    const auto found = actions_.find(command);
    return found == actions_.end() ? nullptr : found->second;
}

void COrdalisDlg::updateMenuState(bool locked) {
    // Nothing to update before buildMenus; once actions_ holds anything it holds every row of
    // kCommands, so the lookups below never return null.
    if (actions_.empty()) return;
    // The four document commands share one flag; each key and settings command takes its own flag
    // from the state the resource set gives for the lock flag.
    const MenuState state = resourceSet_.menuState(locked);
    for (MenuCommand command : {MenuCommand::New, MenuCommand::Open, MenuCommand::Save, MenuCommand::SaveAs}) {
        action(command)->setEnabled(state.documentCommands);
    }
    action(MenuCommand::LineKey)->setEnabled(state.lineKey);
    action(MenuCommand::MemoryKey)->setEnabled(state.memoryKey);
    action(MenuCommand::ExtKey)->setEnabled(state.extKey);
    action(MenuCommand::Account)->setEnabled(state.account);
    action(MenuCommand::ConfiguredItems)->setEnabled(state.configuredItems);
    action(MenuCommand::PhoneSetting)->setEnabled(state.phoneSetting);
}

}    // namespace ordalis
