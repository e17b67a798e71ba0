/*
 * Paints the parts of a phone picture that are not hot spots, from a layout's Face element and its
 * children. The constructor reads the canvas size and the body and screen colours once.
 * paintBackground fills the canvas, then paintElement is called per child and dispatches on its
 * tag, so later elements cover earlier ones. Most shapes go through shadow and then paintBevelled,
 * and unknown tags draw nothing.
 */
#include "facepainter.h"

#include "facestyle.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstring>

namespace phonepainter {

namespace {

QColor withAlpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

}    // namespace

// Three passes over one path: a top-to-bottom gradient fill, lighter over the top 18% and darker
// toward the bottom; a 2 px stroke running from translucent white at the top to translucent black
// at the bottom; and a 1 px dark outline. It leaves no brush and that dark pen set, so callers set
// both again before drawing on.
void paintBevelled(QPainter& painter, const QPainterPath& path, const QColor& colour) {
    const QRectF box = path.boundingRect();
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0.0, colour.lighter(122));
    fill.setColorAt(0.18, colour);
    fill.setColorAt(1.0, colour.darker(118));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(path);
    // Light upper edge, dark lower edge: the bevel.
    QLinearGradient edge(box.topLeft(), box.bottomLeft());
    edge.setColorAt(0.0, withAlpha(Qt::white, 110));
    edge.setColorAt(0.5, withAlpha(Qt::white, 20));
    edge.setColorAt(1.0, withAlpha(Qt::black, 120));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QBrush(edge), 2.0));
    painter.drawPath(path);
    painter.setPen(QPen(withAlpha(Qt::black, 140), 1.0));
    painter.drawPath(path.translated(0.0, 0.0));
}

FacePainter::FacePainter(QPainter& painter, const pugi::xml_node& face)
    : p_(painter),
      width_(face.attribute("width").as_int()),
      height_(face.attribute("height").as_int()),
      body_(bodyColour(face)),
      screen_(screenColour(face)) {}

void FacePainter::paintBackground() {
    QLinearGradient back(0, 0, 0, height_);
    back.setColorAt(0.0, QColor(0xf4, 0xf5, 0xf7));
    back.setColorAt(1.0, QColor(0xdf, 0xe2, 0xe6));
    p_.fillRect(QRect(0, 0, width_, height_), back);
}

void FacePainter::paintElement(const pugi::xml_node& e) {
    const char* tag = e.name();
    const QRect r = rectOf(e);
    if (std::strcmp(tag, "Body") == 0) {
        // Body and Phone draw the same shape and differ only in the corner radius used when radius
        // is absent: 20 versus 30.
        body(r, e.attribute("radius").as_double(20.0));
    } else if (std::strcmp(tag, "Phone") == 0) {
        body(r, e.attribute("radius").as_double(30.0));
    } else if (std::strcmp(tag, "Trapezoid") == 0) {
        trapezoid(e);
    } else if (std::strcmp(tag, "Cradle") == 0) {
        cradle(r);
    } else if (std::strcmp(tag, "Handset") == 0) {
        handset(r);
    } else if (std::strcmp(tag, "Screen") == 0) {
        screen(e);
    } else if (std::strcmp(tag, "Strip") == 0) {
        strip(e);
    } else if (std::strcmp(tag, "Key") == 0) {
        key(e);
    } else if (std::strcmp(tag, "Ring") == 0) {
        ring(e);
    } else if (std::strcmp(tag, "Grille") == 0) {
        grille(e);
    } else if (std::strcmp(tag, "Led") == 0) {
        led(e);
    } else if (std::strcmp(tag, "Text") == 0) {
        text(e);
    } else if (std::strcmp(tag, "Slot") == 0) {
        slot(r);
    } else if (std::strcmp(tag, "Base") == 0) {
        base(r);
    } else if (std::strcmp(tag, "Charger") == 0) {
        charger(r);
    }
}

