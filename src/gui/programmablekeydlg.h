#pragma once

#include "gui/keycfgdlgbase.h"

namespace ordalis {

// Key Configuration:programmable, opened from a programmable-key hot spot:
// one entry per hot spot of the layout's ProgramKey group (its `key` text),
// lines under "programablekey.<index>"; the Line list may also hold
// history entries (written as history_type).
class CProgrammableKeyDlg final : public CKeyCfgDlgBase {
    Q_OBJECT

public:
    CProgrammableKeyDlg(KeyDialogContext context, KeyDialogStart start, QWidget* parent = nullptr);

protected:
    std::vector<KeyEntry> keyEntries() const override;
    std::string prefixFor(int number) const override;
};

}    // namespace ordalis
