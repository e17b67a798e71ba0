/*
 * Builds the widget-free model of one catalogue object's page. PageBuilder walks the object's own
 * items, then each supported first-level sub-object, and appends separators, index-list lines and
 * rows to ParameterPage's three vectors in display order, with each PageLine pointing into rows_
 * or lists_ by position. Rows and list owners each carry KeyParts. A later choice in the top list
 * or in a page list goes through assign, which rewrites one index part in every matching row and
 * list owner and reports the changed rows.
 */
#include "core/catalogue/parameterpage.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "core/catalogue/indexrange.h"

namespace ordalis {

namespace {

// The numbers first .. last, at most kMaxIndexEntries of them.
std::vector<int> numbersFrom(long long first, long long last) {
    std::vector<int> numbers;
    // Counts in long long so a width computed from int bounds cannot overflow, and stops at last
    // or after kMaxIndexEntries numbers: numbersFrom(3, 5) gives {3, 4, 5}, and a first above last
    // gives an empty list.
    for (long long k = first; k <= last && numbers.size() < static_cast<std::size_t>(kMaxIndexEntries); ++k) {
        numbers.push_back(static_cast<int>(k));
    }
    return numbers;
}

std::vector<std::string> entriesFor(std::string_view name, const std::vector<int>& numbers) {
    std::vector<std::string> entries;
    entries.reserve(numbers.size());
    // Each entry is the name, one space and the number, as "account 2".
    for (int number : numbers) entries.push_back(std::string(name) + ' ' + std::to_string(number));
    return entries;
}

std::string_view trimSpaces(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Whether every item of the sub-object has the same range "a-b" that splits
// (compared as the two trimmed parts); the page shows such a sub-object as
// one block with an "Index" list.
bool isBlock(const ObjectInfo& subObject) {
    // A sub-object without items, or whose first item's range does not split, is shown item by
    // item instead.
    if (subObject.items.empty() || !SplitRange(subObject.items.front().range)) return false;
    const auto parts = [](std::string_view range) {
        const auto dash = range.find('-');
        // Only called on ranges that split, so the dash is there; the halves compare as trimmed
        // text, so "1-4" and " 1 - 4" match but "01-4" and "1-4" do not.
        return std::pair{trimSpaces(range.substr(0, dash)), trimSpaces(range.substr(dash + 1))};
    };
    const auto first = parts(subObject.items.front().range);
    return std::all_of(subObject.items.begin(), subObject.items.end(),
                       [&](const ItemInfo& item) { return SplitRange(item.range) && parts(item.range) == first; });
}

// A key prefix split at its first ".": object name and object index.
void splitPrefix(std::string_view prefix, KeyParts& parts) {
    const auto dot = prefix.find('.');
    // Everything after the first dot becomes the index: "account.1" gives account and 1, while
    // "account" gives an empty index.
    parts.objectName = std::string(prefix.substr(0, dot));
    parts.objectIndex = dot == std::string_view::npos ? std::string() : std::string(prefix.substr(dot + 1));
}

class PageBuilder {
public:
    PageBuilder(const TranslatorConfig& catalogue, std::string_view phoneType, std::vector<PageLine>& lines,
                std::vector<PageRow>& rows, std::vector<PageIndexList>& lists)
        : catalogue_(catalogue), phoneType_(phoneType), lines_(lines), rows_(rows), lists_(lists) {}

    void object(const ObjectInfo& object, long long topEntryCount) {
        std::string prefix = object.name;
        // Object "account" with range "1-16" and 16 top entries starts from prefix "account.1";
        // without a range or without top entries the bare name stays, so its rows get no object
        // index.
        if (!object.range.empty() && topEntryCount > 0) prefix += ".1";    // the entry "<name> 1"
        objectRun_ = IndexRun{1, topEntryCount};
        items(object.items, prefix, object.name, {}, {}, -1);

        for (const ObjectInfo& sub : object.subObjects) {
            if (!supported(sub.noSupDevs)) continue;
            // A separator goes only between sections, so the page never starts with one when the
            // object has no items of its own.
            if (!lines_.empty()) lines_.push_back({PageLine::Kind::Separator, -1});
            std::string subPrefix = prefix;
            std::string index;
            int subList = -1;
            // Reset for each sub-object, so one without a range does not pass the previous
            // sub-object's run on to its rows.
            subRun_ = {};
            if (!sub.range.empty() && sub.range != "-1") {
                const std::optional<IndexRange> range = SplitRange(sub.range);
                // A range without a dash, such as "8", yields a one-entry list standing for 0 and
                // index "0"; "2-4" yields 2, 3 and 4 with starting index "2".
                const std::vector<int> numbers = range ? numbersFrom(range->first, range->last) : std::vector<int>{0};
                index = std::to_string(range ? range->first : 0);
                subRun_ = runOf(sub.range);
                KeyParts owner;
                splitPrefix(prefix, owner);
                owner.subObjectName = sub.name;
                owner.subObjectIndex = index;
                // The list line goes before the sub-object's rows; its owner holds the key up to
                // the sub-object index, which listLabel hides.
                subList = addList(PageIndexList::Kind::SubObject, entriesFor(sub.name, numbers), numbers, owner);
            } else if (sub.range == "-1" && !object.range.empty()) {
                // Not indexed by the object: the object index is dropped.
                if (const auto dot = subPrefix.rfind('.'); dot != std::string::npos) subPrefix.erase(dot);
            }
            if (isBlock(sub)) {
                block(sub, subPrefix, index, subList);
            } else {
                items(sub.items, subPrefix, object.name, sub.name, index, subList);
            }
        }
    }

private:
    bool supported(std::string_view noSupDevs) const { return catalogue_.IsPhoneTypeSupported(noSupDevs, phoneType_); }

    // The list and its line are appended at the current position, so the list shows above the rows
    // that follow; the returned position in lists_ is what rows keep.
    int addList(PageIndexList::Kind kind, std::vector<std::string> entries, std::vector<int> numbers, KeyParts owner) {
        lists_.push_back(PageIndexList{kind, std::move(numbers), std::move(entries), std::move(owner)});
        const int list = static_cast<int>(lists_.size()) - 1;
        lines_.push_back({PageLine::Kind::IndexList, list});
        return list;
    }

    void items(const std::vector<ItemInfo>& list, const std::string& prefix, const std::string& objectName,
               const std::string& subObject, const std::string& index, int subList) {
        for (const ItemInfo& item : list) {
            if (!supported(item.noSupDevs)) continue;
            if (item.range.empty()) {
                row(item, prefix, subObject, index, {}, subList, -1);
            } else if (item.range == "-1") {
                // Not indexed by what encloses it: without a sub-object index
                // the object index goes too.
                row(item, index.empty() ? objectName : prefix, subObject, index, {}, subList, -1);
            } else {
                indexedItem(item, prefix, subObject, index, subList);
            }
        }
    }

    // An item with its own index list, on a line of its own above the row.
    void indexedItem(const ItemInfo& item, const std::string& prefix, const std::string& subObject,
                     const std::string& index, int subList) {
        const std::optional<IndexRange> range = SplitRange(item.range);
        // A range that does not split gives an empty list and item index "0"; otherwise the row
        // starts at the range's first number, as its list does.
        const std::vector<int> numbers = range ? numbersFrom(range->first, range->last) : std::vector<int>{};
        const std::string first = std::to_string(range ? range->first : 0);
        KeyParts owner;
        splitPrefix(prefix, owner);
        owner.subObjectName = subObject;
        owner.subObjectIndex = index;
        owner.itemName = item.name;
        owner.itemIndex = first;
        const int itemList = addList(PageIndexList::Kind::Item, entriesFor(item.name, numbers), numbers, owner);
        // The row keeps both the enclosing sub-object list and its own item list, which sits just
        // above it.
        row(item, prefix, subObject, index, first, subList, itemList, runOf(item.range));
    }

    // A sub-object whose items share one range: one "Index" list for all of them.
    void block(const ObjectInfo& sub, const std::string& prefix, const std::string& index, int subList) {
        const std::optional<IndexRange> range = SplitRange(sub.items.front().range);
        // isBlock has already checked that this range splits. The list counts positions 1 to b - a
        // + 1, not the range's own numbers: "3-6" gives Index 1 .. Index 4.
        const std::vector<int> numbers = numbersFrom(1, static_cast<long long>(range->last) - range->first + 1);
        KeyParts owner;
        splitPrefix(prefix, owner);
        owner.subObjectName = sub.name;
        owner.subObjectIndex = index;
        const int blockList = addList(PageIndexList::Kind::Block, entriesFor("Index", numbers), numbers, owner);
        for (const ItemInfo& item : sub.items) {
            if (supported(item.noSupDevs))
                row(item, prefix, sub.name, index, "1", subList, blockList, runOf(item.range));
        }
    }

    void row(const ItemInfo& item, const std::string& prefix, const std::string& subObject, const std::string& index,
             const std::string& itemIndex, int subList, int itemList, IndexRun itemRun = {}) {
        PageRow row;
        row.item = &item;
        row.objectRun = objectRun_;
        row.subObjectRun = subRun_;
        row.itemRun = itemRun;
        splitPrefix(prefix, row.parts);
        row.parts.subObjectName = subObject;
        // An item marked "-1" is not indexed by its sub-object, so its key leaves the sub-object
        // index out.
        if (item.range != "-1") row.parts.subObjectIndex = index;
        row.parts.itemName = item.name;
        row.parts.itemIndex = itemIndex;
        row.subObjectList = subList;
        row.itemList = itemList;
        rows_.push_back(std::move(row));
        lines_.push_back({PageLine::Kind::Row, static_cast<int>(rows_.size()) - 1});
    }

    // The numbers of a range "a-b"; only 0 when it does not split.
    static IndexRun runOf(std::string_view range) {
        const std::optional<IndexRange> split = SplitRange(range);
        return split ? IndexRun{split->first, split->last} : IndexRun{};
    }

    IndexRun objectRun_;
    IndexRun subRun_;
    const TranslatorConfig& catalogue_;
    std::string_view phoneType_;
    std::vector<PageLine>& lines_;
    std::vector<PageRow>& rows_;
    std::vector<PageIndexList>& lists_;
};

}    // namespace

std::string KeyParts::key() const {
    std::string key = objectName;
    // Empty parts are skipped together with their dot: {network, "", "", "", vlan, ""} gives
    // "network.vlan".
    for (const std::string* part : {&objectIndex, &subObjectName, &subObjectIndex, &itemName, &itemIndex}) {
        if (!part->empty()) key += '.' + *part;
    }
    return key;
}

ParameterPage::ParameterPage(const TranslatorConfig& catalogue, const ObjectInfo& object, std::string_view phoneType,
                             long long topEntryCount) {
    PageBuilder(catalogue, phoneType, lines_, rows_, lists_).object(object, topEntryCount);
}

std::string ParameterPage::listLabel(int list) const {
    // Works on a copy: a sub-object list owned by account, 1, sip_server, 1 is labelled
    // "account.1.sip_server"; an item list loses its item index; a block list keeps everything.
    KeyParts parts = lists_.at(static_cast<std::size_t>(list)).owner;
    switch (lists_[static_cast<std::size_t>(list)].kind) {
    case PageIndexList::Kind::SubObject: parts.subObjectIndex.clear(); break;
    case PageIndexList::Kind::Item: parts.itemIndex.clear(); break;
    case PageIndexList::Kind::Block: break;
    }
    return parts.key();
}

template <typename Matches>
std::vector<int> ParameterPage::assign(Part part, const std::string& value, Matches matches) {
    // Maps the part to the KeyParts member it names; ItemIndex reaches the return after the
    // switch.
    const auto field = [part](KeyParts& parts) -> std::string& {
        switch (part) {
        case Part::ObjectIndex: return parts.objectIndex;
        case Part::SubObjectIndex: return parts.subObjectIndex;
        case Part::ItemIndex: break;
        }
        return parts.itemIndex;
    };
    // Only a part the row has changes: a row without that index keeps its key's shape.
    const auto apply = [&](KeyParts& parts) {
        std::string& target = field(parts);
        // On a page of an unindexed object chooseTopIndex therefore changes nothing, since no row
        // carries an object index.
        if (target.empty() || !matches(parts)) return false;
        target = value;
        return true;
    };
    std::vector<int> changed;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (apply(rows_[i].parts)) changed.push_back(static_cast<int>(i));
    }
    // List owners follow the same rule so their labels stay current, but only row positions are
    // reported.
    for (PageIndexList& list : lists_) apply(list.owner);
    return changed;
}

std::vector<int> ParameterPage::chooseTopIndex(int number) {
    return assign(Part::ObjectIndex, std::to_string(number), [](const KeyParts&) { return true; });
}

std::vector<int> ParameterPage::chooseListEntry(int list, int entry) {
    const PageIndexList& chosen = lists_.at(static_cast<std::size_t>(list));
    // An entry outside the list changes nothing and returns no rows.
    if (entry < 0 || static_cast<std::size_t>(entry) >= chosen.numbers.size()) return {};
    // The value is the number the entry stands for, not its position: entry 0 of a list built from
    // "3-6" sets index "3".
    const std::string value = std::to_string(chosen.numbers[static_cast<std::size_t>(entry)]);
    // Copies: the owner itself changes on the way.
    const std::string subObject = chosen.owner.subObjectName;
    const std::string itemName = chosen.owner.itemName;
    switch (chosen.kind) {
    case PageIndexList::Kind::SubObject:
        return assign(Part::SubObjectIndex, value,
                      [&](const KeyParts& parts) { return parts.subObjectName == subObject; });
    case PageIndexList::Kind::Item:
        return assign(Part::ItemIndex, value, [&](const KeyParts& parts) { return parts.itemName == itemName; });
    case PageIndexList::Kind::Block: break;
    }
    // The block's rows are those of its sub-object (list owners carry no item index).
    return assign(Part::ItemIndex, value, [&](const KeyParts& parts) { return parts.subObjectName == subObject; });
}

std::vector<std::string> topIndexEntries(const ObjectInfo& object, int deviceCount) {
    if (object.range.empty()) return {};
    long long count = deviceCount;
    // A negative count means the device has no count of this kind, so the range's width is used:
    // "1-16" gives 16. A range that does not split gives -1, which, like a count of 0, makes an
    // empty list.
    if (count < 0) {
        // Counted wide: a range as wide as the int type does not wrap round.
        const std::optional<IndexRange> range = SplitRange(object.range);
        count = range ? static_cast<long long>(range->last) - range->first + 1 : -1;
    }
    return entriesFor(object.name, numbersFrom(1, count));
}

std::vector<const CmbAttribute*> offeredChoices(const TranslatorConfig& catalogue, const ItemInfo& item,
                                                std::string_view phoneType) {
    std::vector<const CmbAttribute*> choices;
    for (const CmbAttribute& choice : item.options) {
        if (catalogue.IsPhoneTypeSupported(choice.noSupDevs, phoneType)) choices.push_back(&choice);
    }
    return choices;
}

std::string initialRowValue(const ItemInfo& item, const std::vector<const CmbAttribute*>& choices) {
    if (item.type != "cmb") return item.defaultValue;
    // For a list item the default is a position among the offered choices, not a value: default
    // "2" with offered values 0, 5 and 9 gives "9". Text strtol cannot read counts as position 0.
    const long position = item.defaultValue.empty() ? 0 : std::strtol(item.defaultValue.c_str(), nullptr, 10);
    if (position < 0 || static_cast<std::size_t>(position) >= choices.size()) return "-1";    // nothing selected
    return std::to_string(choices[static_cast<std::size_t>(position)]->value);
}

int choicePosition(const std::vector<const CmbAttribute*>& choices, std::string_view value) {
    const std::string text(value);
    // Text that is not a number reads as 0; a value no choice holds also gives position 0, which
    // looks the same as a match on the first choice.
    const long number = std::strtol(text.c_str(), nullptr, 10);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i]->value == number) return static_cast<int>(i);
    }
    return 0;
}

}    // namespace ordalis