void FacePainter::shadow(const QPainterPath& path) {
    // A soft drop shadow: the outline spread in a few translucent rings.
    p_.setBrush(Qt::NoBrush);
    // Strokes 16 px down to 2 px wide, each at alpha 10, pile up near the shifted outline: a point
    // within 1 px of it lies under all eight, one 7 px out only under the widest, so the shadow
    // fades outward before the shifted shape is filled at alpha 60.
    for (int i = 8; i >= 1; --i) {
        p_.setPen(QPen(QColor(0, 0, 0, 10), i * 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p_.drawPath(path.translated(3.0, 5.0));
    }
    p_.setPen(Qt::NoPen);
    p_.setBrush(QColor(0, 0, 0, 60));
    p_.drawPath(path.translated(3.0, 5.0));
}

void FacePainter::body(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    shadow(path);
    paintBevelled(p_, path, body_);
}

void FacePainter::trapezoid(const pugi::xml_node& n) {
    const qreal top = n.attribute("top").as_double();
    const qreal bottom = n.attribute("bottom").as_double();
    QPolygonF corners;
    corners << QPointF(n.attribute("topleft").as_double(), top) << QPointF(n.attribute("topright").as_double(), top)
            << QPointF(n.attribute("bottomright").as_double(), bottom)
            << QPointF(n.attribute("bottomleft").as_double(), bottom);
    // Round the corners by walking a short way along each side from every corner.
    QPainterPath path;
    // Each corner becomes a quadratic curve from 26 px back along the incoming side to 26 px along
    // the outgoing side, bent toward the corner. E.g. corner (100, 0) after corner (0, 0): prev −
    // c = (−100, 0), scaled by 26/100, gives a = (74, 0). Neighbours wrap with modulo the four
    // corners.
    const int count = static_cast<int>(corners.size());
    const qreal cut = 26.0;
    for (int i = 0; i < count; ++i) {
        const QPointF c = corners[i];
        const QPointF prev = corners[(i + count - 1) % count];
        const QPointF next = corners[(i + 1) % count];
        const QPointF a = c + (prev - c) * (cut / std::hypot(prev.x() - c.x(), prev.y() - c.y()));
        const QPointF b = c + (next - c) * (cut / std::hypot(next.x() - c.x(), next.y() - c.y()));
        // The first cut point starts the path; each later one is reached by a straight line along
        // the side, and closeSubpath adds the last side back to the start.
        if (i == 0) {
            path.moveTo(a);
        } else {
            path.lineTo(a);
        }
        path.quadTo(c, b);
    }
    path.closeSubpath();
    shadow(path);
    paintBevelled(p_, path, body_);
}

void FacePainter::cradle(const QRect& rect) {
    QPainterPath path;
    // Darker than the body across its whole width and least dark in the middle, with a faint light
    // outline 1.5 px lower along the bottom edge.
    path.addRoundedRect(rect, 22, 22);
    QLinearGradient fill(rect.topLeft(), rect.topRight());
    fill.setColorAt(0.0, body_.darker(150));
    fill.setColorAt(0.5, body_.darker(125));
    fill.setColorAt(1.0, body_.darker(140));
    p_.setPen(QPen(withAlpha(Qt::black, 150), 1.5));
    p_.setBrush(fill);
    p_.drawPath(path);
    p_.setPen(QPen(withAlpha(Qt::white, 40), 1.0));
    p_.setBrush(Qt::NoBrush);
    p_.drawPath(path.translated(0, 1.5));
}

void FacePainter::handset(const QRect& rect) {
    // Ear and mouth pieces are wider than the grip between them.
    const qreal w = rect.width();
    // Each end piece takes 24% of the height. E.g. a 60 × 200 handset gets 48 px ends with 25.2 px
    // radii and a grip 40.8 px wide, inset 9.6 px, from 24 px below the top to 24 px above the
    // bottom, overlapping half of each end.
    const qreal end = rect.height() * 0.24;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect.left(), rect.top(), w, end), w * 0.42, w * 0.42);
    path.addRoundedRect(QRectF(rect.left(), rect.bottom() - end, w, end), w * 0.42, w * 0.42);
    path.addRoundedRect(QRectF(rect.left() + w * 0.16, rect.top() + end * 0.5, w * 0.68, rect.height() - end), 14, 14);
    // simplified merges the three overlapping rounded rectangles into one outline, so the shadow,
    // fill and stroke follow the union without inner edges.
    path = path.simplified();
    shadow(path);
    const QColor colour = body_.lighter(112);
    QLinearGradient fill(rect.topLeft(), rect.topRight());
    fill.setColorAt(0.0, colour.darker(112));
    fill.setColorAt(0.35, colour.lighter(125));
    fill.setColorAt(1.0, colour.darker(125));
    p_.setPen(QPen(withAlpha(Qt::black, 160), 1.2));
    p_.setBrush(fill);
    p_.drawPath(path);
    // Ear piece and microphone holes.
    p_.setPen(Qt::NoPen);
    p_.setBrush(colour.darker(170));
    const QPointF ear(rect.center().x(), rect.top() + end * 0.45);
    const QPointF mouth(rect.center().x(), rect.bottom() - end * 0.45);
    // The ear piece gets a 3 × 3 grid of holes 7 px apart; the mouth piece only the five where row
    // or column is 0, 6 px apart, forming a cross.
    for (int row = -1; row <= 1; ++row) {
        for (int col = -1; col <= 1; ++col) {
            p_.drawEllipse(ear + QPointF(col * 7.0, row * 7.0), 1.8, 1.8);
            if (row == 0 || col == 0) {
                p_.drawEllipse(mouth + QPointF(col * 6.0, row * 6.0), 1.5, 1.5);
            }
        }
    }
}

