#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QString>

#include <pugixml.hpp>

namespace phonepainter {

// The three looks of a hot-spot key.
enum class KeyState { Normal, Hover, Down };

// Draws the hot-spot keys of a layout (line, memory and programmable keys)
// and the labels printed beside them.
class KeyPainter final {
public:
    KeyPainter(const QColor& body, const QColor& screen) : body_(body), screen_(screen) {}

    // The key of hot spot `item` in the given look, into `size` at the origin.
    void paintKey(QPainter& p, const pugi::xml_node& item, KeyState state) const;

    // The label of the key beside it (on the screen or on the label strip).
    void paintLabel(QPainter& p, const pugi::xml_node& item) const;

private:
    void cap(QPainter& p, const QRectF& r, qreal radius, QColor colour, KeyState state) const;
    void arrow(QPainter& p, const QRectF& r, const std::string& face, KeyState state) const;

    QColor body_;
    QColor screen_;
};

}    // namespace phonepainter
