#include "gui/advancedcfgdlg.h"

namespace ordalis {

CAdvancedCfgDlg::CAdvancedCfgDlg(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("advancedPage")); }

}    // namespace ordalis