void FacePainter::screen(const pugi::xml_node& n) {
    const QRect r = rectOf(n);
    // Bezel, then the glass.
    QPainterPath bezel;
    bezel.addRoundedRect(QRectF(r).adjusted(-5, -5, 5, 5), 7, 7);
    p_.setPen(QPen(withAlpha(Qt::white, 50), 1.0));
    p_.setBrush(QColor(0x14, 0x16, 0x19));
    p_.drawPath(bezel);
    QLinearGradient glass(r.topLeft(), r.bottomRight());
    glass.setColorAt(0.0, screen_.lighter(108));
    glass.setColorAt(1.0, screen_.darker(108));
    p_.setPen(Qt::NoPen);
    p_.setBrush(glass);
    p_.drawRect(r);

    const bool light = isLight(screen_);
    const QColor ink = light ? QColor(0x1d, 0x26, 0x20) : QColor(0xf2, 0xf5, 0xf8);
    // Status line: account at the left, signal bars and the clock at the right.
    const QRect status(r.left(), r.top(), r.width(), 17);
    p_.fillRect(status, light ? screen_.darker(118) : screen_.lighter(135));
    p_.setPen(ink);
    p_.setFont(pictureFont(11, true));
    p_.drawText(status.adjusted(5, 0, -5, 0), Qt::AlignVCenter | Qt::AlignLeft, textOf(n, "status"));
    p_.drawText(status.adjusted(5, 0, -5, 0), Qt::AlignVCenter | Qt::AlignRight, textOf(n, "clock"));
    // The signal bars sit left of the clock text, so its width is measured in the same bold 11 px
    // font; the bars are 3 px wide, 5 px apart, 4, 7 and 10 px tall, bottoms 3 px above the band's
    // bottom.
    const int clockWidth = QFontMetrics(p_.font()).horizontalAdvance(textOf(n, "clock"));
    p_.setPen(Qt::NoPen);
    p_.setBrush(ink);
    for (int i = 0; i < 3; ++i) {
        const int h = 4 + i * 3;
        p_.drawRect(status.right() - clockWidth - 22 + i * 5, status.bottom() - 3 - h, 3, h);
    }
    // Large clock and date in the middle (idle screen).
    const bool wide = r.width() >= 200;
    // Screens at least 200 px wide get 66 px side margins and a 26 px clock, narrower ones 4 px
    // and 22 px.
    const QRect middle = r.adjusted(wide ? 66 : 4, 20, wide ? -66 : -4, -18);
    p_.setPen(withAlpha(ink, 230));
    p_.setFont(pictureFont(wide ? 26 : 22, true));
    // The clock fills the upper two-thirds, bottom-aligned, with only the text before the first
    // space: "12:30 PM" shows "12:30" here while the status line shows the whole string. The date
    // goes top-aligned in the lower third.
    p_.drawText(middle.adjusted(0, 0, 0, -middle.height() / 3), Qt::AlignHCenter | Qt::AlignBottom,
                textOf(n, "clock").section(QLatin1Char(' '), 0, 0));
    p_.setFont(pictureFont(12));
    p_.drawText(middle.adjusted(0, middle.height() * 2 / 3, 0, 0), Qt::AlignHCenter | Qt::AlignTop, textOf(n, "date"));
    // Soft-key bar along the bottom edge.
    p_.setPen(QPen(withAlpha(ink, 90), 1.0));
    p_.drawLine(r.left() + 2, r.bottom() - 16, r.right() - 2, r.bottom() - 16);
}

