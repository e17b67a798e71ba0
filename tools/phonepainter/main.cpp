// Draws the phone pictures and key bitmaps of every model in PhoneConfig.xml
// from the model's layout file, and copies the layout beside them.
//
//   ordalis_phonepainter <source folder> <output folder> <stamp file>
//
// Both folders stand for the program folder: the model entries' paths
// ("\resource\Autop\Image\<model>\") are joined to them.

#include "phonepicture.h"

#include "core/base/programpaths.h"

#include <QGuiApplication>

#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: ordalis_phonepainter <source folder> <output folder> <stamp file>\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const fs::path source = argv[1];
    const fs::path output = argv[2];

    const fs::path list = ordalis::joinBackslashPath(source, "\\resource\\Autop\\Image\\PhoneConfig.xml");
    pugi::xml_document doc;
    if (!doc.load_file(list.c_str())) {
        std::cerr << "cannot read " << list << '\n';
        return 1;
    }
    const pugi::xml_node root = doc.child("phoneconfig");
    const std::string commonDir = root.attribute("commondir").as_string();
    const std::string commonPic = root.attribute("commonpic").as_string();
    int count = 0;
    for (const pugi::xml_node& item : root.children("item")) {
        const std::string dir = item.attribute("dir") ? item.attribute("dir").as_string() : commonDir;
        const std::string pic = item.attribute("pic") ? item.attribute("pic").as_string() : commonPic;
        const std::string config = item.attribute("config").as_string();
        const fs::path layout = ordalis::joinBackslashPath(source, dir + config);
        const fs::path folder = ordalis::joinBackslashPath(output, dir);
        std::error_code ec;
        fs::create_directories(folder, ec);
        fs::copy_file(layout, folder / config, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            std::cerr << "cannot copy " << layout << ": " << ec.message() << '\n';
            return 1;
        }
        std::string error;
        if (!phonepainter::paintPhone(layout, folder, pic, error)) {
            std::cerr << error << '\n';
            return 1;
        }
        ++count;
    }
    std::ofstream(argv[3]) << count << " models drawn\n";
    return 0;
}
