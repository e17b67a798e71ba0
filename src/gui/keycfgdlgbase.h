#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogue/phonedatatypes.h"

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;

namespace ordalis {

class ConfigDocument;
class PhoneDataCatalog;

// What a key dialog works on: the document it writes, the catalogue its lists
// come from and the device they are for.
struct KeyDialogContext {
    ConfigDocument& document;
    const PhoneDataCatalog& catalog;
    std::string device;
};

// What the opener hands to a key dialog.
struct KeyDialogStart {
    int keyPosition = 0;            // the key list entry selected on opening
    int defaultTypePosition = 0;    // among supportedKeyTypes; for a key without lines (<0: the first type)
    int keyCount = 0;               // numbered keys (line and memory keys)
    int accountCount = 0;           // entries of the account Line list
};

// The fields a key dialog turns into lines, in the order Add writes them.
enum class KeyField { Type, Value, Label, Line, Extension };

// How one member of the key dialog family differs from the others.
struct KeyDialogTraits {
    int kind;    // key kind of the type list (Dsskey.xml group)
    const char* objectName;
    const char* captionEnglish;
    const char* captionChinese;
    const char* addEnglish;
    const char* addChinese;
    bool hasLabel;                // Label edit (label_edit applies)
    bool hasAccount;              // Account button (account_edit applies)
    bool historyLines;            // a Line list of other than phonebooks holds history entries
    bool loadsOnlyItsOwnType;     // fields load only for the type the document holds for the key
    bool keepsTypeOnKeyChange;    // a key without a type line keeps the selected type
    bool omitsNamelessTypes;      // types with an empty name get no entry
    bool enterCloses;             // Enter closes the dialog (else it does nothing)
    std::array<KeyField, 5> addOrder;
};

// The DSS key dialog family (line, memory, programmable and expansion-module
// keys): a key list whose configured keys carry the "Configured-" mark, the
// type list of the key kind for the device, the entry fields the selected
// type allows and Add / Modify / Delete writing the key's lines under its
// prefix ("linekey.3" + ".type = 15"). Members give their key entries and
// prefixes; everything else is here. Changes reach the document at once;
// closing writes nothing.
class CKeyCfgDlgBase : public QDialog {
    Q_OBJECT

public:
    // What the Line list holds for the selected type.
    enum class LineKind { None, Accounts, Phonebook, History };

    ~CKeyCfgDlgBase() override;

    // The prefix of the selected key ("linekey.3"); empty when none is selected.
    std::string keyPrefix() const;
    LineKind lineKind() const { return lineKind_; }
    // The key of the extension text on this device: "extension" on Birch and
    // Damson devices, "pickup_value" on any other.
    std::string extensionName() const;

    // The buttons: write the key's lines, remove them, both.
    void add();
    void remove();
    void modify();

protected:
    struct KeyEntry {
        QString text;
        int number = 0;
    };

    CKeyCfgDlgBase(const KeyDialogTraits& traits, KeyDialogContext context, KeyDialogStart start, QWidget* parent);

    // Builds the widgets and runs the opening steps; members call it at the
    // end of their constructors (it calls their overrides).
    void initialise();

    // Entries for the keys 1 to `count`, the texts formatted with the number
    // ("linekey %1"); none for a count below 1.
    static std::vector<KeyEntry> numberedKeys(const char* english, const char* chinese, int count);

    // The key list's entries, in order, and the prefix of a key number.
    virtual std::vector<KeyEntry> keyEntries() const = 0;
    virtual std::string prefixFor(int number) const = 0;
    // Rows above the Key row (the expansion module list).
    virtual void addLeadingRows(QFormLayout& form) { (void)form; }

    const KeyDialogContext& context() const { return context_; }
    const KeyDialogStart& start() const { return start_; }
    QComboBox* keyCombo() const { return keyCombo_; }
    // Refills the key list (marks from the document) and selects `position`
    // (none when out of range), without the selection handler.
    void fillKeyList(int position);
    // The key selection handler: Add or Modify, the key's type and fields.
    void onKeySelected();
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Collected {
        std::string type, value, label, line, phonebook, history, extension;
    };

    void buildWidgets();
    void fillTypeList();
    void selectTypeValue(int value);
    void selectTypePosition(int position);
    // The type the document holds for the selected key.
    std::optional<int> documentType() const;
    const DssKeyType* selectedType() const;
    void applyTypeFields();
    void fillLineList(const DssKeyType& type);
    void loadFields();
    void clearFields();
    void onTypeSelected();
    Collected collect() const;
    void writeLine(const std::string& prefix, const char* name, const std::string& value);
    std::optional<std::string> documentValue(const char* name) const;
    void setKeyMarked(bool marked);
    void showModify(bool modify);
    void updateAddModify();

    KeyDialogTraits traits_;
    KeyDialogContext context_;
    KeyDialogStart start_;
    std::vector<DssKeyType> supported_;    // supportedKeyTypes: the positions openers hand
    std::vector<DssKeyType> types_;        // the type list's entries
    LineKind lineKind_ = LineKind::None;

    QComboBox* keyCombo_ = nullptr;
    QComboBox* typeCombo_ = nullptr;
    QComboBox* lineCombo_ = nullptr;
    QLineEdit* valueEdit_ = nullptr;
    QLineEdit* labelEdit_ = nullptr;
    QLineEdit* extensionEdit_ = nullptr;
    QPushButton* accountButton_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* modifyButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
};

// A text of the dialog templates in the interface language.
QString keyDialogText(const char* english, const char* chinese);

}    // namespace ordalis
