// The Account dialog: its lists and marks, Add / Modify / Delete and the
// lines each writes or removes, the device rules, both languages, keys.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "gui/accountdlg.h"
#include "gui/ordalisdlg.h"
#include "support/guitestfolder.h"
#include "support/phonefixture.h"
#include "support/windowprobes.h"

using namespace ordalis;
using namespace ordalis::guitest;

namespace {

// Shorthands that fix the widget type for child lookups by object name.
QPushButton* button(const QWidget& dialog, const char* name) { return child<QPushButton>(dialog, name); }
QLineEdit* edit(const QWidget& dialog, const char* name) { return child<QLineEdit>(dialog, name); }

// Changing the current index is enough for the dialog to load that account, and the tests below
// rely on this.
void selectAccount(CAccountDlg& dialog, int index) { dialog.accountList()->setCurrentIndex(index); }

}    // namespace

// Each test builds its own program folder and phone fixture, starts a main window and opens the
// Account dialog over it. It then checks the dialog's controls and the lines the dialog leaves in
// the window's document.
class AccountDlgTest : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheDevicesAccounts();
    void addWritesEveryFieldEmptyOnesToo();
    // The _data rows feed serverKeysPerDevice through QTest's data-driven columns.
    void serverKeysPerDevice_data();
    void serverKeysPerDevice();
    void marksAreKeyAware();
    void selectingLoadsConfiguredValues();
    void modifyReplacesOnlyThatAccount();
    void deleteRemovesAllFourteenLines();
    void noAccountNothingIsWritten();
    void passwordMaskedUntilShown();
    void chineseTexts();
    void enterDoesNothingEscapeCloses();
    void menuCommandsOpenTheirDialogs();
};

// The default model shows four accounts with the first selected, and each entry's item data holds
// the 1-based account number. With nothing configured, each list field starts with no choice (-1).
void AccountDlgTest::opensOnTheDevicesAccounts() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    // The dialog takes the main window as its parent, and it reads and writes that window's
    // document.
    CAccountDlg dialog(window.get());
    dialog.show();

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Account Configuration"));
    QCOMPARE(entries(dialog.accountList()), (QStringList{"account 1", "account 2", "account 3", "account 4"}));
    QCOMPARE(dialog.accountList()->currentIndex(), 0);
    QCOMPARE(dialog.accountList()->itemData(3).toInt(), 4);
    // Which of Add and Modify is visible follows whether the selected account already has lines.
    QVERIFY(button(dialog, "addButton")->isVisible());
    QVERIFY(!button(dialog, "modifyButton")->isVisible());
    for (AccountField list : {AccountField::Enable, AccountField::OutboundProxyEnable, AccountField::SharedLine}) {
        auto* combo = qobject_cast<QComboBox*>(dialog.field(list));
        QCOMPARE(entries(combo), (QStringList{"Disabled", "Enabled"}));
        QCOMPARE(combo->currentIndex(), -1);
    }
}

// Add writes all fourteen keys of the selected account, empty values included. It marks the
// document unsaved, renames the entry with the Configured- prefix and swaps Add for Modify.
void AccountDlgTest::addWritesEveryFieldEmptyOnesToo() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    CAccountDlg dialog(window.get());
    dialog.show();

    edit(dialog, "labelLineEdit")->setText("L1");
    QTest::mouseClick(button(dialog, "addButton"), Qt::LeftButton);

    QCOMPARE(documentLines(*window), (QStringList{
                                         "account.1.auth_name = ",
                                         "account.1.display_name = ",
                                         "account.1.enable = ",
                                         "account.1.label = L1",
                                         "account.1.outbound_host = ",
                                         "account.1.outbound_port = ",
                                         "account.1.outbound_proxy_enable = ",
                                         "account.1.password = ",
                                         "account.1.shared_line = ",
                                         "account.1.sip_server.1.address = ",
                                         "account.1.sip_server.1.port = ",
                                         "account.1.sip_server.2.address = ",
                                         "account.1.sip_server.2.port = ",
                                         "account.1.user_name = ",
                                     }));
    QVERIFY(!window->document().saved());
    QCOMPARE(dialog.accountList()->itemText(0), QStringLiteral("Configured-account 1"));
    QCOMPARE(dialog.accountList()->currentIndex(), 0);
    QVERIFY(!button(dialog, "addButton")->isVisible());
    QVERIFY(button(dialog, "modifyButton")->isVisible());

    // Add again (an existing key keeps its line): nothing changes.
    edit(dialog, "labelLineEdit")->setText("L2");
    // Setting Enable to Enabled shows that a second Add also ignores changed list controls.
    auto* enable = qobject_cast<QComboBox*>(dialog.field(AccountField::Enable));
    enable->setCurrentIndex(1);
    // Emitting clicked works even though Add is now hidden, so the Add code really runs. The
    // fourteen lines and the first label stay as they were.
    emit button(dialog, "addButton")->clicked();
    QVERIFY(documentLines(*window).contains("account.1.label = L1"));
    QCOMPARE(documentLines(*window).size(), 14);
    QCOMPARE(dialog.accountList()->itemText(0), QStringLiteral("Configured-account 1"));
}

