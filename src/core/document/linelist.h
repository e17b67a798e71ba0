#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/document/linetext.h"

namespace ordalis {

// An ordered list of configuration lines ("key = value"): the document's
// cfgLines, and any other list the same operations work on (the conversion
// page's template preview, the per-MAC working list).
//
// The list knows whether it is in byte order, so an insertion into a sorted
// list is a binary search instead of a full sort; the order is always the one
// a full sort gives (plain unsigned byte comparison of whole lines). A count of
// lines per key, built on the first look-up by key, makes "is this key
// present" cheap in large documents.
class LineList final {
public:
    LineList() = default;
    explicit LineList(std::vector<std::string> lines);

    const std::vector<std::string>& lines() const noexcept { return lines_; }
    std::size_t size() const noexcept { return lines_.size(); }
    bool empty() const noexcept { return lines_.empty(); }
    const std::string& operator[](std::size_t position) const { return lines_[position]; }
    auto begin() const noexcept { return lines_.begin(); }
    auto end() const noexcept { return lines_.end(); }

    // Appends at the end: no sorting, no check for an existing key.
    void append(std::string line);
    void clear();
    // Puts the whole list in byte order (no-op when it already is).
    void sort();
    bool isSorted() const noexcept { return sorted_; }
    // Sorts the list if needed, then inserts the line at its place in byte
    // order (after equal lines); returns its position.
    std::size_t insertSorted(std::string line);
    // Replace or remove the line at a position; false when there is none.
    bool replaceAt(std::size_t position, std::string line);
    bool eraseAt(std::size_t position);
    // Removes every line that matches `key` (see Match) in one pass, keeping
    // the order of the others; returns how many went.
    std::size_t eraseMatching(std::string_view key, Match match);

    // Whether some line matches `key` (see Match).
    bool containsKey(std::string_view key, Match match) const;
    // Position of the first matching line; none when the key is empty.
    std::optional<std::size_t> findLine(std::string_view key, Match match) const;
    // Position of the first line that contains `text` (an empty text is in
    // every line); the search behind a field that names its line by its text.
    std::optional<std::size_t> findLineContaining(std::string_view text) const;
    // Position of the last line equal to `line`.
    std::optional<std::size_t> findLastEqual(std::string_view line) const;

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    using KeyCounts = std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>>;

    static void countKey(KeyCounts& counts, std::string_view line);
    static void uncountKey(KeyCounts& counts, std::string_view line);
    const KeyCounts& keyCounts() const;

    std::vector<std::string> lines_;
    bool sorted_ = true;
    mutable std::optional<KeyCounts> keyCounts_;    // built on first use, then kept current
};

}    // namespace ordalis
