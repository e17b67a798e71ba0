/*
 * Makes the line key member of the key dialog family. It hands the base its traits, numbers the
 * keys from the opener's key count and maps key N to the prefix "linekey.N".
 */
#include "gui/linekeycfgdlg.h"

#include "core/catalogue/phonedatatypes.h"

namespace ordalis {

namespace {

constexpr KeyDialogTraits kLineKeyTraits{
    .kind = kLineKeyKind,
    .objectName = "lineKeyDialog",
    .captionEnglish = "Key Configuration:Line",
    .captionChinese = "账号按键配置",
    .addEnglish = "Add ",
    .addChinese = "添加 ",
    .hasLabel = true,
    .hasAccount = true,
    .historyLines = false,
    .loadsOnlyItsOwnType = false,
    .keepsTypeOnKeyChange = true,
    .omitsNamelessTypes = false,
    .enterCloses = false,
    .addOrder = {KeyField::Type, KeyField::Value, KeyField::Label, KeyField::Line, KeyField::Extension},
};

}    // namespace

CLineKeyCfgDlg::CLineKeyCfgDlg(KeyDialogContext context, KeyDialogStart start, QWidget* parent)
    : CKeyCfgDlgBase(kLineKeyTraits, std::move(context), start, parent) {
    // initialise runs last, once the base is built, because it calls keyEntries and prefixFor on
    // this object.
    initialise();
}

std::vector<CKeyCfgDlgBase::KeyEntry> CLineKeyCfgDlg::keyEntries() const {
    // A key count below 1 (such as -1 from a device without layout) leaves the key list empty.
    return numberedKeys("linekey %1", "账号键 %1", start().keyCount);
}

std::string CLineKeyCfgDlg::prefixFor(int number) const { return "linekey." + std::to_string(number); }

}    // namespace ordalis