// Each row gives the model, the number of lines Add writes, a line that must appear, and whether
// the second server fields are enabled. Damson-5 writes host and port keys instead. Elm-70 drops
// the two second-server lines, which gives 12.
void AccountDlgTest::serverKeysPerDevice_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QString>("serverKey");
    QTest::addColumn<bool>("secondServer");
    QTest::newRow("Fir-20") << int(Fir20) << 14 << "account.1.sip_server.1.address = pbx" << true;
    QTest::newRow("Damson-5: host and port keys") << int(Damson5) << 14 << "account.1.sip_server_host = pbx" << true;
    QTest::newRow("Elm-70 (V70): no second server")
        << int(Elm70) << 12 << "account.1.sip_server.1.address = pbx" << false;
}

// The chosen model decides which server keys Add writes and whether the second server controls are
// enabled.
void AccountDlgTest::serverKeysPerDevice() {
    QFETCH(int, model);
    QFETCH(int, lineCount);
    QFETCH(QString, serverKey);
    QFETCH(bool, secondServer);
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    chooseModel(*window, model);
    CAccountDlg dialog(window.get());
    dialog.show();

    // On a model without a second server, those controls are disabled but still present.
    QCOMPARE(dialog.field(AccountField::Server2Address)->isEnabled(), secondServer);
    QCOMPARE(dialog.field(AccountField::Server2Port)->isEnabled(), secondServer);
    edit(dialog, "server1AddressLineEdit")->setText("pbx");
    edit(dialog, "server1PortLineEdit")->setText("5060");
    emit button(dialog, "addButton")->clicked();

    const QStringList lines = documentLines(*window);
    QCOMPARE(lines.size(), lineCount);
    QVERIFY2(lines.contains(serverKey), qPrintable(lines.join('\n')));
    // No sip_server.2. line exists exactly when the model has no second server.
    QCOMPARE(lines.filter("sip_server.2.").isEmpty(), !secondServer);
    // Only Damson-5 writes the port under sip_server_port.
    QCOMPARE(lines.contains("account.1.sip_server_port = 5060"), model == Damson5);

    // Delete removes the second server's lines also where the dialog does not write them.
    window->document().addLine("account.1.sip_server.2.address = spare");
    emit button(dialog, "deleteButton")->clicked();
    QVERIFY(documentLines(*window).isEmpty());
}

// Marks come from the lines already in the document when the dialog opens. Selecting a marked
// entry switches Add to Modify.
void AccountDlgTest::marksAreKeyAware() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    window->document().addLine("account.12.label = far");
    window->document().addLine("account.2.label = Sales");
    CAccountDlg dialog(window.get());
    dialog.show();

    // Lines of account 12 do not make account 1 configured.
    QCOMPARE(entries(dialog.accountList()),
             (QStringList{"account 1", "Configured-account 2", "account 3", "account 4"}));
    QVERIFY(button(dialog, "addButton")->isVisible());
    // Index 1 is account 2, the configured one.
    selectAccount(dialog, 1);
    QVERIFY(button(dialog, "modifyButton")->isVisible());
    QVERIFY(!button(dialog, "addButton")->isVisible());
}

