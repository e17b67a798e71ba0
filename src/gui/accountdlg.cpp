/*
 * Builds the Account dialog's form from two tables of field texts and moves values between its
 * controls and the document's account lines. initialise fills the account list, marking accounts
 * the document already configures, and the three on/off lists, then calls onAccountSelected. That
 * method uses collect to take the chosen account prefix and the control values, and load to show
 * the document's values. Add, Modify and Delete each call collect first, then write or erase lines
 * through the account-line helpers and update the "Configured-" mark on the list entry. fields_ is
 * indexed by fieldIndex and filled once in buildWidgets; load and addLines read each of its
 * kAccountFieldCount entries.
 */
#include "gui/accountdlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <cstdlib>

#include "core/base/language.h"
#include "core/catalogue/phonedatacatalog.h"
#include "gui/ordalisdlg.h"

namespace ordalis {

namespace {

// One row of the form: the field, the widget's object name, and its caption in both languages.
struct FieldText {
    AccountField field;
    const char* objectName;
    const char* english;
    const char* chinese;
};

// The fields in the order the dialog shows them: left column, then right.
constexpr FieldText kLeftColumn[] = {
    {AccountField::Enable, "enableComboBox", "Account Active", "账号激活"},
    {AccountField::Label, "labelLineEdit", "Label", "标签"},
    {AccountField::DisplayName, "displayNameLineEdit", "Display Name", "显示名称"},
    {AccountField::AuthName, "authNameLineEdit", "Register Name", "注册名称"},
    {AccountField::UserName, "userNameLineEdit", "User Name", "用户名称"},
    {AccountField::Password, "passwordLineEdit", "Password", "密码"},
    {AccountField::SharedLine, "sharedLineComboBox", "Shared Line", "线路共享"},
};
constexpr FieldText kRightColumn[] = {
    {AccountField::Server1Address, "server1AddressLineEdit", "SIP Server Host 1", "SIP服务器地址1"},
    {AccountField::Server1Port, "server1PortLineEdit", "SIP Server Port 1", "SIP服务器端口1"},
    {AccountField::Server2Address, "server2AddressLineEdit", "SIP Server Host 2", "SIP服务器地址2"},
    {AccountField::Server2Port, "server2PortLineEdit", "SIP Server Port 2", "SIP服务器端口2"},
    {AccountField::OutboundProxyEnable, "outboundProxyComboBox", "Enable Outbound Proxy Server", "启用Outbound代理"},
    {AccountField::OutboundHost, "outboundHostLineEdit", "Outbound Proxy Server", "Outbound代理服务器"},
    {AccountField::OutboundPort, "outboundPortLineEdit", "Outbound Proxy Server Port", "Outbound代理服务器端口"},
};

// These three fields get combo boxes holding Disabled/Enabled; every other field gets a line edit.
bool isList(AccountField field) {
    return field == AccountField::Enable || field == AccountField::OutboundProxyEnable ||
           field == AccountField::SharedLine;
}

QString qt(const std::string& text) { return QString::fromStdString(text); }
// Both captions are UTF-8, so the Chinese text survives the conversion.
QString text(bool chinese, const char* english, const char* chineseText) {
    return QString::fromUtf8(chinese ? chineseText : english);
}

// Yields an empty device name when there is no main window.
std::string currentDevice() {
    const COrdalisDlg* window = COrdalisDlg::instance();
    return window ? window->currentDevice() : std::string();
}

}    // namespace

CAccountDlg::CAccountDlg(QWidget* parent) : CDocumentEditDlg(parent) {
    setObjectName(QStringLiteral("accountDialog"));
    // Captions are fixed here at construction and do not follow a later change of language.
    buildWidgets(currentLanguage() == Language::Chinese);
}

void CAccountDlg::buildWidgets(bool chinese) {
    setWindowTitle(text(chinese, "Account Configuration", "账号配置"));

    accountList_ = new QComboBox;
    accountList_->setObjectName(QStringLiteral("accountComboBox"));
    accountList_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    accountList_->setMinimumContentsLength(18);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    // Column 2 is an empty gap between the left pair (columns 0–1) and the right pair (columns
    // 3–4).
    grid->setColumnMinimumWidth(2, 16);
    grid->addWidget(new QLabel(text(chinese, "Account", "账号")), 0, 0);
    grid->addWidget(accountList_, 0, 1);

    // Puts the label at `column` and its control at `column + 1`.
    auto place = [&](const FieldText& row, int line, int column) {
        QWidget* widget = nullptr;
        if (isList(row.field)) {
            auto* list = new QComboBox;
            list->setMinimumContentsLength(10);
            widget = list;
        } else {
            auto* edit = new QLineEdit;
            edit->setMinimumWidth(160);
            widget = edit;
        }
        widget->setObjectName(QString::fromLatin1(row.objectName));
        // Registering the widget under its field's index is what lets field(), collect and load
        // find it.
        fields_[fieldIndex(row.field)] = widget;
        auto* label = new QLabel(text(chinese, row.english, row.chinese));
        label->setBuddy(widget);
        grid->addWidget(label, line, column);
        if (row.field == AccountField::Password) {
            // The password is masked; the toggle beside it shows it while checked.
            auto* edit = static_cast<QLineEdit*>(widget);
            edit->setEchoMode(QLineEdit::Password);
            showPasswordButton_ = new QToolButton;
            showPasswordButton_->setObjectName(QStringLiteral("showPasswordButton"));
            showPasswordButton_->setText(qt(translate("Show")));
            showPasswordButton_->setCheckable(true);
            // The edit is the connection's context, so the connection ends with the edit.
            connect(showPasswordButton_, &QToolButton::toggled, edit,
                    [edit](bool shown) { edit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password); });
            auto* box = new QHBoxLayout;
            box->setContentsMargins(0, 0, 0, 0);
            box->addWidget(edit, 1);
            box->addWidget(showPasswordButton_);
            grid->addLayout(box, line, column + 1);
        } else {
            grid->addWidget(widget, line, column + 1);
        }
    };
    int line = 1;
    for (const FieldText& row : kLeftColumn) place(row, line++, 0);
    line = 1;
    for (const FieldText& row : kRightColumn) place(row, line++, 3);

