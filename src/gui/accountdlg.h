#pragma once

#include <array>
#include <string>

#include "core/document/accountlines.h"
#include "gui/documenteditdlg.h"

class QComboBox;
class QLineEdit;
class QToolButton;

namespace ordalis {

// The Account dialog: the SIP account fields of the current device written
// to the configuration document as account.N.* lines. Add, Modify and
// Delete change the document at once; closing changes nothing further.
// Enter does nothing; Esc and the close box close it.
class CAccountDlg final : public CDocumentEditDlg {
    Q_OBJECT

public:
    explicit CAccountDlg(QWidget* parent = nullptr);

    // Fills the lists for the current device and shows the first account;
    // runs each time the dialog opens.
    void initialise() override;

    QComboBox* accountList() const { return accountList_; }
    QWidget* field(AccountField which) const { return fields_[fieldIndex(which)]; }

private:
    void buildWidgets(bool chinese);
    void onAccountSelected();
    void onAdd() override;
    void onModify() override;
    void onDelete() override;
    // Copies the selected account and the controls into prefix_ and values_;
    // false (nothing copied) when no account is selected.
    bool collect();
    void load();
    void addLines();
    void deleteLines();
    void markSelectedAccount(bool configured);

    QComboBox* accountList_ = nullptr;
    std::array<QWidget*, kAccountFieldCount> fields_{};
    QToolButton* showPasswordButton_ = nullptr;
    // What the last collect found; a list without a selection keeps its value.
    std::string prefix_;
    AccountFieldValues values_;
};

}    // namespace ordalis
