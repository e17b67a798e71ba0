/*
 * Draws one phone model from its layout file: the Face element gives the size and drawing, and the
 * object element's hot spots give the keys. The phone and every key label are painted once into a
 * base image. Then each hot spot is cut from the base and painted in its normal, hover and down
 * states, and each state is saved as its own BMP. The normal state is also pasted into the full
 * picture, which is saved last. After the first failure nothing more is written, and that
 * failure's message stays in error.
 */
#include "phonepicture.h"

#include "facepainter.h"
#include "facestyle.h"
#include "keypainter.h"

#include <QImage>
#include <QPainter>

#include <pugixml.hpp>

#include <array>

namespace phonepainter {

namespace {

// Hot spots are visited in this group order in both passes. A group that is missing from object
// yields no items.
const std::array<const char*, 3> kGroups{"LineKey", "MemoryKey", "ProgramKey"};

bool saveBmp(const QImage& image, const std::filesystem::path& path, std::string& error) {
    // 24-bit BMP: every Windows version loads it as a device-independent bitmap.
    if (!image.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(path.string()), "BMP")) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

template <typename Visit>
void forEachSpot(const pugi::xml_node& object, Visit visit) {
    for (const char* group : kGroups) {
        for (const pugi::xml_node& item : object.child(group).children("item")) {
            visit(item);
        }
    }
}

}    // namespace

bool paintPhone(const std::filesystem::path& layoutFile, const std::filesystem::path& outputFolder,
                const std::string& pictureName, std::string& error) {
    pugi::xml_document doc;
    if (!doc.load_file(layoutFile.c_str())) {
        error = "cannot read " + layoutFile.string();
        return false;
    }
    const pugi::xml_node root = doc.child("BitMap");
    const pugi::xml_node face = root.child("Face");
    const pugi::xml_node object = root.child("object");
    const int width = face.attribute("width").as_int();
    const int height = face.attribute("height").as_int();
    if (!face || !object || width <= 0 || height <= 0) {
        error = layoutFile.string() + ": no Face element with a size";
        return false;
    }

    // One KeyPainter, built from the Face colours, paints both the labels on the base and the
    // three key states.
    const KeyPainter keys(bodyColour(face), screenColour(face));
    // The phone without its hot-spot keys; every key bitmap starts from it.
    QImage base(width, height, QImage::Format_RGB32);
    {
        QPainter p(&base);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        FacePainter painter(p, face);
        painter.paintBackground();
        for (const pugi::xml_node& element : face.children()) {
            painter.paintElement(element);
        }
        forEachSpot(object, [&](const pugi::xml_node& item) { keys.paintLabel(p, item); });
    }

    // The full picture starts as the base, so areas outside the hot spots keep the face as drawn.
    QImage picture = base.copy();
    QPainter whole(&picture);
    bool ok = true;
    forEachSpot(object, [&](const pugi::xml_node& item) {
        if (!ok) {
            return;
        }
        const QRect r(item.attribute("left").as_int(), item.attribute("top").as_int(), item.attribute("width").as_int(),
                      item.attribute("high").as_int());
        // QRect's right edge is left+width-1. So in a 100-wide picture, left 90 and width 10 fit,
        // while left 91 and width 10 fail. A high of 0 fails as empty.
        if (r.isEmpty() || !base.rect().contains(r)) {
            error = layoutFile.string() + ": a hot spot lies outside the picture";
            ok = false;
            return;
        }
        const std::array<std::pair<KeyState, const char*>, 3> looks{
            {{KeyState::Normal, "normalbmp"}, {KeyState::Hover, "hoverbmp"}, {KeyState::Down, "downbmp"}}};
        for (const auto& [state, attribute] : looks) {
            QImage bitmap = base.copy(r);
            QPainter p(&bitmap);
            keys.paintKey(p, item, state);
            // Painting on the bitmap is ended before it is drawn into the picture or saved.
            p.end();
            if (state == KeyState::Normal) {
                whole.drawImage(r.topLeft(), bitmap);
            }
            // Once ok is false, && skips the later saves, so error keeps the first failure's
            // message.
            ok = ok && saveBmp(bitmap, outputFolder / item.attribute(attribute).as_string(), error);
        }
    });
    // Painting on the full picture is ended before it is saved.
    whole.end();
    return ok && saveBmp(picture, outputFolder / pictureName, error);
}

}    // namespace phonepainter
