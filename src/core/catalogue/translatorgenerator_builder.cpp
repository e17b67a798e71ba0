/*
 * Builds the translator document from the table rows, one row at a time. For each row a RowPlacer
 * walks the dotted key: the first segment names a top-level object, found or appended, and later
 * segments make a sub-object and then an item. Each "X"/"Y" placeholder met on the way takes the
 * next ";"-part of the row's range text. After each row, the touched object's no_sup_devs is
 * recomputed from its items and sub-objects.
 */
#include "core/catalogue/translatorgenerator_builder.h"

#include <string>
#include <string_view>

#include "core/catalogue/translatorgenerator_rules.h"

namespace ordalis {

namespace {

// Support text written where the children of an object do not share one.
constexpr const char* kCheck = "CHECK";
// Range text of an item or object that its indexed parent does not index.
constexpr const char* kNotIndexed = "-1";

std::string_view attributeText(pugi::xml_node node, const char* name) { return node.attribute(name).value(); }

void setAttribute(pugi::xml_node node, const char* name, std::string_view value) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) attribute = node.append_attribute(name);
    // The copy is needed because a string_view need not end in a null character, while set_value
    // takes a C string.
    attribute.set_value(std::string(value).c_str());
}

pugi::xml_node findNamed(pugi::xml_node parent, const char* element, std::string_view name) {
    for (pugi::xml_node child : parent.children(element)) {
        if (attributeText(child, "name") == name) return child;
    }
    return {};
}

pugi::xml_node appendObject(pugi::xml_node parent, std::string_view name) {
    pugi::xml_node object = parent.append_child("object");
    setAttribute(object, "name", name);
    setAttribute(object, "range", "");
    setAttribute(object, "no_sup_devs", "");
    return object;
}

std::string_view upToDot(std::string_view key) { return key.substr(0, key.find('.')); }

// Drops `segment` and the "." after it from the front of the key.
void dropSegment(std::string_view& key, std::size_t segmentLength) {
    // When the segment fills the whole key there is no dot to drop: "a" with length 1 leaves "",
    // and "a.b" leaves "b".
    key.remove_prefix(segmentLength < key.size() ? segmentLength + 1 : key.size());
}

bool isIndexSegment(std::string_view segment) { return segment == "X" || segment == "Y"; }

// A key "name.X" / "name.Y": exactly one "." and an index as last segment.
bool hasOwnIndex(std::string_view key) {
    const std::size_t dot = key.find('.');
    return dot != std::string_view::npos && key.find('.', dot + 1) == std::string_view::npos &&
           isIndexSegment(key.substr(dot + 1));
}

// The children made before their object became indexed are not indexed by it.
void markChildrenNotIndexed(pugi::xml_node object) {
    for (pugi::xml_node child : object.children()) {
        const std::string_view element = child.name();
        if (element == "object" || element == "item") setAttribute(child, "range", kNotIndexed);
    }
}

// Places one row's key below the root, consuming the row's range text as the
// key's index placeholders are met.
class RowPlacer {
public:
    RowPlacer(pugi::xml_node root, const GeneratorHeader& header, const ResCsvDataInfo& row)
        : root_(root), header_(header), row_(row), range_(row.range) {}

    // The top-level object the row went to; an empty node when it was skipped.
    pugi::xml_node place() {
        std::string_view key = row_.m7;
        // A key without "." is skipped, and the caller counts it as a skipped row.
        if (key.find('.') == std::string_view::npos) return {};
        const std::string_view first = upToDot(key);
        pugi::xml_node object = findNamed(root_, "object", first);
        if (!object) return newObject(first, key);

        dropSegment(key, first.size());
        const std::string_view segment = upToDot(key);
        bool notIndexed = false;
        if (segment == "X") {
            indexObject(object);
            dropSegment(key, segment.size());
        } else {
            // The object is indexed but this key does not use its index, so what the key makes
            // below it gets range "-1".
            notIndexed = !attributeText(object, "range").empty();
        }
        placeKey(object, key, notIndexed);
        return object;
    }

private:
    pugi::xml_node newObject(std::string_view first, std::string_view key) {
        pugi::xml_node object = appendObject(root_, first);
        // Only an "X" right after the first segment indexes a new object. For example, key
        // "net.X.ip" with range "1-2;1-4" gives object net range "1-2" and item ip range "1-4".
        const std::string indexedPrefix = std::string(first) + ".X.";
        if (key.starts_with(indexedPrefix)) {
            setAttribute(object, "range", takeRangePart(range_));
            key.remove_prefix(indexedPrefix.size());
        } else {
            dropSegment(key, first.size());
        }
        if (key.find('.') == std::string_view::npos) {
            makeItem(object, key, false);
        } else {
            placeKey(object, key, false);
        }
        return object;
    }

