/*
 * A bitmap button that paints its hover or normal image stretched over its rectangle, then its
 * text and a focus frame. setBitmaps loads the images and fixes the size they are drawn at. Enter
 * and leave events switch hovered_ and repaint, and Enter or Return clicks the button.
 */
#include "gui/mybutton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <utility>

namespace ordalis {

namespace {

// Loads `file` into `bitmap` when the path is not empty; true when it loaded.
bool loadBitmap(QPixmap& bitmap, const QString& file) {
    // An empty path leaves the bitmap as it was.
    if (file.isEmpty()) return false;
    // Cleared first, so a failed load leaves no earlier image behind.
    bitmap = QPixmap();
    return bitmap.load(file);
}

}    // namespace

CMyButton::CMyButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

bool CMyButton::setBitmaps(const QString& hoverFile, const QString& downFile, const QString& normalFile) {
    const std::pair<QPixmap*, const QString*> looks[] = {
        {&normal_, &normalFile}, {&hover_, &hoverFile}, {&down_, &downFile}};
    for (const auto& [bitmap, file] : looks) {
        // The last image to load sets the size: a 40x20 normal, a 44x22 hover and a missing down
        // file leave 44x22.
        if (loadBitmap(*bitmap, *file)) bitmapSize_ = bitmap->size();
    }
    update();
    return true;
}

void CMyButton::setToolTipText(const QString& text) {
    setToolTip(text);
    setAccessibleName(text);
}

void CMyButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Without a hover bitmap nothing is drawn while hovered; the normal one is not used in its
    // place.
    const QPixmap& bitmap = hovered_ ? hover_ : normal_;
    if (!bitmap.isNull() && bitmapSize_.isValid()) {
        // The bitmap in an image of the remembered size, stretched to the button.
        QPixmap image(bitmapSize_);
        image.fill(Qt::transparent);
        QPainter(&image).drawPixmap(0, 0, bitmap);
        painter.drawPixmap(rect(), image);
    }
    if (!text().isEmpty()) {
        // Pressed text moves one pixel right and down.
        const QRect textRect = isDown() ? rect().translated(1, 1) : rect();
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(textRect, Qt::AlignCenter, text());
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void CMyButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CMyButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CMyButton::keyPressEvent(QKeyEvent* event) {
    // Enter opens the focused key as Space does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

}    // namespace ordalis
