#pragma once

#include <QDialog>

namespace ordalis {

// The Account dialog: the SIP account fields of the current device written
// to the configuration document as account.N.* lines.
class CAccountDlg final : public QDialog {
    Q_OBJECT

public:
    explicit CAccountDlg(QWidget* parent = nullptr);
};

}    // namespace ordalis
