/*
 * Shared base of the key configuration dialogs. The traits choose the caption, the optional
 * fields, the order of writing and several behaviours; the context gives the document, the
 * catalogue and the device; the start gives the clicked key, the default type and the account
 * count. The constructor only stores these, and initialise builds and fills the dialog. Each key's
 * settings are lines of the form "prefix.name = value" in the document, with the prefix coming
 * from prefixFor for the key number. Add appends these lines, Delete erases every line under the
 * prefix, and Modify does both. A change of key or type clears the fields and runs applyTypeFields
 * and then loadFields again.
 */
#include "gui/keycfgdlgbase.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "core/base/language.h"
#include "core/catalogue/phonedatacatalog.h"
#include "core/document/configdocument.h"
#include "gui/accountdlg.h"

namespace ordalis {

namespace {

// Each key entry keeps its text without the mark under this role, so setKeyMarked can add the mark
// or drop it without parsing the shown text.
constexpr int kBaseTextRole = Qt::UserRole + 1;    // key entry text without the mark

QString qt(const std::string& text) { return QString::fromStdString(text); }

// The number at the start of a text, as atoi reads it (0 without digits).
int leadingNumber(const std::string& text) {
    // strtol skips leading spaces and reads a sign: "12abc" gives 12, and "abc" gives 0. The clamp
    // keeps an out-of-range number at the int limits instead of letting it wrap.
    const long number = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Translated on every call, so the mark follows the current language.
QString configuredMark() { return qt(translate("Configured-")); }

}    // namespace

// Picks one of the two UTF-8 literals by the current language, at the time of the call.
QString keyDialogText(const char* english, const char* chinese) {
    return QString::fromUtf8(currentLanguage() == Language::Chinese ? chinese : english);
}

CKeyCfgDlgBase::CKeyCfgDlgBase(const KeyDialogTraits& traits, KeyDialogContext context, KeyDialogStart start,
                               QWidget* parent)
    : QDialog(parent), traits_(traits), context_(std::move(context)), start_(start) {}

CKeyCfgDlgBase::~CKeyCfgDlgBase() = default;

void CKeyCfgDlgBase::initialise() {
    setObjectName(QString::fromLatin1(traits_.objectName));
    setWindowTitle(keyDialogText(traits_.captionEnglish, traits_.captionChinese));
    buildWidgets();

    showModify(false);
    // The key must be selected first, because documentType and loadFields find their lines through
    // keyPrefix.
    fillKeyList(start_.keyPosition);
    context_.catalog.supportedKeyTypes(traits_.kind, context_.device, supported_);
    fillTypeList();
    // A type stored in the document wins over the hot spot's default. The default is a position in
    // supported_, the catalogue's full list, not in the shown list.
    if (const std::optional<int> stored = documentType()) {
        selectTypeValue(*stored);
    } else {
        selectTypePosition(start_.defaultTypePosition);
    }
    // Must run before loadFields, which depends on the enabled states and on lineKind_ set here.
    applyTypeFields();
    loadFields();
    updateAddModify();

    // The handlers are connected only now, so the initial filling and selection above run none of
    // them.
    connect(keyCombo_, &QComboBox::currentIndexChanged, this, [this] { onKeySelected(); });
    connect(typeCombo_, &QComboBox::currentIndexChanged, this, [this] { onTypeSelected(); });
    connect(addButton_, &QPushButton::clicked, this, [this] { add(); });
    connect(modifyButton_, &QPushButton::clicked, this, [this] { modify(); });
    connect(deleteButton_, &QPushButton::clicked, this, [this] { remove(); });
    if (accountButton_) {
        connect(accountButton_, &QPushButton::clicked, this, [this] {
            CAccountDlg dialog(this);
            dialog.exec();
        });
    }
}

void CKeyCfgDlgBase::buildWidgets() {
    auto combo = [this](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        box->setMinimumContentsLength(16);
        return box;
    };
    auto edit = [this](const char* name) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(name));
        return field;
    };
    auto button = [this](const QString& text, const char* name) {
        auto* push = new QPushButton(text, this);
        push->setObjectName(QString::fromLatin1(name));
        push->setAutoDefault(false);    // Enter presses no button
        return push;
    };

