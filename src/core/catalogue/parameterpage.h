#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/translatorconfig.h"

namespace ordalis {

// The parts a row's key is made of. The key is the object name followed by
// "." and each further part that is not empty: account.1.sip_server.2.port.
struct KeyParts {
    std::string objectName;
    std::string objectIndex;
    std::string subObjectName;
    std::string subObjectIndex;
    std::string itemName;
    std::string itemIndex;

    std::string key() const;
};

// An index list shown on the page (not the main window's top list).
struct PageIndexList {
    enum class Kind {
        SubObject,    // "<sub-object> <k>": switches the sub-object's rows
        Item,         // "<item> <k>": an indexed item's own list
        Block,        // "Index <k>": every row of a block
    };
    Kind kind = Kind::SubObject;
    std::vector<int> numbers;            // the number each entry stands for
    std::vector<std::string> entries;    // the entry texts
    KeyParts owner;                      // what its label shows, kept current like a row's parts
};

// The numbers an index part of a key may take (what the catalogue allows,
// not cut to what a list shows).
struct IndexRun {
    long long first = 0;
    long long last = 0;
};

// One row of the page: a catalogue item with its key.
struct PageRow {
    const ItemInfo* item = nullptr;
    KeyParts parts;
    IndexRun objectRun;        // of parts.objectIndex, when it has one
    IndexRun subObjectRun;     // of parts.subObjectIndex
    IndexRun itemRun;          // of parts.itemIndex
    int subObjectList = -1;    // the sub-object index list above the row, or -1
    int itemList = -1;         // its own item index list or its block's "Index" list, or -1
};

// The page in order: separators, index-list lines (label and list) and rows.
struct PageLine {
    enum class Kind { Separator, IndexList, Row };
    Kind kind = Kind::Row;
    int index = -1;    // the list (IndexList) or the row (Row)
};

// The Advanced Configuration page of one catalogue object, without any
// widget: its lines, the keys of its rows, and how a choice in one of its
// index lists changes them. The page's widgets mirror it one to one.
class ParameterPage final {
public:
    // The page of `object` for `phoneType`, every index list at its first
    // entry. `topEntryCount` is the length of the main window's index list
    // (see topIndexEntries, or the uncut count); the rows start at its entry 1
    // when it has one.
    // Only the first level of sub-objects is shown.
    ParameterPage(const TranslatorConfig& catalogue, const ObjectInfo& object, std::string_view phoneType,
                  long long topEntryCount);

    const std::vector<PageLine>& lines() const { return lines_; }
    const std::vector<PageRow>& rows() const { return rows_; }
    const std::vector<PageIndexList>& lists() const { return lists_; }

    // The label of an index-list line: the key up to the sub-object (and its
    // index, for a block) or, for an indexed item, up to the item name.
    std::string listLabel(int list) const;

    // The main window's index list chose `number`: every row (and list label)
    // that carries the object index takes it. Returns the rows changed.
    std::vector<int> chooseTopIndex(int number);
    // Entry `entry` of one of the page's lists was chosen: a sub-object list
    // changes the sub-object index of every row of that sub-object name; an
    // item list the item index of every indexed row of that item name; a
    // block list the item index of the block's rows. Returns the rows changed.
    std::vector<int> chooseListEntry(int list, int entry);

private:
    enum class Part { ObjectIndex, SubObjectIndex, ItemIndex };
    template <typename Matches>
    std::vector<int> assign(Part part, const std::string& value, Matches matches);

    std::vector<PageLine> lines_;
    std::vector<PageRow> rows_;
    std::vector<PageIndexList> lists_;
};

// The entries of the main window's index list for `object`: "<name> 1" ..
// "<name> n", n the device's count of the object's kind (`deviceCount`), or,
// when that is negative (no counted kind), b - a + 1 from the object's range
// "a-b". None for an object without range, or whose range does not split.
// Very wide ranges are cut at kMaxIndexEntries.
std::vector<std::string> topIndexEntries(const ObjectInfo& object, int deviceCount);

// The choices of a list item offered for the phone type, in order.
std::vector<const CmbAttribute*> offeredChoices(const TranslatorConfig& catalogue, const ItemInfo& item,
                                                std::string_view phoneType);

// The value a row starts with before the document is asked: for a list item
// the value of the choice at the default position (0 when the default is
// empty; "-1" when no choice stands there), for a text item its default.
std::string initialRowValue(const ItemInfo& item, const std::vector<const CmbAttribute*>& choices);

// The position in `choices` of the value text read as an integer; 0 when no
// choice has that value.
int choicePosition(const std::vector<const CmbAttribute*>& choices, std::string_view value);

// No index list gets more entries than this: a range wider than any device
// has keys comes from a damaged catalogue, and a list of millions of entries
// would stall the page.
inline constexpr int kMaxIndexEntries = 1000;

}    // namespace ordalis
