#include "gui/accountdlg.h"

namespace ordalis {

CAccountDlg::CAccountDlg(QWidget* parent) : QDialog(parent) { setObjectName(QStringLiteral("accountDialog")); }

}    // namespace ordalis