    keyCombo_ = combo("keyComboBox");
    typeCombo_ = combo("typeComboBox");
    lineCombo_ = combo("lineComboBox");
    valueEdit_ = edit("valueLineEdit");
    // labelEdit_ and accountButton_ stay null unless the traits ask for them, so every use of them
    // checks for null.
    if (traits_.hasLabel) labelEdit_ = edit("labelLineEdit");
    extensionEdit_ = edit("extensionLineEdit");

    auto* form = new QFormLayout;
    // Lets a derived dialog put its own rows above Key.
    addLeadingRows(*form);
    form->addRow(keyDialogText("Key", "按键"), keyCombo_);
    form->addRow(keyDialogText("Type", "类型"), typeCombo_);
    form->addRow(keyDialogText("Value", "值"), valueEdit_);
    if (labelEdit_) form->addRow(keyDialogText("Label", "标签"), labelEdit_);
    form->addRow(keyDialogText("Line", "线路"), lineCombo_);
    form->addRow(keyDialogText("Extension", "分机号"), extensionEdit_);

    auto* buttons = new QHBoxLayout;
    if (traits_.hasAccount) {
        accountButton_ = button(keyDialogText("Account", "账号"), "accountButton");
        buttons->addWidget(accountButton_);
    }
    buttons->addStretch();
    addButton_ = button(keyDialogText(traits_.addEnglish, traits_.addChinese), "addButton");
    modifyButton_ = button(keyDialogText("Modify", "修改"), "modifyButton");
    deleteButton_ = button(keyDialogText("Delete", "删除"), "deleteButton");
    buttons->addWidget(addButton_);
    buttons->addWidget(modifyButton_);
    buttons->addWidget(deleteButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog takes the layout's size and cannot be resized, so it refits when Add and Modify
    // swap visibility.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// For example, ("Memory Key %1", …, 3) gives the texts "Memory Key 1" to "Memory Key 3" with the
// numbers 1, 2 and 3. A count of zero or less gives no entries.
std::vector<CKeyCfgDlgBase::KeyEntry> CKeyCfgDlgBase::numberedKeys(const char* english, const char* chinese,
                                                                   int count) {
    std::vector<KeyEntry> entries;
    for (int number = 1; number <= count; ++number)
        entries.push_back({keyDialogText(english, chinese).arg(number), number});
    return entries;
}

std::string CKeyCfgDlgBase::keyPrefix() const {
    // The item data is the key number, not the position in the list.
    const int position = keyCombo_->currentIndex();
    if (position < 0) return {};
    return prefixFor(keyCombo_->itemData(position).toInt());
}

std::string CKeyCfgDlgBase::extensionName() const {
    // Reading and writing both use this name, so an extension is found again under the name it was
    // written with.
    const bool named =
        context_.device.find("Birch") != std::string::npos || context_.device.find("Damson") != std::string::npos;
    return named ? "extension" : "pickup_value";
}

void CKeyCfgDlgBase::fillKeyList(int position) {
    const QSignalBlocker blocker(keyCombo_);
    keyCombo_->clear();
    const LineList& lines = context_.document.cfgLines();
    for (const KeyEntry& entry : keyEntries()) {
        // This is the same test that updateAddModify uses, so the mark and the Add/Modify button
        // agree.
        const bool configured = lines.containsKey(prefixFor(entry.number), Match::Prefix);
        keyCombo_->addItem(configured ? configuredMark() + entry.text : entry.text, entry.number);
        keyCombo_->setItemData(keyCombo_->count() - 1, entry.text, kBaseTextRole);
    }
    // A hot spot beyond the device's keys selects none rather than another key.
    keyCombo_->setCurrentIndex(position >= 0 && position < keyCombo_->count() ? position : -1);
}

void CKeyCfgDlgBase::fillTypeList() {
    // types_ is the shown list; supported_ keeps the catalogue's order for selectTypePosition.
    types_ = supported_;
    if (traits_.omitsNamelessTypes) std::erase_if(types_, [](const DssKeyType& type) { return type.name.empty(); });
    const QSignalBlocker blocker(typeCombo_);
    typeCombo_->clear();
    // Each entry carries the type's value as its data; only the shown text is translated.
    for (const DssKeyType& type : types_) typeCombo_->addItem(qt(translate(type.name)), type.value);
}

// The type list may leave out nameless types, so a type is found by its
// value, never by its position among the supported types: the selected entry
// and the value written stay the same type.
void CKeyCfgDlgBase::selectTypeValue(int value) {
    const QSignalBlocker blocker(typeCombo_);
    const int position = typeCombo_->findData(value);
    // A value missing from the list selects the first entry, or none when the list is empty. A
    // stored 99 not offered, for example, shows the first type.
    typeCombo_->setCurrentIndex(position >= 0 ? position : (typeCombo_->count() > 0 ? 0 : -1));
}

void CKeyCfgDlgBase::selectTypePosition(int position) {
    // A position outside supported_, such as -1 for a hot spot without a default, selects the
    // first shown type.
    if (position >= 0 && position < static_cast<int>(supported_.size())) {
        selectTypeValue(supported_[static_cast<std::size_t>(position)].value);
    } else {
        const QSignalBlocker blocker(typeCombo_);
        typeCombo_->setCurrentIndex(typeCombo_->count() > 0 ? 0 : -1);
    }
}

std::optional<int> CKeyCfgDlgBase::documentType() const {
    const std::optional<std::string> stored = documentValue("type");
    if (!stored) return std::nullopt;
    // A stored "13" gives 13; a stored value without leading digits gives 0, which selectTypeValue
    // then looks up like any other value.
    return leadingNumber(*stored);
}

const DssKeyType* CKeyCfgDlgBase::selectedType() const {
    const int position = typeCombo_->currentIndex();
    if (position < 0) return nullptr;
    const int value = typeCombo_->itemData(position).toInt();
    const auto found =
        std::find_if(types_.begin(), types_.end(), [value](const DssKeyType& type) { return type.value == value; });
    return found == types_.end() ? nullptr : &*found;
}

void CKeyCfgDlgBase::applyTypeFields() {
    // Every field starts disabled and is enabled again only by its type's flags; with no type
    // selected all of them stay off.
    for (QWidget* field :
         std::initializer_list<QWidget*>{accountButton_, lineCombo_, valueEdit_, labelEdit_, extensionEdit_}) {
        if (field) field->setEnabled(false);
    }
    // Without line_edit the list stays empty and lineKind_ stays None, so collect and add leave
    // the line out.
    lineCombo_->clear();
    lineKind_ = LineKind::None;
    const DssKeyType* type = selectedType();
    if (!type) return;
    if (accountButton_) accountButton_->setEnabled(type->account_edit);
    if (labelEdit_) labelEdit_->setEnabled(type->label_edit);
    extensionEdit_->setEnabled(type->extension_edit);
    valueEdit_->setEnabled(type->value_edit);
    if (type->line_edit) {
        fillLineList(*type);
        lineCombo_->setEnabled(true);
    }
}

void CKeyCfgDlgBase::fillLineList(const DssKeyType& type) {
    lineCombo_->clear();
    // Account lines run from 1 to accountCount, and each entry's data is its number.
    if (type.line_string == "line") {
        lineKind_ = LineKind::Accounts;
        for (int n = 1; n <= start_.accountCount; ++n)
            lineCombo_->addItem(keyDialogText("Line %1", "线路 %1").arg(n), n);
    } else {
        // A history list is used only when the traits allow history lines and the type's
        // line_string lacks "Phonebook"; every other case is a phonebook list.
        const bool phonebook = !traits_.historyLines || type.line_string.find("Phonebook") != std::string::npos;
        lineKind_ = phonebook ? LineKind::Phonebook : LineKind::History;
        const QString stem = qt(translate(type.line_string));
        // Entries run from 0 to line_max_index - 1, for example "<stem> 0" with data 0.
        for (int i = 0; i < type.line_max_index; ++i) lineCombo_->addItem(QStringLiteral("%1 %2").arg(stem).arg(i), i);
    }
    if (lineCombo_->count() > 0) lineCombo_->setCurrentIndex(0);
}

std::optional<std::string> CKeyCfgDlgBase::documentValue(const char* name) const {
    const std::string prefix = keyPrefix();
    if (prefix.empty()) return std::nullopt;
    const LineList& lines = context_.document.cfgLines();
    // The whole key "prefix.name" is looked up, so "value" does not match a line for "value_x".
    const std::optional<std::size_t> position = lines.findLine(prefix + "." + name, Match::Key);
    if (!position) return std::nullopt;
    // Everything after the first "=": a value may hold "=" itself (a URL with a query).
    return std::string(lineValue(lines[*position]));
}

void CKeyCfgDlgBase::loadFields() {
    if (traits_.loadsOnlyItsOwnType) {
        // Another type's values do not belong in this type's fields.
        const DssKeyType* type = selectedType();
        const std::optional<int> stored = documentType();
        // A key stored with another type shows empty fields in this mode.
        if (!type || !stored || *stored != type->value) return;
    }
    auto fill = [this](QLineEdit* edit, const char* name) {
        // In the other mode, disabled fields are filled from the document too.
        if (!edit || (traits_.loadsOnlyItsOwnType && !edit->isEnabled())) return;
        if (const std::optional<std::string> value = documentValue(name)) edit->setText(qt(*value));
    };
    fill(valueEdit_, "value");
    fill(labelEdit_, "label");
    fill(extensionEdit_, extensionName().c_str());

    // Each Line key selects in the list it was written from.
    const char* lineName = nullptr;
    switch (lineKind_) {
    case LineKind::Accounts: lineName = "line"; break;
    case LineKind::Phonebook: lineName = "xml_phonebook"; break;
    case LineKind::History: lineName = "history_type"; break;
    case LineKind::None: break;
    }
    if (!lineName || (traits_.loadsOnlyItsOwnType && !lineCombo_->isEnabled())) return;
    if (const std::optional<std::string> value = documentValue(lineName)) {
        // The stored number is matched against the entries' data; no match keeps the first entry
        // selected.
        const int position = lineCombo_->findData(leadingNumber(*value));
        if (position >= 0) lineCombo_->setCurrentIndex(position);
    }
}

void CKeyCfgDlgBase::clearFields() {
    valueEdit_->clear();
    if (labelEdit_) labelEdit_->clear();
    extensionEdit_->clear();
    lineCombo_->clear();
    // Reset together with the list, so collect never reads a line kind the list no longer has.
    lineKind_ = LineKind::None;
}

void CKeyCfgDlgBase::onKeySelected() {
    clearFields();
    updateAddModify();
    // The stored type of the newly selected key is shown. If it has none, the first supported type
    // is chosen, unless the traits keep the type chosen before.
    if (const std::optional<int> stored = documentType()) {
        selectTypeValue(*stored);
    } else if (!traits_.keepsTypeOnKeyChange) {
        selectTypePosition(0);
    }
    applyTypeFields();
    loadFields();
}

void CKeyCfgDlgBase::onTypeSelected() {
    clearFields();
    applyTypeFields();
    loadFields();
}

CKeyCfgDlgBase::Collected CKeyCfgDlgBase::collect() const {
    Collected values;
    values.value = valueEdit_->text().toStdString();
    if (labelEdit_) values.label = labelEdit_->text().toStdString();
    values.extension = extensionEdit_->text().toStdString();
    // Written as the decimal value of the selected type, and empty when no type is selected.
    if (typeCombo_->currentIndex() >= 0) values.type = std::to_string(typeCombo_->currentData().toInt());
    if (lineCombo_->currentIndex() >= 0) {
        const std::string selected = std::to_string(lineCombo_->currentData().toInt());
        // The line number goes into exactly one of the three members, by list kind; the other two
        // stay empty.
        switch (lineKind_) {
        case LineKind::Accounts: values.line = selected; break;
        case LineKind::Phonebook: values.phonebook = selected; break;
        case LineKind::History: values.history = selected; break;
        case LineKind::None: break;
        }
    }
    return values;
}

void CKeyCfgDlgBase::writeLine(const std::string& prefix, const char* name, const std::string& value) {
    // For a prefix P, the name "type" and the value "13", this appends "P.type = 13".
    context_.document.addLine(prefix + "." + name + " = " + value);
}

// Nothing is written without a key or a type: no line with an empty prefix
// or a made-up type number.
void CKeyCfgDlgBase::add() {
    const std::string prefix = keyPrefix();
    if (prefix.empty() || typeCombo_->currentIndex() < 0) return;
    const Collected values = collect();
    // The traits fix the order of the lines; each field is written only while its widget is
    // enabled.
    for (KeyField field : traits_.addOrder) {
        switch (field) {
        case KeyField::Type: writeLine(prefix, "type", values.type); break;
        case KeyField::Value:
            if (valueEdit_->isEnabled()) writeLine(prefix, "value", values.value);
            break;
        case KeyField::Label:
            if (labelEdit_ && labelEdit_->isEnabled()) writeLine(prefix, "label", values.label);
            break;
        case KeyField::Line:
            // One Line key, and none when the list has no entry to take a number from.
            if (!lineCombo_->isEnabled() || lineCombo_->currentIndex() < 0) break;
            // A filled list always has a kind other than None, so exactly one of the three lines
            // is written.
            if (!values.line.empty()) {
                writeLine(prefix, "line", values.line);
            } else if (!values.history.empty()) {
                writeLine(prefix, "history_type", values.history);
            } else {
                writeLine(prefix, "xml_phonebook", values.phonebook);
            }
            break;
        case KeyField::Extension:
            if (extensionEdit_->isEnabled()) writeLine(prefix, extensionName().c_str(), values.extension);
            break;
        }
    }
    setKeyMarked(true);
    showModify(true);
}

// Removes every line of the key, whatever the selected type allows, so the
// key is no longer configured (the mark and Add/Modify agree with the document).
void CKeyCfgDlgBase::remove() {
    const std::string prefix = keyPrefix();
    if (prefix.empty()) return;
    // This removes every line under the prefix, not only those that the shown type uses.
    context_.document.eraseLinesUnder(prefix);
    setKeyMarked(false);
    showModify(false);
}

void CKeyCfgDlgBase::modify() {
    // The same guard as add, so Modify never erases a key that it would then fail to write again.
    if (keyPrefix().empty() || typeCombo_->currentIndex() < 0) return;
    remove();
    add();
}

void CKeyCfgDlgBase::setKeyMarked(bool marked) {
    const int position = keyCombo_->currentIndex();
    if (position < 0) return;
    // The mark is rebuilt from the unmarked text, so marking twice does not double it.
    const QString text = keyCombo_->itemData(position, kBaseTextRole).toString();
    const QSignalBlocker blocker(keyCombo_);
    keyCombo_->setItemText(position, marked ? configuredMark() + text : text);
}

void CKeyCfgDlgBase::showModify(bool modify) {
    // Exactly one of Add and Modify is visible at any time.
    addButton_->setVisible(!modify);
    modifyButton_->setVisible(modify);
}

void CKeyCfgDlgBase::updateAddModify() {
    const std::string prefix = keyPrefix();
    showModify(!prefix.empty() && context_.document.cfgLines().containsKey(prefix, Match::Prefix));
}

void CKeyCfgDlgBase::keyPressEvent(QKeyEvent* event) {
    // Enter never reaches QDialog, so no default button fires; the dialog closes only when the
    // traits say so.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (traits_.enterCloses) accept();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}    // namespace ordalis
