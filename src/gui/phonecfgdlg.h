#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <vector>

#include "gui/hotspothandler.h"

class QScrollArea;

namespace ordalis {

class CMyButton;
struct KeySpot;

// The Phone Configuration page: the current device's picture at its natural
// size with one hot spot (CMyButton) over each line, memory and programmable
// key of its layout. The hot spots are placed relative to the picture's
// top-left corner and move with it; a click hands the key to the
// HotSpotHandler, which opens the key's dialog.
class CPhoneCfgDlg final : public QWidget {
    Q_OBJECT

public:
    // One hot spot: its button (owned by the page), the layout item's kind
    // ("linekey", "memorykey", "programmable keys"), its tooltip, its position
    // within its group (from 0) and its default key type value.
    struct HotSpot {
        CMyButton* button = nullptr;
        QString kind;
        QString toolTip;
        int position = 0;
        int defaultType = 0;
    };

    explicit CPhoneCfgDlg(QWidget* parent = nullptr);

    // Shows the picture file at its natural size. False for an empty path
    // (the picture stays) and for a file that is no picture (then none is shown).
    bool loadPicture(const std::filesystem::path& picture);
    // Replaces the hot spots with those of the current device's layout; the
    // key bitmaps are files in `folder`. False, and nothing changes, for an
    // empty folder or a device without layout.
    bool buildHotSpots(const std::filesystem::path& folder);
    // Removes every hot spot; the picture stays.
    void clearHotSpots();

    // Where clicks go; none (clicks do nothing) when null. Not owned.
    void setHotSpotHandler(HotSpotHandler* handler) { handler_ = handler; }

    const std::vector<HotSpot>& hotSpots() const { return hotSpots_; }
    const QPixmap& picture() const { return picture_; }
    // The area the picture and the hot spots lie in.
    QWidget* pictureFrame() const { return frame_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addHotSpots(const std::vector<KeySpot>& spots, const std::filesystem::path& folder);
    void onHotSpotClicked(const CMyButton* button);
    void fitFrame();

    QScrollArea* scrollArea_ = nullptr;
    QWidget* frame_ = nullptr;
    QPixmap picture_;
    std::vector<HotSpot> hotSpots_;
    HotSpotHandler* handler_ = nullptr;
};

}    // namespace ordalis
