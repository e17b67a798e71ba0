/*
 * Sets up the expansion-module form of CKeyCfgDlgBase. addLeadingRows puts a module combo above
 * the base's fields, the keys run from "Key 1" to the catalogue's per-module count, and prefixFor
 * combines the chosen module and key into "expansion_module.M.key.K". Choosing another module
 * refills the key list and reloads the fields.
 */
#include "gui/expkeycfgdlg.h"

#include <QComboBox>
#include <QFormLayout>

#include "core/catalogue/phonedatacatalog.h"

namespace ordalis {

namespace {

constexpr KeyDialogTraits kExpansionKeyTraits{
    .kind = kExpansionKeyKind,
    .objectName = "expansionKeyDialog",
    .captionEnglish = "Key Configuration:Exp",
    .captionChinese = "扩展台按键配置",
    .addEnglish = "Add",
    .addChinese = "添加",
    .hasLabel = true,
    .hasAccount = false,
    .historyLines = false,
    .loadsOnlyItsOwnType = true,
    .keepsTypeOnKeyChange = false,
    .omitsNamelessTypes = true,
    .enterCloses = true,
    .addOrder = {KeyField::Type, KeyField::Line, KeyField::Value, KeyField::Label, KeyField::Extension},
};

}    // namespace

CExpKeyCfgDlg::CExpKeyCfgDlg(KeyDialogContext context, KeyDialogStart start, QWidget* parent)
    : CKeyCfgDlgBase(kExpansionKeyTraits, std::move(context), start, parent) {
    initialise();
    // Connected after initialise(), so the module selection made while the dialog is filled does
    // not run onModuleSelected.
    connect(moduleCombo_, &QComboBox::currentIndexChanged, this, [this] { onModuleSelected(); });
}

void CExpKeyCfgDlg::addLeadingRows(QFormLayout& form) {
    moduleCombo_ = new QComboBox(this);
    moduleCombo_->setObjectName(QStringLiteral("moduleComboBox"));
    // With no modules the combo stays empty, its index is -1 and prefixFor returns an empty
    // prefix.
    const int modules = context().catalog.expansionNum(context().device);
    for (int number = 1; number <= modules; ++number) {
        // Each item's data holds the module number, which prefixFor reads instead of the row
        // index.
        moduleCombo_->addItem(keyDialogText("Expansion %1", "扩展台 %1").arg(number), number);
    }
    if (moduleCombo_->count() > 0) moduleCombo_->setCurrentIndex(0);
    form.addRow(keyDialogText("Expansion Key", "扩展按键"), moduleCombo_);
}

std::vector<CKeyCfgDlgBase::KeyEntry> CExpKeyCfgDlg::keyEntries() const {
    return numberedKeys("Key %1", "Key %1", context().catalog.expKeyNum(context().device));
}

// No module selected: no prefix, so nothing is written or removed.
std::string CExpKeyCfgDlg::prefixFor(int number) const {
    if (!moduleCombo_ || moduleCombo_->currentIndex() < 0) return {};
    // Module 2, key 5 gives "expansion_module.2.key.5".
    return "expansion_module." + std::to_string(moduleCombo_->currentData().toInt()) + ".key." + std::to_string(number);
}

void CExpKeyCfgDlg::onModuleSelected() {
    // The key list is refilled before onKeySelected loads fields, so the load uses the new
    // module's prefix.
    fillKeyList(0);
    onKeySelected();
}

}    // namespace ordalis
