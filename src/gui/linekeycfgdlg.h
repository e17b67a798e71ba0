#pragma once

#include "gui/keycfgdlgbase.h"

namespace ordalis {

// Key Configuration:Line: line keys 1 to the key count, lines under
// "linekey.N", with the Label field and the Account button.
class CLineKeyCfgDlg final : public CKeyCfgDlgBase {
    Q_OBJECT

public:
    CLineKeyCfgDlg(KeyDialogContext context, KeyDialogStart start, QWidget* parent = nullptr);

protected:
    std::vector<KeyEntry> keyEntries() const override;
    std::string prefixFor(int number) const override;
};

}    // namespace ordalis