    // An existing object met with an index placeholder: the first one takes
    // the row's next range part; later ones just consume it.
    void indexObject(pugi::xml_node object) {
        // Already indexed: the part is still taken, so that later placeholders of this row read
        // the right part.
        if (!attributeText(object, "range").empty()) {
            takeRangePart(range_);
            return;
        }
        markChildrenNotIndexed(object);
        setAttribute(object, "range", takeRangePart(range_));
    }

    void placeKey(pugi::xml_node node, std::string_view key, bool notIndexed) {
        if (key.empty()) return;
        const std::size_t dot = key.find('.');
        if (dot == std::string_view::npos) {
            makeItem(node, key, notIndexed);
            return;
        }
        // A last segment "X"/"Y" after a name, as in "port.X", makes an item "port" that takes the
        // whole remaining range text rather than one part.
        if (hasOwnIndex(key)) {
            makeItem(node, key.substr(0, dot), notIndexed);
            return;
        }
        const std::string_view name = key.substr(0, dot);
        if (name.empty()) return;
        pugi::xml_node sub = findNamed(node, "object", name);
        const bool created = !sub;
        if (created) sub = appendObject(node, name);
        dropSegment(key, name.size());

        // After the name is dropped, the rest of "b.c.d" is "c.d". Since "c" is no placeholder,
        // one item named "c.d" is made below sub-object b.
        const std::string_view next = upToDot(key);
        if (isIndexSegment(next)) {
            // A new sub-object takes its part directly; an existing one may already hold a range,
            // which indexObject keeps.
            if (created) {
                setAttribute(sub, "range", takeRangePart(range_));
            } else {
                indexObject(sub);
            }
            dropSegment(key, next.size());
        } else if (created) {
            // A new sub-object under a key that is not indexed passes the "-1" on to its item.
            setAttribute(sub, "range", notIndexed ? kNotIndexed : "");
        } else if (!attributeText(sub, "range").empty()) {
            notIndexed = true;
        }
        // Deeper keys end in items whose names keep their dots.
        makeItem(sub, key, notIndexed);
    }

    void makeItem(pugi::xml_node node, std::string_view name, bool notIndexed) {
        if (hasOwnIndex(name)) name = name.substr(0, name.find('.'));
        // The first row that makes an item of a given name under a node wins; later rows with the
        // same name there add nothing.
        if (name.empty() || findNamed(node, "item", name)) return;

        pugi::xml_node item = node.append_child("item");
        setAttribute(item, "name", name);
        const bool list = row_.widgetType == "cmb";
        setAttribute(item, "type", list ? "cmb" : "edit");
        // Without "-1", the item gets every range part not taken by placeholders on its path,
        // possibly "".
        setAttribute(item, "range", notIndexed ? std::string_view(kNotIndexed) : std::string_view(range_));
        setAttribute(item, "default", "");
        setAttribute(item, "tip", "");
        setAttribute(item, "no_sup_devs", supportList(row_.noSupDevs, header_.phoneTypes));

        if (list) {
            std::vector<GeneratedChoice> choices = parseChoices(row_.cmdDisplay);
            // An empty CmdDisplay yields no choices from parseChoices, so a two-choice default is
            // used.
            if (row_.cmdDisplay.empty()) choices = {{"0", "Disable"}, {"1", "Enable"}};
            for (const GeneratedChoice& choice : choices) {
                pugi::xml_node cmb = item.append_child("cmb");
                setAttribute(cmb, "show", choice.show);
                setAttribute(cmb, "value", choice.value);
                setAttribute(cmb, "no_sup_devs", "");
            }
        } else {
            pugi::xml_node edit = item.append_child("edit");
            setAttribute(edit, "maxlength", "0");
            setAttribute(edit, "range", "");
            setAttribute(edit, "regex", "");
        }
    }