// Selecting an account fills its controls from the document. List fields map the values 1 and 0 to
// Enabled and Disabled, and an absent key leaves a list at -1. A line may lack spaces around its
// first '='.
void AccountDlgTest::selectingLoadsConfiguredValues() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    for (const char* line :
         {"account.2.enable = 1", "account.2.label = Sales", "account.2.password=a=b", "account.2.shared_line = 0"}) {
        window->document().addLine(line);
    }
    CAccountDlg dialog(window.get());
    dialog.show();

    selectAccount(dialog, 1);
    QCOMPARE(qobject_cast<QComboBox*>(dialog.field(AccountField::Enable))->currentText(), QStringLiteral("Enabled"));
    QCOMPARE(qobject_cast<QComboBox*>(dialog.field(AccountField::SharedLine))->currentText(),
             QStringLiteral("Disabled"));
    QCOMPARE(qobject_cast<QComboBox*>(dialog.field(AccountField::OutboundProxyEnable))->currentIndex(), -1);
    QCOMPARE(edit(dialog, "labelLineEdit")->text(), QStringLiteral("Sales"));
    // A value holding "=" is read whole.
    QCOMPARE(edit(dialog, "passwordLineEdit")->text(), QStringLiteral("a=b"));

    // An account without lines keeps what the controls show, with Add.
    selectAccount(dialog, 2);
    QCOMPARE(edit(dialog, "labelLineEdit")->text(), QStringLiteral("Sales"));
    QVERIFY(button(dialog, "addButton")->isVisible());
    emit button(dialog, "addButton")->clicked();
    // Add on index 2 writes under account.3 and carries over the values left from account 2.
    QVERIFY(documentLines(*window).contains("account.3.enable = 1"));
    QVERIFY(documentLines(*window).contains("account.3.label = Sales"));
}

// Modify rewrites all fourteen lines of account 1 from the current controls and leaves other
// accounts alone. That includes account 10, whose keys begin with the text account.1.
void AccountDlgTest::modifyReplacesOnlyThatAccount() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    window->document().addLine("account.2.password = other");
    window->document().addLine("account.10.password = tenth");
    CAccountDlg dialog(window.get());
    dialog.show();
    edit(dialog, "passwordLineEdit")->setText("old");
    emit button(dialog, "addButton")->clicked();

    edit(dialog, "passwordLineEdit")->setText("new");
    edit(dialog, "userNameLineEdit")->setText("2001");
    emit button(dialog, "modifyButton")->clicked();

    // The prefix includes the trailing dot, so account 10's lines are not counted here.
    const QStringList account1 = linesStartingWith(*window, "account.1.");
    QCOMPARE(account1.size(), 14);
    QVERIFY(account1.contains("account.1.password = new"));
    QVERIFY(account1.contains("account.1.user_name = 2001"));
    QVERIFY(!account1.contains("account.1.password = old"));
    QCOMPARE(linesStartingWith(*window, "account.2."), QStringList{"account.2.password = other"});
    QCOMPARE(linesStartingWith(*window, "account.10."), QStringList{"account.10.password = tenth"});
    QVERIFY(button(dialog, "modifyButton")->isVisible());
    QCOMPARE(dialog.accountList()->itemText(0), QStringLiteral("Configured-account 1"));
}

// The extra account.10 line makes 15 lines after Add. Delete must remove exactly account 1's
// fourteen and reset both the entry text and the buttons.
void AccountDlgTest::deleteRemovesAllFourteenLines() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    window->document().addLine("account.10.label = tenth");
    CAccountDlg dialog(window.get());
    dialog.show();
    emit button(dialog, "addButton")->clicked();
    QCOMPARE(documentLines(*window).size(), 15);

    emit button(dialog, "deleteButton")->clicked();
    QCOMPARE(documentLines(*window), QStringList{"account.10.label = tenth"});
    QCOMPARE(dialog.accountList()->itemText(0), QStringLiteral("account 1"));
    QVERIFY(button(dialog, "addButton")->isVisible());
    QVERIFY(!button(dialog, "modifyButton")->isVisible());
}

// With a model that has no accounts, each button is still emitted, and the existing line must stay
// untouched.
void AccountDlgTest::noAccountNothingIsWritten() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    chooseModel(*window, Fir10);    // no layout: no accounts
    window->document().addLine("account.1.label = kept");
    CAccountDlg dialog(window.get());
    dialog.show();

    QCOMPARE(dialog.accountList()->count(), 0);
    for (const char* name : {"addButton", "modifyButton", "deleteButton"}) emit button(dialog, name)->clicked();
    QCOMPARE(documentLines(*window), QStringList{"account.1.label = kept"});
}

