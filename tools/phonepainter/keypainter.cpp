/*
 * Draws one hot-spot key in its normal, hover or pressed look into a box at the painter's origin,
 * and separately its label at the layout position. paintKey dispatches on the face attribute: nav-
 * faces other than nav-ok get only an arrow, all others a bevelled cap and an optional caption.
 * Cap and arrow both move one pixel down when pressed. paintLabel places the text by labelAt.
 */
#include "keypainter.h"

#include "facepainter.h"
#include "facestyle.h"

#include <QPainterPath>
#include <QPolygonF>

namespace phonepainter {

namespace {

const QColor kHoverGlow(250, 196, 88);

// func-red is fixed red; soft and func-grey share one grey; any other face is mid grey on a light
// body, else the body lightened by half.
QColor capColour(const std::string& face, const QColor& body) {
    if (face == "func-red") {
        return {0xc0, 0x2b, 0x2b};
    }
    if (face == "soft" || face == "func-grey") {
        return isLight(body) ? QColor(0xb4, 0xba, 0xc2) : QColor(0x6b, 0x71, 0x7a);
    }
    return isLight(body) ? QColor(0x9c, 0xa3, 0xad) : body.lighter(150);
}

}    // namespace

void KeyPainter::cap(QPainter& p, const QRectF& r, qreal radius, QColor colour, KeyState state) const {
    if (state == KeyState::Hover) {
        colour = colour.lighter(125);
    } else if (state == KeyState::Down) {
        colour = colour.darker(135);
    }
    // Down moves the cap 1 px lower and drops its under-shadow; Hover lightens it and strokes the
    // glow after the bevel so the glow stays on top.
    const QRectF face = state == KeyState::Down ? r.translated(0, 1) : r;
    QPainterPath path;
    path.addRoundedRect(face, radius, radius);
    if (state != KeyState::Down) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawPath(path.translated(0, 1.2));
    }
    paintBevelled(p, path, colour);
    if (state == KeyState::Hover) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kHoverGlow, 2.0));
        p.drawPath(path);
    }
}

