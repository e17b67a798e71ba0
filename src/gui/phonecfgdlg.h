#pragma once

#include <QWidget>
#include <filesystem>

class QLabel;

namespace ordalis {

// The Phone Configuration page. For now it shows the device's picture; the
// key hot spots over it come with the page itself.
class CPhoneCfgDlg final : public QWidget {
    Q_OBJECT

public:
    explicit CPhoneCfgDlg(QWidget* parent = nullptr);

    // Shows the picture file; an empty path or an unreadable file shows none.
    void loadPicture(const std::filesystem::path& picture);
    // The key hot spots for the layout in `folder`. (Not built yet.)
    void buildHotSpots(const std::filesystem::path& folder);
    // Removes the hot spots and the picture.
    void clearHotSpots();

private:
    QLabel* picture_ = nullptr;
};

}    // namespace ordalis
