#include "gui/csvcfgdlg.h"

namespace ordalis {

CCsvCfgDlg::CCsvCfgDlg(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("csvPage")); }

}    // namespace ordalis
