/*
 * Sets up the memory-key form of CKeyCfgDlgBase: its traits give the captions and fields, its
 * entries are memory keys numbered up to start().keyCount, and each key's document lines take
 * "memorykey.N" as their prefix.
 */
#include "gui/dsskeycfgdlg.h"

#include "core/catalogue/phonedatatypes.h"

namespace ordalis {

namespace {

constexpr KeyDialogTraits kMemoryKeyTraits{
    .kind = kMemoryKeyKind,
    .objectName = "memoryKeyDialog",
    .captionEnglish = "Key Configuration:Memory",
    .captionChinese = "存储按键配置",
    .addEnglish = "Add",
    .addChinese = "添加",
    .hasLabel = false,
    .hasAccount = false,
    .historyLines = false,
    .loadsOnlyItsOwnType = false,
    .keepsTypeOnKeyChange = true,
    .omitsNamelessTypes = false,
    .enterCloses = false,
    .addOrder = {KeyField::Type, KeyField::Value, KeyField::Label, KeyField::Line, KeyField::Extension},
};

}    // namespace

CDssKeyCfgDlg::CDssKeyCfgDlg(KeyDialogContext context, KeyDialogStart start, QWidget* parent)
    : CKeyCfgDlgBase(kMemoryKeyTraits, std::move(context), start, parent) {
    // Called here rather than from the base constructor, so any virtual call it makes reaches this
    // class's overrides.
    initialise();
}

std::vector<CKeyCfgDlgBase::KeyEntry> CDssKeyCfgDlg::keyEntries() const {
    return numberedKeys("memorykey %1", "存储键 %1", start().keyCount);
}

// Key 3 gives "memorykey.3".
std::string CDssKeyCfgDlg::prefixFor(int number) const { return "memorykey." + std::to_string(number); }

}    // namespace ordalis
