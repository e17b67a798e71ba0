/*
 * Shows the current device's picture in a scroll area with a button over each key of the device's
 * layout, and turns a click on one into a HotSpotClick for the handler. loadPicture fills
 * picture_, which the frame paints through a reference; buildHotSpots makes the buttons as
 * children of that frame; fitFrame then sizes the frame to cover picture and buttons so both can
 * be scrolled to.
 */
#include "gui/phonecfgdlg.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "core/base/language.h"
#include "core/base/programpaths.h"
#include "core/catalogue/phonedatacatalog.h"
#include "gui/mybutton.h"
#include "gui/ordalisdlg.h"

namespace ordalis {

namespace {

// The area under the hot spots: paints the phone picture, or nothing without one.
class PictureFrame final : public QWidget {
public:
    // Keeps a reference, not a copy, so a picture later loaded into the page's pixmap shows at the
    // next paint; that pixmap has to outlive the frame.
    explicit PictureFrame(const QPixmap& picture) : picture_(picture) {
        setObjectName(QStringLiteral("phonePictureFrame"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!picture_.isNull()) QPainter(this).drawPixmap(0, 0, picture_);
    }

private:
    const QPixmap& picture_;
};

// The generic form, with forward slashes, as UTF-16 so non-ASCII folder names reach Qt intact.
QString qpath(const std::filesystem::path& path) { return QString::fromStdU16String(path.generic_u16string()); }

// A layout file names bitmaps relative to the device folder, with backslashes if any.
QString bitmapPath(const std::filesystem::path& folder, const std::string& file) {
    // An empty name gives an empty string, not the folder's own path.
    if (file.empty()) return {};
    return qpath(joinBackslashPath(folder, file));
}

// atoi takes the leading digits, so "12px" gives 12, and an empty or non-numeric field gives 0.
int number(const std::string& text) { return std::atoi(text.c_str()); }

std::string currentDevice() {
    const COrdalisDlg* window = COrdalisDlg::instance();
    return window ? window->currentDevice() : std::string();
}

}    // namespace

// The frame is made on the still-empty pixmap, so it paints nothing until loadPicture; the scroll
// area never resizes it and shows scroll bars once fitFrame makes it larger than the view.
CPhoneCfgDlg::CPhoneCfgDlg(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("phonePage"));
    // The tooltips of the keys: blue on white.
    setStyleSheet(QStringLiteral("QToolTip { color: #0000ff; background-color: #ffffff; }"));
    frame_ = new PictureFrame(picture_);
    scrollArea_ = new QScrollArea;
    scrollArea_->setObjectName(QStringLiteral("phonePictureScrollArea"));
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setWidgetResizable(false);
    scrollArea_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scrollArea_->setWidget(frame_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(scrollArea_);
    fitFrame();
}

bool CPhoneCfgDlg::loadPicture(const std::filesystem::path& picture) {
    if (picture.empty()) return false;
    // Cleared first, so a file that fails to load leaves no picture rather than the previous one.
    picture_ = QPixmap();
    const bool loaded = picture_.load(qpath(picture));
    if (!loaded) picture_ = QPixmap();
    fitFrame();
    frame_->update();
    return loaded;
}

bool CPhoneCfgDlg::buildHotSpots(const std::filesystem::path& folder) {
    // Both checks come before clearHotSpots, so a false result leaves the old buttons in place.
    if (folder.empty()) return false;
    const DeviceLayout* layout = PhoneDataCatalog::Instance().findLayout(currentDevice());
    if (!layout) return false;
    clearHotSpots();
    addHotSpots(layout->lineKeys, folder);
    addHotSpots(layout->memoryKeys, folder);
    addHotSpots(layout->programKeys, folder);
    fitFrame();
    return true;
}

void CPhoneCfgDlg::addHotSpots(const std::vector<KeySpot>& spots, const std::filesystem::path& folder) {
    // Counts within this group only: the third memory key gets 2 whatever the number of line keys.
    int position = 0;
    for (const KeySpot& spot : spots) {
        auto* button = new CMyButton(frame_);
        button->setObjectName(QStringLiteral("hotSpotButton"));
        button->setGeometry(number(spot.left), number(spot.top), number(spot.width), number(spot.high));
        const QString toolTip = QString::fromStdString(translate(spot.note));
        button->setToolTipText(toolTip);
        button->setBitmaps(bitmapPath(folder, spot.hoverbmp), bitmapPath(folder, spot.downbmp),
                           bitmapPath(folder, spot.normalbmp));
        connect(button, &CMyButton::clicked, this, [this, button] { onHotSpotClicked(button); });
        button->show();
        // The layout spot's name is what gets stored as kind, and it is what onHotSpotClicked
        // matches.
        hotSpots_.push_back({button, QString::fromStdString(spot.name), toolTip, position++, spot.defaultType});
    }
}

void CPhoneCfgDlg::clearHotSpots() {
    // Deleting a button also takes it off the frame; fitFrame afterwards shrinks the frame back to
    // the picture.
    for (HotSpot& spot : hotSpots_) delete spot.button;
    hotSpots_.clear();
    fitFrame();
}

void CPhoneCfgDlg::onHotSpotClicked(const CMyButton* button) {
    const auto found = std::find_if(hotSpots_.begin(), hotSpots_.end(),
                                    [button](const HotSpot& spot) { return spot.button == button; });
    if (found == hotSpots_.end()) return;
    // Kinds as the layout files write them, compared exactly; any other kind opens nothing.
    HotSpotClick click;
    int kindNumber = 0;
    if (found->kind == QLatin1String("linekey")) {
        click.kind = HotSpotClick::Kind::LineKey;
        kindNumber = kLineKeyKind;
    } else if (found->kind == QLatin1String("memorykey")) {
        click.kind = HotSpotClick::Kind::MemoryKey;
        kindNumber = kMemoryKeyKind;
    } else if (found->kind == QLatin1String("programmable keys")) {
        click.kind = HotSpotClick::Kind::ProgrammableKey;
        kindNumber = kProgramKeyKind;
    } else {
        return;
    }
    click.keyPosition = found->position;
    // The click carries the index the catalogue gives for the spot's default type on this device
    // and kind of key, not the type value itself.
    click.defaultTypePosition =
        PhoneDataCatalog::Instance().keyTypeIndex(found->defaultType, currentDevice(), kindNumber);
    if (handler_) handler_->openHotSpot(click);
}

void CPhoneCfgDlg::fitFrame() {
    // The picture's size, grown to hold hot spots that reach beyond it.
    QSize size = picture_.size().expandedTo(QSize(1, 1));
    for (const HotSpot& spot : hotSpots_) {
        const QRect place = spot.button->geometry();
        size = size.expandedTo(QSize(place.x() + place.width(), place.y() + place.height()));
    }
    frame_->setFixedSize(size);
}

void CPhoneCfgDlg::keyPressEvent(QKeyEvent* event) {
    // Esc does nothing on this page (it would otherwise reach the main window and close it).
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}    // namespace ordalis