    placeUnderFields(grid, chinese);
    // Connected once; initialise blocks this signal while it refills the list.
    connect(accountList_, &QComboBox::currentIndexChanged, this, &CAccountDlg::onAccountSelected);
}

void CAccountDlg::initialise() {
    const std::string device = currentDevice();
    const PhoneDataCatalog& catalogue = PhoneDataCatalog::Instance();
    // Each opening clears the configured indicator and masks the password again.
    showConfigured(false);
    showPasswordButton_->setChecked(false);

    // A V70 device has no second SIP server.
    const bool secondServer = !catalogue.isV70Device(device);
    // Disabled fields are skipped by load and are not written by addLines.
    field(AccountField::Server2Address)->setEnabled(secondServer);
    field(AccountField::Server2Port)->setEnabled(secondServer);

    const bool chinese = currentLanguage() == Language::Chinese;
    const ConfigDocument* doc = document();
    {
        // Blocks onAccountSelected during the refill, before the on/off lists are rebuilt; it is
        // called explicitly at the end instead.
        const QSignalBlocker blocker(accountList_);
        accountList_->clear();
        const int accounts = catalogue.accountNum(device);
        for (int account = 1; account <= accounts; ++account) {
            // Accounts are numbered from 1, and the item data holds the number that collect turns
            // into the prefix.
            QString entry = (chinese ? QStringLiteral("账号 %1") : QStringLiteral("account %1")).arg(account);
            if (doc && isAccountConfigured(doc->cfgLines(), accountPrefix(account))) {
                entry.prepend(qt(translate("Configured-")));
            }
            accountList_->addItem(entry, account);
        }
        // With zero accounts nothing is selected, so collect fails and nothing loads.
        accountList_->setCurrentIndex(accounts > 0 ? 0 : -1);
    }

    const QString disabled = qt(translate("Disabled"));
    const QString enabled = qt(translate("Enabled"));
    for (AccountField which : {AccountField::Enable, AccountField::OutboundProxyEnable, AccountField::SharedLine}) {
        auto* list = static_cast<QComboBox*>(field(which));
        list->clear();
        // The data values 0 and 1 equal the positions, so load can select by position: a stored
        // "1" selects Enabled.
        list->addItem(disabled, 0);
        list->addItem(enabled, 1);
        // No selection until a document line sets one; collect then keeps that field's previous
        // entry in values_.
        list->setCurrentIndex(-1);
    }
    onAccountSelected();
}

