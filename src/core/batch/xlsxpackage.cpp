/*
 * Finds the worksheet and shared-text parts of an .xlsx package by following its relationship
 * parts with pugixml. locateXlsxParts reads the package relationships to find the workbook, then
 * reads the workbook's own relationships and matches the workbook's sheet list against them in
 * order. Every part is read through ZipArchive under a byte cap. resolvePartName turns
 * relationship targets into package paths.
 */
#include "core/batch/xlsxpackage.h"

#include <cstring>
#include <optional>
#include <vector>

#include <pugixml.hpp>

#include "core/batch/ziparchive.h"

namespace ordalis {

namespace {

const char* const kDamaged = "The file is not an Excel workbook, or it is damaged.";

// Strips a namespace prefix: "x:sheet" gives "sheet", so elements match whatever prefix the part
// uses.
std::string_view localName(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Returns the first element child by local name, or an empty node when there is none. An empty
// node's children() is an empty range, so lookups can be chained.
pugi::xml_node child(pugi::xml_node node, std::string_view name) {
    for (pugi::xml_node c : node.children()) {
        if (c.type() == pugi::node_element && localName(c.name()) == name) return c;
    }
    return {};
}

// An attribute by local name; `prefixed` asks for one with a namespace prefix (r:id).
std::string_view attribute(pugi::xml_node node, std::string_view name, bool prefixed = false) {
    // Matches on whether a prefix is present as well as on the local name, so a prefixed request
    // finds r:id even where an unprefixed id exists, and the other way round.
    for (pugi::xml_attribute a : node.attributes()) {
        const bool hasPrefix = std::strchr(a.name(), ':') != nullptr;
        if (hasPrefix == prefixed && localName(a.name()) == name) return a.value();
    }
    return {};
}

// A part that is missing, over maxBytes or unparsable gives nullopt.
std::optional<pugi::xml_document> loadPart(ZipArchive& zip, std::string_view name, std::size_t maxBytes) {
    auto bytes = zip.read(name, maxBytes);
    if (!bytes) return std::nullopt;
    std::optional<pugi::xml_document> document(std::in_place);
    // No document type declarations: a workbook part never has one.
    if (!document->load_buffer(bytes->data(), bytes->size(), pugi::parse_default & ~pugi::parse_doctype))
        return std::nullopt;
    return document;
}

struct Relationship {
    std::string id;
    std::string type;
    std::string target;
};

// A missing or unparsable relationships part gives an empty list, not an error. External targets
// are skipped because they point outside the package.
std::vector<Relationship> relationships(ZipArchive& zip, std::string_view relsName, std::string_view sourceFolder,
                                        std::size_t maxBytes) {
    std::vector<Relationship> list;
    auto document = loadPart(zip, relsName, maxBytes);
    if (!document) return list;
    for (pugi::xml_node r : child(*document, "Relationships").children()) {
        if (r.type() != pugi::node_element || localName(r.name()) != "Relationship") continue;
        if (attribute(r, "TargetMode") == "External") continue;
        list.push_back({std::string(attribute(r, "Id")), std::string(attribute(r, "Type")),
                        resolvePartName(sourceFolder, attribute(r, "Target"))});
    }
    return list;
}

std::string_view folderOf(std::string_view part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : part.substr(0, slash + 1);
}

}    // namespace

// Joins the target to the source folder, then normalises the path: empty and "." segments are
// dropped, and ".." removes the last segment (at the root it removes nothing). From
// "xl/worksheets/", "../sharedStrings.xml" gives "xl/sharedStrings.xml"; "/xl/styles.xml" gives
// "xl/styles.xml".
std::string resolvePartName(std::string_view sourceFolder, std::string_view target) {
    std::string joined;
    if (!target.empty() && target.front() == '/') {
        joined.assign(target.substr(1));
    } else {
        joined.assign(sourceFolder);
        joined.append(target);
    }
    std::vector<std::string_view> segments;
    std::string_view rest = joined;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    std::string name;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) name += '/';
        name.append(segments[i]);
    }
    return name;
}

// Falls back to xl/workbook.xml when the package relationships name no office document. Only a
// missing or unreadable workbook part fails as damaged; missing relationship parts just leave the
// lists empty.
bool locateXlsxParts(ZipArchive& zip, std::size_t maxPartBytes, XlsxParts& parts, std::string& error) {
    std::string workbook = "xl/workbook.xml";
    for (const auto& r : relationships(zip, "_rels/.rels", "", maxPartBytes)) {
        if (endsWith(r.type, "/officeDocument")) {
            workbook = r.target;
            break;
        }
    }
    auto document = loadPart(zip, workbook, maxPartBytes);
    if (!document) {
        error = kDamaged;
        return false;
    }
    const std::string_view folder = folderOf(workbook);
    // For "xl/workbook.xml" this gives "xl/_rels/workbook.xml.rels".
    const std::string relsName = std::string(folder) + "_rels/" + workbook.substr(folder.size()) + ".rels";
    const auto links = relationships(zip, relsName, folder, maxPartBytes);

    // Cleared here, so the result never holds parts left over from an earlier call.
    parts = {};
    for (const auto& r : links) {
        if (endsWith(r.type, "/sharedStrings")) {
            parts.sharedStrings = r.target;
            break;
        }
    }
    // Without a sharedStrings relationship, sharedStrings.xml beside the workbook is used if the
    // zip holds it; otherwise sharedStrings stays empty.
    if (parts.sharedStrings.empty() && zip.contains(std::string(folder) + "sharedStrings.xml")) {
        parts.sharedStrings = std::string(folder) + "sharedStrings.xml";
    }
    // Sheets are tried in workbook order. A sheet whose r:id leads to a chart sheet, or to a part
    // the zip does not hold, is passed over.
    for (pugi::xml_node sheet : child(child(*document, "workbook"), "sheets").children()) {
        if (sheet.type() != pugi::node_element || localName(sheet.name()) != "sheet") continue;
        const std::string_view id = attribute(sheet, "id", true);
        for (const auto& r : links) {
            if (r.id == id && endsWith(r.type, "/worksheet") && zip.contains(r.target)) {
                parts.sheet = r.target;
                return true;
            }
        }
    }
    error = "The workbook has no worksheet.";
    return false;
}

}    // namespace ordalis