void FacePainter::strip(const pugi::xml_node& n) {
    const QRect r = rectOf(n);
    // Only lcd="1" gives a screen-coloured strip in a near-black bezel; any other value is a paper
    // label in a bezel darker than the body.
    const bool lcd = n.attribute("lcd").as_int() == 1;
    const QColor paper = lcd ? screen_ : QColor(0xf3, 0xf0, 0xe4);
    QPainterPath bezel;
    bezel.addRoundedRect(QRectF(r).adjusted(-3, -3, 3, 3), 4, 4);
    p_.setPen(QPen(withAlpha(Qt::white, 50), 1.0));
    p_.setBrush(lcd ? QColor(0x14, 0x16, 0x19) : body_.darker(140));
    p_.drawPath(bezel);
    p_.setPen(Qt::NoPen);
    p_.setBrush(paper);
    p_.drawRect(r);
    if (!lcd) {
        // Ruled lines of a paper label.
        p_.setPen(QPen(QColor(0xc8, 0xc2, 0xae), 1.0));
        // The first rule sits 26 px below the top, then one every 20 px while the loop value stays
        // under bottom − 4: a strip from y 100 to 190 gets rules at 126, 146 and 166.
        for (int y = r.top() + 8 + 20; y < r.bottom() - 4; y += 20) {
            p_.drawLine(r.left() + 2, y - 2, r.right() - 2, y - 2);
        }
    }
}