bool CAccountDlg::collect() {
    if (accountList_->currentIndex() < 0) return false;
    // The prefix comes from the item data, not the text, so the "Configured-" mark does not affect
    // it.
    prefix_ = accountPrefix(accountList_->currentData().toInt());
    for (std::size_t i = 0; i < kAccountFieldCount; ++i) {
        if (auto* edit = qobject_cast<QLineEdit*>(fields_[i])) {
            values_[i] = edit->text().toStdString();
        } else if (auto* list = qobject_cast<QComboBox*>(fields_[i]); list && list->currentIndex() >= 0) {
            values_[i] = std::to_string(list->currentData().toInt());
        }
    }
    return true;
}

void CAccountDlg::onAccountSelected() {
    const ConfigDocument* doc = document();
    // collect runs first so prefix_ names the newly selected account before the indicator and the
    // fields are updated.
    if (!doc || !collect()) return;
    showConfigured(isAccountConfigured(doc->cfgLines(), prefix_));
    load();
}

void CAccountDlg::load() {
    const LineList& lines = document()->cfgLines();
    const AccountFieldNames names = accountFieldNames(currentDevice());
    for (std::size_t i = 0; i < kAccountFieldCount; ++i) {
        // A disabled field (the second server on a V70 device) is left as it shows.
        if (!fields_[i]->isEnabled()) continue;
        // Without a line the control keeps what it shows.
        const auto value = accountFieldValue(lines, prefix_, names[i]);
        if (!value) continue;
        if (auto* edit = qobject_cast<QLineEdit*>(fields_[i])) {
            edit->setText(qt(*value));
        } else if (auto* list = qobject_cast<QComboBox*>(fields_[i])) {
            // The value is used as a list position; atoi gives 0 for non-numeric text, so "abc"
            // selects Disabled, and "5" is out of range and clears the selection.
            const int position = std::atoi(value->c_str());
            list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
        }
    }
}

void CAccountDlg::addLines() {
    AccountFieldFlags written{};
    // A field is written only while its control is enabled.
    for (std::size_t i = 0; i < kAccountFieldCount; ++i) written[i] = fields_[i]->isEnabled();
    addAccountLines(*document(), prefix_, accountFieldNames(currentDevice()), values_, written);
    // Updates the list entry in place instead of rebuilding the list.
    markSelectedAccount(true);
    showConfigured(true);
}

void CAccountDlg::deleteLines() {
    deleteAccountLines(*document(), prefix_, accountFieldNames(currentDevice()));
    markSelectedAccount(false);
    showConfigured(false);
}

void CAccountDlg::onAdd() {
    if (!document() || !collect()) return;
    addLines();
}

void CAccountDlg::onModify() {
    // The account's lines go and are written anew from the controls.
    if (!document() || !collect()) return;
    deleteLines();
    addLines();
}

void CAccountDlg::onDelete() {
    if (!document() || !collect()) return;
    deleteLines();
}

void CAccountDlg::markSelectedAccount(bool configured) {
    const int index = accountList_->currentIndex();
    if (index < 0) return;
    const QString mark = qt(translate("Configured-"));
    const QString entry = accountList_->itemText(index);
    // Skips adding a second mark when Add is pressed on an account already marked.
    if (configured && !entry.contains(mark)) {
        accountList_->setItemText(index, mark + entry);
    } else if (!configured && entry.contains(mark)) {
        // Drops everything up to and including the first '-', so "Configured-account 2" becomes
        // "account 2".
        accountList_->setItemText(index, entry.mid(entry.indexOf(QLatin1Char('-')) + 1));
    }
}

}    // namespace ordalis
