#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QSize>

namespace ordalis {

// A key hot spot of the phone picture: a button drawn from bitmap files, the
// hover bitmap while the mouse is over it, the normal one otherwise (the down
// bitmap is loaded but not drawn). It shows a pointing hand, takes keyboard
// focus, and Enter or Space presses it.
class CMyButton final : public QAbstractButton {
    Q_OBJECT

public:
    explicit CMyButton(QWidget* parent = nullptr);

    // Loads the normal, hover and down bitmaps, in this order, from the files
    // whose paths are not empty; a file that cannot be loaded leaves that look
    // without bitmap. Each load that succeeds sets the size the bitmaps are
    // drawn at before being stretched to the button. Always true.
    bool setBitmaps(const QString& hoverFile, const QString& downFile, const QString& normalFile);
    // The tooltip, also the button's accessible name.
    void setToolTipText(const QString& text);

    bool isHovered() const { return hovered_; }
    const QPixmap& normalBitmap() const { return normal_; }
    const QPixmap& hoverBitmap() const { return hover_; }
    const QPixmap& downBitmap() const { return down_; }
    QSize bitmapSize() const { return bitmapSize_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap normal_;
    QPixmap hover_;
    QPixmap down_;
    QSize bitmapSize_;
    bool hovered_ = false;
};

}    // namespace ordalis
