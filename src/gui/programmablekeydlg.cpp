/*
 * Sets up the programmable-key variant of the shared key dialog. A traits table fixes its
 * captions, fields and behaviour, and two overrides give the base class its key list and line
 * prefix. The entries come from the catalogue's program-key hot spots for the context's device.
 * Each entry is numbered by its hot spot's index text, and that number picks the key's prefix.
 */
#include "gui/programmablekeydlg.h"

#include <cstdlib>

#include "core/catalogue/phonedatacatalog.h"

namespace ordalis {

namespace {

// Keeps key lines of other types on load and keeps the chosen type when the key changes. Enter
// does not close the dialog.
constexpr KeyDialogTraits kProgrammableKeyTraits{
    .kind = kProgramKeyKind,
    .objectName = "programmableKeyDialog",
    .captionEnglish = "Key Configuration:programmable",
    .captionChinese = "可编程按键配置",
    .addEnglish = "Add",
    .addChinese = "添加",
    .hasLabel = true,
    .hasAccount = false,
    .historyLines = true,
    .loadsOnlyItsOwnType = false,
    .keepsTypeOnKeyChange = true,
    .omitsNamelessTypes = false,
    .enterCloses = false,
    .addOrder = {KeyField::Type, KeyField::Line, KeyField::Value, KeyField::Label, KeyField::Extension},
};

}    // namespace

CProgrammableKeyDlg::CProgrammableKeyDlg(KeyDialogContext context, KeyDialogStart start, QWidget* parent)
    : CKeyCfgDlgBase(kProgrammableKeyTraits, std::move(context), start, parent) {
    initialise();
}

// The key number is the hot spot's `index`, not its place in the list.
std::vector<CKeyCfgDlgBase::KeyEntry> CProgrammableKeyDlg::keyEntries() const {
    std::vector<KeySpot> spots;
    context().catalog.programKeySpots(context().device, spots);
    std::vector<KeyEntry> entries;
    entries.reserve(spots.size());
    for (const KeySpot& spot : spots) {
        // strtol reads the leading digits, so "12" gives 12 and an index with no leading digits
        // gives 0.
        entries.push_back(
            {QString::fromStdString(spot.key), static_cast<int>(std::strtol(spot.index.c_str(), nullptr, 10))});
    }
    return entries;
}

std::string CProgrammableKeyDlg::prefixFor(int number) const { return "programablekey." + std::to_string(number); }

}    // namespace ordalis