void AccountDlgTest::passwordMaskedUntilShown() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    CAccountDlg dialog(window.get());
    dialog.show();
    QLineEdit* password = edit(dialog, "passwordLineEdit");
    auto* show = child<QToolButton>(dialog, "showPasswordButton");

    QCOMPARE(password->echoMode(), QLineEdit::Password);
    // Each click toggles the echo mode, so two clicks return it to Password.
    show->click();
    QCOMPARE(password->echoMode(), QLineEdit::Normal);
    show->click();
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    // Masked or not, the phone gets the password as typed.
    password->setText("s3cret pass");
    emit button(dialog, "addButton")->clicked();
    QVERIFY(documentLines(*window).contains("account.1.password = s3cret pass"));
    // Each opening starts masked.
    show->click();
    // The click just above leaves the password shown, so the check after hide and show proves that
    // reopening masks it again.
    dialog.hide();
    dialog.show();
    QCOMPARE(password->echoMode(), QLineEdit::Password);
}

// Under the Chinese language, the title, list entries, list choices, every field label, the four
// buttons and the configured prefix all switch. Labels are gathered from every QLabel child, and
// each expected text must be among them.
void AccountDlgTest::chineseTexts() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow(Language::Chinese);
    CAccountDlg dialog(window.get());
    dialog.show();

    QCOMPARE(dialog.windowTitle(), QString::fromUtf8("账号配置"));
    QCOMPARE(entries(dialog.accountList()), (QStringList{"账号 1", "账号 2", "账号 3", "账号 4"}));
    QCOMPARE(entries(qobject_cast<QComboBox*>(dialog.field(AccountField::Enable))), (QStringList{"禁用", "启用"}));
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    for (const char* text : {"账号", "账号激活", "标签", "显示名称", "注册名称", "用户名称", "密码", "SIP服务器地址1",
                             "SIP服务器端口1", "SIP服务器地址2", "SIP服务器端口2", "启用Outbound代理",
                             "Outbound代理服务器", "Outbound代理服务器端口", "线路共享"}) {
        QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
    }
    QCOMPARE(button(dialog, "addButton")->text(), QString::fromUtf8("添加"));
    QCOMPARE(button(dialog, "modifyButton")->text(), QString::fromUtf8("修改"));
    QCOMPARE(button(dialog, "deleteButton")->text(), QString::fromUtf8("删除"));
    QCOMPARE(child<QToolButton>(dialog, "showPasswordButton")->text(), QString::fromUtf8("显示"));

    // Add then Delete checks that the configured prefix appears and goes away in Chinese too.
    emit button(dialog, "addButton")->clicked();
    QCOMPARE(dialog.accountList()->itemText(0), QString::fromUtf8("已配置-账号 1"));
    emit button(dialog, "deleteButton")->clicked();
    QCOMPARE(dialog.accountList()->itemText(0), QString::fromUtf8("账号 1"));
}

// The test expects that Return in the label edit and Enter on the Add button neither close the
// dialog nor write lines, while Escape closes it without writing.
void AccountDlgTest::enterDoesNothingEscapeCloses() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    CAccountDlg dialog(window.get());
    dialog.show();
    // Key events need the dialog to be shown on screen before they are sent.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* label = edit(dialog, "labelLineEdit");
    label->setFocus();

    QTest::keyClicks(label, "L1");
    QTest::keyClick(label, Qt::Key_Return);
    QTest::keyClick(button(dialog, "addButton"), Qt::Key_Enter);
    QVERIFY(dialog.isVisible());
    QVERIFY(documentLines(*window).isEmpty());
    QTest::keyClick(label, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QVERIFY(documentLines(*window).isEmpty());
}

// The zero-delay timer fires once an event loop runs, which here is the modal dialog's own loop
// started by trigger. It records the active modal widget's object name and closes it, so trigger
// returns and the name can be compared.
void AccountDlgTest::menuCommandsOpenTheirDialogs() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    window->show();

    for (const auto& [command, dialogName] : {std::pair{MenuCommand::Account, "accountDialog"},
                                              std::pair{MenuCommand::PhoneSetting, "phoneSettingDialog"}}) {
        QString opened;
        QTimer answer(window.get());
        answer.setSingleShot(true);
        connect(&answer, &QTimer::timeout, window.get(), [&opened] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = modal->objectName();
                modal->close();
            }
        });
        answer.start(0);
        window->action(command)->trigger();
        QCOMPARE(opened, QString::fromLatin1(dialogName));
    }
}

// QTEST_MAIN supplies main and creates the application object the widgets need.
QTEST_MAIN(AccountDlgTest)
#include "accountdlg_test.moc"
