#pragma once

#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "core/catalogue/translatorattributes.h"
#include "core/catalogue/xmldatafile.h"

// The one reader of the two catalogue documents, the translator document
// (root "autopTranslator") and the CSV column document (root "CSVconfig").
// They share their shape: a version, a dev, "series" elements, and nested
// "object" elements holding "item" elements; only the items differ.
namespace ordalis::translatorxml {

// Reads one object element with its items (each through `readItem`) and,
// recursively, its sub-objects. False when the objects nest deeper than
// kMaxObjectDepth.
template <typename Object, typename ReadItem>
bool readObjectElement(const pugi::xml_node& element, int depth, Object& object, const ReadItem& readItem) {
    if (depth > kMaxObjectDepth) return false;
    object.name = attributeText(element, "name");
    object.range = attributeText(element, "range");
    object.noSupDevs = attributeText(element, "no_sup_devs");
    for (const pugi::xml_node item : element.children("item")) object.items.push_back(readItem(item));
    for (const pugi::xml_node child : element.children("object")) {
        Object subObject;
        if (!readObjectElement(child, depth + 1, subObject, readItem)) return false;
        object.subObjects.push_back(std::move(subObject));
    }
    return true;
}

// Where a catalogue's contents go; the loader replaces them.
template <typename Series, typename Object>
struct CatalogueTarget {
    std::string& version;
    std::string& dev;
    std::vector<Series>& series;
    std::vector<Object>& objects;
};

// Empties the series and objects, then reads the document at `path` with
// root element `rootName` into `target`: version (default "0.0.0.1"), dev
// (default "V72"), the series, and the top-level objects with equal names
// merged. True when the document was read and holds at least one top-level
// object. A missing or malformed file, another root or too deep a nesting
// leave the series and objects empty.
template <typename Series, typename Object, typename ReadItem>
bool loadCatalogueDocument(const std::filesystem::path& path, const char* rootName,
                           CatalogueTarget<Series, Object> target, const ReadItem& readItem) {
    target.series.clear();
    target.objects.clear();
    if (path.empty()) return false;

    pugi::xml_document document;
    if (!loadXmlDataFile(document, path)) return false;
    const pugi::xml_node root = document.child(rootName);
    if (!root) return false;

    target.version = attributeText(root, "version", "0.0.0.1");
    target.dev = attributeText(root, "dev", "V72");

    std::vector<Series> series;
    for (const pugi::xml_node element : root.children("series")) {
        series.push_back(Series{attributeText(element, "name"), element.text().get()});
    }
    std::vector<Object> read;
    for (const pugi::xml_node element : root.children("object")) {
        Object object;
        if (!readObjectElement(element, 1, object, readItem)) return false;
        read.push_back(std::move(object));
    }
    target.series = std::move(series);
    target.objects = mergeEqualObjects(std::move(read));
    return !target.objects.empty();
}

}    // namespace ordalis::translatorxml
