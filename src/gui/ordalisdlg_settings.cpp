// The Account and Phone Setting commands of the main window. Each opens the
// window's own instance of its dialog, made on first use and kept, so what a
// dialog remembers between openings stays as long as the window.
#include "gui/accountdlg.h"
#include "gui/ordalisdlg.h"
#include "gui/phonesettingdlg.h"

namespace ordalis {

void COrdalisDlg::openAccountDialog() {
    if (!accountDialog_) accountDialog_ = new CAccountDlg(this);
    accountDialog_->exec();
}

void COrdalisDlg::openPhoneSettingDialog() {
    if (!phoneSettingDialog_) phoneSettingDialog_ = new CPhoneSettingDlg(this);
    phoneSettingDialog_->exec();
}

}    // namespace ordalis