void FacePainter::key(const pugi::xml_node& n) {
    const QRect r = rectOf(n);
    const std::string tone = n.attribute("tone").as_string();
    QColor cap = body_.lighter(135);
    QColor ink = QColor(0xf4, 0xf6, 0xf8);
    // pad keys are near-white on a light body or dark grey on a dark one, with ink to match; red
    // and green are fixed; any other tone is mid grey on a light body, else the body lightened by
    // 35%.
    if (tone == "pad") {
        cap = isLight(body_) ? QColor(0xfa, 0xfb, 0xfc) : QColor(0x4a, 0x4e, 0x55);
        ink = isLight(body_) ? QColor(0x22, 0x25, 0x2a) : QColor(0xf4, 0xf6, 0xf8);
    } else if (tone == "red") {
        cap = QColor(0xc0, 0x2b, 0x2b);
    } else if (tone == "green") {
        cap = QColor(0x2e, 0x9d, 0x4a);
    } else if (isLight(body_)) {
        cap = QColor(0x9c, 0xa3, 0xad);
    }
    QPainterPath path;
    path.addRoundedRect(QRectF(r), 5, 5);
    p_.setPen(Qt::NoPen);
    p_.setBrush(withAlpha(Qt::black, 90));
    p_.drawPath(path.translated(0, 1.5));
    paintBevelled(p_, path, cap);
    p_.setPen(ink);
    const QString sub = textOf(n, "sub");
    if (tone == "pad") {
        p_.setFont(pictureFont(r.height() > 20 ? 14 : 12, true));
        // With a sub text the digit is centred between 4 px from the left and 4 px past the
        // middle, and the sub text sits in the right half in 7 px type; without one the digit is
        // centred on the whole key.
        const QRect digit = sub.isEmpty() ? r : r.adjusted(4, 0, -r.width() / 2 + 4, 0);
        p_.drawText(digit, Qt::AlignCenter, textOf(n, "caption"));
        if (!sub.isEmpty()) {
            p_.setFont(pictureFont(7));
            p_.drawText(r.adjusted(r.width() / 2 - 2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, sub);
        }
    } else {
        p_.setFont(pictureFont(r.height() >= 16 ? 9 : 8, true));
        p_.drawText(r, Qt::AlignCenter, textOf(n, "caption"));
    }
}

void FacePainter::ring(const pugi::xml_node& n) {
    const QPointF c(n.attribute("cx").as_double(), n.attribute("cy").as_double());
    const qreal r = n.attribute("r").as_double();
    p_.setPen(Qt::NoPen);
    p_.setBrush(withAlpha(Qt::black, 90));
    p_.drawEllipse(c + QPointF(0, 2), r + 1, r + 1);
    QRadialGradient metal(c - QPointF(r * 0.3, r * 0.4), r * 1.6);
    const QColor base = isLight(body_) ? QColor(0xc9, 0xcd, 0xd3) : QColor(0x5b, 0x60, 0x68);
    metal.setColorAt(0.0, base.lighter(140));
    metal.setColorAt(1.0, base.darker(120));
    p_.setBrush(metal);
    p_.setPen(QPen(withAlpha(Qt::black, 150), 1.0));
    p_.drawEllipse(c, r, r);
    // The inner well in which the OK key sits.
    p_.setBrush(base.darker(130));
    p_.setPen(QPen(withAlpha(Qt::white, 60), 1.0));
    p_.drawEllipse(c, r * 0.40, r * 0.40);
}

void FacePainter::grille(const pugi::xml_node& n) {
    const QPointF c(n.attribute("cx").as_double(), n.attribute("cy").as_double());
    const qreal r = n.attribute("r").as_double();
    p_.setPen(QPen(withAlpha(Qt::white, 40), 1.0));
    p_.setBrush(body_.darker(125));
    p_.drawEllipse(c, r, r);
    p_.setPen(Qt::NoPen);
    p_.setBrush(body_.darker(190));
    // Holes on a 7 px grid from 6 px inside the bounding square, kept only strictly within radius
    // r − 7. E.g. r = 20 gives offsets −14, −7, 0, 7, 14 and keeps only the nine with both offsets
    // in {−7, 0, 7}, since 14² = 196 exceeds 13² = 169.
    for (qreal y = -r + 6; y <= r - 6; y += 7) {
        for (qreal x = -r + 6; x <= r - 6; x += 7) {
            if (x * x + y * y < (r - 7) * (r - 7)) {
                p_.drawEllipse(c + QPointF(x, y), 1.7, 1.7);
            }
        }
    }
}

void FacePainter::led(const pugi::xml_node& n) {
    const QRect r = rectOf(n);
    const QColor colour = colourOf(n, "colour", Qt::red);
    p_.setPen(Qt::NoPen);
    p_.setBrush(withAlpha(colour, 70));
    p_.drawRoundedRect(QRectF(r).adjusted(-2, -2, 2, 2), 4, 4);
    p_.setBrush(colour);
    p_.drawRoundedRect(QRectF(r), 3, 3);
    p_.setBrush(withAlpha(Qt::white, 120));
    p_.drawRoundedRect(QRectF(r.left() + 2, r.top() + 1, r.width() - 4, 2), 1, 1);
}

void FacePainter::text(const pugi::xml_node& n) {
    const int x = n.attribute("left").as_int();
    const int y = n.attribute("top").as_int();
    const int size = n.attribute("size").as_int(10);
    const std::string align = n.attribute("align").as_string("left");
    p_.setFont(pictureFont(size + 2, true));
    p_.setPen(colourOf(n, "colour", Qt::gray));
    // A 400 px box anchored by align: left starts at x, right ends at x, center spans x − 200 to x
    // + 200; any other value acts as left.
    QRect box(x, y, 400, size + 8);
    Qt::Alignment flags = Qt::AlignLeft;
    if (align == "right") {
        box.moveRight(x);
        flags = Qt::AlignRight;
    } else if (align == "center") {
        box.moveLeft(x - 200);
        flags = Qt::AlignHCenter;
    }
    p_.drawText(box, flags | Qt::AlignVCenter, textOf(n, "text"));
}

void FacePainter::slot(const QRect& rect) {
    p_.setPen(Qt::NoPen);
    p_.setBrush(body_.darker(200));
    p_.drawRoundedRect(QRectF(rect), rect.height() / 2.0, rect.height() / 2.0);
}

void FacePainter::base(const QRect& rect) {
    // Antenna fins behind the top of the base station.
    QPainterPath fins;
    // Two 14 × 56 fins, one 26 px in from each side, rising 46 px above the base and overlapping
    // its top 10 px; painted first so the base covers their lower ends.
    fins.addRoundedRect(QRectF(rect.left() + 26, rect.top() - 46, 14, 56), 6, 6);
    fins.addRoundedRect(QRectF(rect.right() - 40, rect.top() - 46, 14, 56), 6, 6);
    paintBevelled(p_, fins, QColor(0x30, 0x33, 0x39));
    QPainterPath path;
    path.addRoundedRect(QRectF(rect), 18, 18);
    shadow(path);
    paintBevelled(p_, path, QColor(0x3a, 0x3e, 0x45));
}

void FacePainter::charger(const QRect& rect) {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect), 14, 14);
    shadow(path);
    paintBevelled(p_, path, QColor(0x45, 0x49, 0x50));
}

}    // namespace phonepainter
