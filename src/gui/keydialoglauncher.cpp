/*
 * Builds and shows the key dialogs for the main window's document and current device. Both opening
 * paths, hot spot and menu, go through show, which has create fill a KeyDialogStart with counts
 * from the catalogue and then runs the dialog modally. A hot spot opening takes the clicked key's
 * position and default type and uses the device's account and key numbers. A menu opening uses the
 * counts by kind and starts at position 0.
 */
#include "gui/keydialoglauncher.h"

#include "core/catalogue/phonedatacatalog.h"
#include "gui/dsskeycfgdlg.h"
#include "gui/expkeycfgdlg.h"
#include "gui/linekeycfgdlg.h"
#include "gui/ordalisdlg.h"
#include "gui/programmablekeydlg.h"

namespace ordalis {

KeyDialogLauncher::KeyDialogLauncher(COrdalisDlg& window) : window_(window) {}

void KeyDialogLauncher::openHotSpot(const HotSpotClick& click) {
    switch (click.kind) {
    case HotSpotClick::Kind::LineKey: show(Dialog::LineKey, &click); break;
    case HotSpotClick::Kind::MemoryKey: show(Dialog::MemoryKey, &click); break;
    case HotSpotClick::Kind::ProgrammableKey: show(Dialog::ProgrammableKey, &click); break;
    }
}

void KeyDialogLauncher::openLineKeys() { show(Dialog::LineKey, nullptr); }

void KeyDialogLauncher::openMemoryKeys() { show(Dialog::MemoryKey, nullptr); }

void KeyDialogLauncher::openExpansionKeys() { show(Dialog::ExpansionKey, nullptr); }

std::unique_ptr<CKeyCfgDlgBase> KeyDialogLauncher::create(Dialog dialog, const HotSpotClick* click) const {
    const PhoneDataCatalog& catalog = PhoneDataCatalog::Instance();
    const std::string device = window_.currentDevice();
    KeyDialogContext context{window_.document(), catalog, device};

    KeyDialogStart start;
    // A menu opening keeps both keyPosition and defaultTypePosition at 0.
    if (click) {
        start.keyPosition = click->keyPosition;
        start.defaultTypePosition = click->defaultTypePosition;
        start.accountCount = catalog.accountNum(device);
    } else {
        // The menu hands the counts by kind (-1, no keys, for a device without layout).
        start.accountCount = catalog.keyCountByKind("account", device);
    }
    QWidget* parent = &window_;
    switch (dialog) {
    case Dialog::LineKey:
        // The key count comes from a different catalogue call per path: lineKeyNum for a click,
        // keyCountByKind("linekey") for the menu.
        start.keyCount = click ? catalog.lineKeyNum(device) : catalog.keyCountByKind("linekey", device);
        return std::make_unique<CLineKeyCfgDlg>(std::move(context), start, parent);
    case Dialog::MemoryKey:
        start.keyCount = click ? catalog.memoryKeyNum(device) : catalog.keyCountByKind("memorykey", device);
        return std::make_unique<CDssKeyCfgDlg>(std::move(context), start, parent);
    // keyCount stays 0 here, so the programmable dialog gets no count from the opener.
    case Dialog::ProgrammableKey: return std::make_unique<CProgrammableKeyDlg>(std::move(context), start, parent);
    case Dialog::ExpansionKey:
        // Whatever the opening path, the expansion dialog takes the device's account number,
        // replacing the count by kind set above.
        start.accountCount = catalog.accountNum(device);
        return std::make_unique<CExpKeyCfgDlg>(std::move(context), start, parent);
    }
    // Reached only for a value outside the enum; show then opens nothing.
    return nullptr;
}

void KeyDialogLauncher::show(Dialog dialog, const HotSpotClick* click) {
    const std::unique_ptr<CKeyCfgDlgBase> window = create(dialog, click);
    // The unique_ptr deletes the dialog as show returns, after the modal exec has ended.
    if (window) window->exec();
}

}    // namespace ordalis
