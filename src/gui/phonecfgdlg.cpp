#include "gui/phonecfgdlg.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace ordalis {

CPhoneCfgDlg::CPhoneCfgDlg(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("phonePage"));
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("phonePictureLabel"));
    picture_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture_);
}

void CPhoneCfgDlg::loadPicture(const std::filesystem::path& picture) {
    QPixmap pixmap;
    if (!picture.empty()) pixmap.load(QString::fromStdU16String(picture.generic_u16string()));
    picture_->setPixmap(pixmap);
}

void CPhoneCfgDlg::buildHotSpots(const std::filesystem::path& folder) {
    // TODO(phone page): key buttons from the layout file in `folder`.
    (void)folder;
}

void CPhoneCfgDlg::clearHotSpots() { picture_->setPixmap({}); }

}    // namespace ordalis
