#pragma once

#include "gui/keycfgdlgbase.h"

namespace ordalis {

// Key Configuration:Memory: memory keys 1 to the key count, lines under
// "memorykey.N"; no Label field and no Account button.
class CDssKeyCfgDlg final : public CKeyCfgDlgBase {
    Q_OBJECT

public:
    CDssKeyCfgDlg(KeyDialogContext context, KeyDialogStart start, QWidget* parent = nullptr);

protected:
    std::vector<KeyEntry> keyEntries() const override;
    std::string prefixFor(int number) const override;
};

}    // namespace ordalis
