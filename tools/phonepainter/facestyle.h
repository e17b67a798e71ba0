#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <pugixml.hpp>

// Small helpers shared by the painters of the phone picture.
namespace phonepainter {

// The rectangle of an element with left/top/width/high attributes.
QRect rectOf(const pugi::xml_node& node);

// An attribute as text.
QString textOf(const pugi::xml_node& node, const char* name);

// A colour attribute (#rrggbb); `fallback` when absent or invalid.
QColor colourOf(const pugi::xml_node& node, const char* name, const QColor& fallback);

// The body and screen colours of a Face element.
QColor bodyColour(const pugi::xml_node& face);
QColor screenColour(const pugi::xml_node& face);

// True for a colour that wants dark text on it.
bool isLight(const QColor& colour);

// The font every text of the picture is drawn with.
QFont pictureFont(int pixelSize, bool bold = false);

}    // namespace phonepainter
