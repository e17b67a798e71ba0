#pragma once

#include <QColor>
#include <QPainter>

#include <pugixml.hpp>

namespace phonepainter {

// Draws the parts of a phone that are not hot spots (body, handset, screen,
// keypad, navigation ring, ...) from the Face element of a layout file, in
// document order.
class FacePainter final {
public:
    FacePainter(QPainter& painter, const pugi::xml_node& face);

    void paintBackground();
    void paintElement(const pugi::xml_node& element);

private:
    void body(const QRectF& rect, qreal radius);
    void trapezoid(const pugi::xml_node& node);
    void shadow(const QPainterPath& path);
    void cradle(const QRect& rect);
    void handset(const QRect& rect);
    void screen(const pugi::xml_node& node);
    void strip(const pugi::xml_node& node);
    void key(const pugi::xml_node& node);
    void ring(const pugi::xml_node& node);
    void grille(const pugi::xml_node& node);
    void led(const pugi::xml_node& node);
    void text(const pugi::xml_node& node);
    void slot(const QRect& rect);
    void base(const QRect& rect);
    void charger(const QRect& rect);

    QPainter& p_;
    int width_;
    int height_;
    QColor body_;
    QColor screen_;
};

// Fills `path` with a body-coloured gradient and a bevelled edge.
void paintBevelled(QPainter& painter, const QPainterPath& path, const QColor& colour);

}    // namespace phonepainter
