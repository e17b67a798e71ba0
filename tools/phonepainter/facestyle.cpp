/*
 * Reads rectangles, text and colours from layout XML attributes, and supplies the light/dark test
 * and the font shared by the phone painters.
 */
#include "facestyle.h"

#include <QFont>

namespace phonepainter {

QRect rectOf(const pugi::xml_node& node) {
    // Height comes from the attribute named high; any missing attribute reads as 0.
    return {node.attribute("left").as_int(), node.attribute("top").as_int(), node.attribute("width").as_int(),
            node.attribute("high").as_int()};
}

QString textOf(const pugi::xml_node& node, const char* name) {
    return QString::fromUtf8(node.attribute(name).as_string());
}

QColor colourOf(const pugi::xml_node& node, const char* name, const QColor& fallback) {
    // A missing attribute gives an empty string, which QColor::fromString rejects as invalid, so
    // the fallback is returned.
    const QColor colour = QColor::fromString(textOf(node, name));
    return colour.isValid() ? colour : fallback;
}

QColor bodyColour(const pugi::xml_node& face) { return colourOf(face, "body", QColor(0x2b, 0x2f, 0x36)); }

QColor screenColour(const pugi::xml_node& face) { return colourOf(face, "screen", QColor(0xb9, 0xd3, 0xa8)); }

// Lightness above 140 of 255: the default screen colour, (0xd3 + 0xa8) / 2 ≈ 189, counts as light;
// the default body, (0x36 + 0x2b) / 2 ≈ 48, as dark.
bool isLight(const QColor& colour) { return colour.lightness() > 140; }

QFont pictureFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

}    // namespace phonepainter
