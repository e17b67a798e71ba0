#pragma once

#include <memory>

#include "gui/hotspothandler.h"
#include "gui/keycfgdlgbase.h"

namespace ordalis {

class COrdalisDlg;

// Opens the key dialogs for the main window's document and current device:
// from the Configuration > Phone menu (line, memory and expansion keys, first
// key and first type) and from the phone page's hot spots (line, memory and
// programmable keys, on the clicked key with its default type). Each opening
// shows a new modal dialog filled from the catalogue and the document.
class KeyDialogLauncher final : public HotSpotHandler {
public:
    enum class Dialog { LineKey, MemoryKey, ProgrammableKey, ExpansionKey };

    explicit KeyDialogLauncher(COrdalisDlg& window);

    void openHotSpot(const HotSpotClick& click) override;
    void openLineKeys();
    void openMemoryKeys();
    void openExpansionKeys();

    // The dialog an opening shows, with the counts of the current device:
    // from the menu when `click` is none, else from that hot spot.
    std::unique_ptr<CKeyCfgDlgBase> create(Dialog dialog, const HotSpotClick* click = nullptr) const;

private:
    void show(Dialog dialog, const HotSpotClick* click);

    COrdalisDlg& window_;
};

}    // namespace ordalis