    pugi::xml_node root_;
    const GeneratorHeader& header_;
    const ResCsvDataInfo& row_;
    std::string range_;    // what is left of the row's range text
};

// When every item of `object` has the same support text, stores it in
// `common` and returns true; an object without items agrees on "".
bool itemsAgree(pugi::xml_node object, std::string& common) {
    // When the object has no item, `first` is a null node whose attribute reads as "". So `common`
    // is "" and the loop does not run.
    pugi::xml_node first = object.child("item");
    common = attributeText(first, "no_sup_devs");
    for (pugi::xml_node item : object.children("item")) {
        if (attributeText(item, "no_sup_devs") != common) return false;
    }
    return true;
}

// Sets the support texts of a top-level object and its sub-objects from their
// items; false when the object's children disagree.
bool summariseSupport(pugi::xml_node object) {
    bool subsAgree = true;
    bool hasSubs = false;
    std::string subCommon;
    // Only each sub-object's own items are compared, through itemsAgree.
    for (pugi::xml_node sub : object.children("object")) {
        std::string value;
        const std::string text = itemsAgree(sub, value) ? value : kCheck;
        setAttribute(sub, "no_sup_devs", text);
        if (!hasSubs) {
            subCommon = text;
            hasSubs = true;
        } else if (text != subCommon) {
            subsAgree = false;
        }
    }
    // Disagreeing sub-objects make the caller mark the whole object "CHECK".
    if (!subsAgree) return false;

    if (object.child("item")) {
        std::string itemCommon;
        if (!itemsAgree(object, itemCommon)) return false;
        // Items and sub-objects must carry the same text for the object to take it.
        if (hasSubs && subCommon != itemCommon) return false;
        setAttribute(object, "no_sup_devs", itemCommon);
        return true;
    }
    // Without items, the object's text changes only when its sub-objects share a non-empty text.
    if (hasSubs && !subCommon.empty()) setAttribute(object, "no_sup_devs", subCommon);
    return true;
}

std::size_t countItems(pugi::xml_node object) {
    std::size_t count = 0;
    for (pugi::xml_node child : object.children()) {
        const std::string_view element = child.name();
        if (element == "item") ++count;
        if (element == "object") count += countItems(child);
    }
    return count;
}

}    // namespace

GeneratedCounts buildTranslatorDocument(const GeneratorHeader& header, const std::vector<ResCsvDataInfo>& rows,
                                        pugi::xml_document& document) {
    // reset empties the document, so a reused document keeps nothing from an earlier build.
    document.reset();
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    setAttribute(declaration, "version", "1.0");
    setAttribute(declaration, "encoding", "utf-8");

    pugi::xml_node root = document.append_child("autopTranslator");
    setAttribute(root, "version", header.version);
    setAttribute(root, "dev", header.dev);
    for (const GeneratorSeries& series : header.series) {
        if (series.name.empty() || series.members.empty()) continue;
        pugi::xml_node element = root.append_child("series");
        setAttribute(element, "name", series.name);
        element.text().set(series.members.c_str());
    }

    GeneratedCounts counts;
    for (const ResCsvDataInfo& row : rows) {
        pugi::xml_node object = RowPlacer(root, header, row).place();
        if (!object) {
            ++counts.skippedRows;
            continue;
        }
        // The summary is redone after every row, so it covers all rows placed in that object so
        // far.
        if (!summariseSupport(object)) setAttribute(object, "no_sup_devs", kCheck);
    }
    for (pugi::xml_node object : root.children("object")) {
        ++counts.objects;
        counts.items += countItems(object);
    }
    return counts;
}

}    // namespace ordalis
