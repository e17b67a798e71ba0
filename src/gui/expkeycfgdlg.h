#pragma once

#include "gui/keycfgdlgbase.h"

namespace ordalis {

// Key Configuration:Exp, opened from the menu: the expansion module
// ("Expansion 1" to the device's module count) and its keys ("Key 1" to the
// keys per module), lines under "expansion_module.M.key.K". Fields load only
// for the type the document holds for the key; types without a name are left
// out; Enter closes the dialog.
class CExpKeyCfgDlg final : public CKeyCfgDlgBase {
    Q_OBJECT

public:
    CExpKeyCfgDlg(KeyDialogContext context, KeyDialogStart start, QWidget* parent = nullptr);

protected:
    std::vector<KeyEntry> keyEntries() const override;
    std::string prefixFor(int number) const override;
    void addLeadingRows(QFormLayout& form) override;

private:
    void onModuleSelected();

    QComboBox* moduleCombo_ = nullptr;
};

}    // namespace ordalis