void KeyPainter::arrow(QPainter& p, const QRectF& r, const std::string& face, KeyState state) const {
    const QPointF c = r.center() + (state == KeyState::Down ? QPointF(0, 1) : QPointF());
    // The triangle's half-size is 28% of the shorter side: a 40 × 30 box gives s = 8.4.
    const qreal s = std::min(r.width(), r.height()) * 0.28;
    QPolygonF tri;
    if (face == "nav-up") {
        tri << c + QPointF(0, -s) << c + QPointF(s, s * 0.6) << c + QPointF(-s, s * 0.6);
    } else if (face == "nav-down") {
        tri << c + QPointF(0, s) << c + QPointF(s, -s * 0.6) << c + QPointF(-s, -s * 0.6);
    } else if (face == "nav-left") {
        tri << c + QPointF(-s, 0) << c + QPointF(s * 0.6, s) << c + QPointF(s * 0.6, -s);
    } else {
        // Any face not matched above, nav-right included, points right.
        tri << c + QPointF(s, 0) << c + QPointF(-s * 0.6, s) << c + QPointF(-s * 0.6, -s);
    }
    // Drawn before the triangle so the arrow stays on top of the patch.
    if (state != KeyState::Normal) {
        // A lit patch of the ring under the finger.
        p.setPen(Qt::NoPen);
        p.setBrush(state == KeyState::Hover ? QColor(250, 196, 88, 110) : QColor(0, 0, 0, 70));
        p.drawEllipse(r.adjusted(1, 1, -1, -1));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(isLight(body_) ? QColor(0x2a, 0x2d, 0x33) : QColor(0xf0, 0xf2, 0xf5));
    p.drawPolygon(tri);
}

void KeyPainter::paintKey(QPainter& p, const pugi::xml_node& item, KeyState state) const {
    // Only width and high are read: the key's top-left is at the painter's origin, so the caller
    // places it.
    const QRectF r(0, 0, item.attribute("width").as_int(), item.attribute("high").as_int());
    const std::string face = item.attribute("face").as_string();
    p.setRenderHint(QPainter::Antialiasing);
    if (face.rfind("nav-", 0) == 0 && face != "nav-ok") {
        arrow(p, r, face, state);
        return;
    }
    // Inset 1 px, 2 px at the bottom, leaving room below for the cap's 1.2 px shadow and its 1 px
    // pressed shift.
    const QRectF inner = r.adjusted(1, 1, -1, -2);
    if (face == "nav-ok") {
        QColor colour = isLight(body_) ? QColor(0xe9, 0xeb, 0xee) : QColor(0x80, 0x86, 0x8f);
        // A radius of half the width makes nav-ok a circle when its box is square; soft keys use
        // half the height for rounded ends.
        cap(p, inner, inner.width() / 2, colour, state);
    } else if (face == "soft") {
        cap(p, inner, inner.height() / 2, capColour(face, body_), state);
    } else {
        cap(p, inner, 4, capColour(face, body_), state);
    }
    const QRectF text = state == KeyState::Down ? inner.translated(0, 1) : inner;
    // Dark ink only for nav-ok on a light body; every other cap gets near-white ink.
    const QColor ink = face == "nav-ok" && isLight(body_) ? QColor(0x22, 0x25, 0x2a) : QColor(0xf6, 0xf7, 0xf9);
    if (face == "line") {
        // Two-colour LED at the left end of a line key.
        const QRectF led(text.left() + 4, text.center().y() - 2.5, 6, 5);
        p.setPen(QPen(QColor(0, 0, 0, 120), 0.8));
        // The line key's LED shows bright green only in the Down look.
        p.setBrush(state == KeyState::Down ? QColor(0x3c, 0xd0, 0x5a) : QColor(0x2c, 0x5a, 0x36));
        p.drawRoundedRect(led, 1.5, 1.5);
    }
    const QString caption = QString::fromUtf8(item.attribute("caption").as_string());
    if (!caption.isEmpty()) {
        p.setPen(ink);
        p.setFont(pictureFont(text.height() >= 18 ? 10 : 9, true));
        p.drawText(text, Qt::AlignCenter, caption);
    }
}

void KeyPainter::paintLabel(QPainter& p, const pugi::xml_node& item) const {
    const QString label = QString::fromUtf8(item.attribute("label").as_string());
    if (label.isEmpty()) {
        return;
    }
    const QRect r(item.attribute("left").as_int(), item.attribute("top").as_int(), item.attribute("width").as_int(),
                  item.attribute("high").as_int());
    const QString at = QString::fromUtf8(item.attribute("labelAt").as_string());
    const bool onScreen = at.startsWith(QLatin1String("screen"));
    // Only memory keys labelled on the strip use the paper colour as ground; every other label is
    // inked against the screen colour, in bold when labelAt starts with screen.
    const QColor ground = at == QLatin1String("strip") && item.attribute("face").as_string() == std::string("memory")
                              ? QColor(0xf3, 0xf0, 0xe4)
                              : screen_;
    const QColor ink = isLight(ground) ? QColor(0x1d, 0x26, 0x20) : QColor(0xf2, 0xf5, 0xf8);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(ink);
    p.setFont(pictureFont(11, onScreen));
    if (at == QLatin1String("screen-left")) {
        // A 90 px box starting 11 px right of the key, left-aligned; screen-right and strip labels
        // use a 90 px box ending about 11 px left of it, right-aligned. Other labelAt values draw
        // nothing.
        p.drawText(QRect(r.right() + 11, r.top() - 4, 90, r.height() + 8), Qt::AlignLeft | Qt::AlignVCenter, label);
    } else if (at == QLatin1String("screen-right") || at == QLatin1String("strip")) {
        p.drawText(QRect(r.left() - 101, r.top() - 4, 90, r.height() + 8), Qt::AlignRight | Qt::AlignVCenter, label);
    } else if (at.startsWith(QLatin1String("screen:"))) {
        // Soft-key caption in the bottom row of the screen, above its key.
        const int bottom = at.mid(7).toInt();
        p.setFont(pictureFont(10, true));
        p.drawText(QRect(r.left() - 4, bottom - 16, r.width() + 8, 15), Qt::AlignCenter, label);
    }
}

}    // namespace phonepainter
