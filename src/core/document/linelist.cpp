/*
 * Keeps configuration lines in a vector, plus a flag saying whether they are in byte order and,
 * after the first key look-up, a map counting lines per key. Every change updates both. The flag
 * is cleared or checked against neighbours, and a built map has the old line's key uncounted and
 * the new one's counted.
 */
#include "core/document/linelist.h"

#include <algorithm>
#include <utility>

namespace ordalis {

LineList::LineList(std::vector<std::string> lines) : lines_(std::move(lines)) {
    sorted_ = std::is_sorted(lines_.begin(), lines_.end());
}

void LineList::append(std::string line) {
    // Only the last line is compared, so lines appended in ascending order keep the list sorted:
    // "a" then "b" keeps the flag, but "a" after "b" clears it.
    if (sorted_ && !lines_.empty() && line < lines_.back()) sorted_ = false;
    if (keyCounts_) countKey(*keyCounts_, line);
    lines_.push_back(std::move(line));
}

void LineList::clear() {
    lines_.clear();
    sorted_ = true;
    keyCounts_.reset();
}

void LineList::sort() {
    if (sorted_) return;
    // std::string compares through char_traits<char>, which orders bytes as
    // unsigned char; equal lines are identical, so stability does not matter.
    std::sort(lines_.begin(), lines_.end());
    sorted_ = true;
}

std::size_t LineList::insertSorted(std::string line) {
    // upper_bound needs a sorted range. With ["a","c"], "b" lands at position 1, and another "c"
    // goes after the existing one, at 2.
    sort();
    const auto position =
        static_cast<std::size_t>(std::upper_bound(lines_.begin(), lines_.end(), line) - lines_.begin());
    if (keyCounts_) countKey(*keyCounts_, line);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position), std::move(line));
    return position;
}

bool LineList::replaceAt(std::size_t position, std::string line) {
    if (position >= lines_.size()) return false;
    if (keyCounts_) {
        uncountKey(*keyCounts_, lines_[position]);
        countKey(*keyCounts_, line);
    }
    if (sorted_) {
        // Only the two neighbours are checked. In sorted ["a","c","e"], replacing "c" with "d"
        // keeps the flag; with "f" it clears, because "e" < "f".
        const bool afterPrevious = position == 0 || !(line < lines_[position - 1]);
        const bool beforeNext = position + 1 == lines_.size() || !(lines_[position + 1] < line);
        sorted_ = afterPrevious && beforeNext;
    }
    lines_[position] = std::move(line);
    return true;
}

bool LineList::eraseAt(std::size_t position) {
    if (position >= lines_.size()) return false;
    if (keyCounts_) uncountKey(*keyCounts_, lines_[position]);
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(position));
    return true;
}

std::size_t LineList::eraseMatching(std::string_view key, Match match) {
    // The predicate uncounts each removed line as remove_if reaches it, so the map and the list
    // shrink in the same pass.
    const auto kept = std::remove_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
        if (!lineMatches(line, key, match)) return false;
        if (keyCounts_) uncountKey(*keyCounts_, line);
        return true;
    });
    const auto removed = static_cast<std::size_t>(lines_.end() - kept);
    // What stays keeps its order, so a sorted list stays sorted.
    lines_.erase(kept, lines_.end());
    return removed;
}

bool LineList::containsKey(std::string_view key, Match match) const {
    if (match == Match::Key) {
        if (key.empty()) return false;
        const KeyCounts& counts = keyCounts();
        return counts.find(key) != counts.end();
    }
    // An empty text is in every line, so the answer is whether any line exists; findLine would
    // return none for it.
    if (match == Match::Text && key.empty()) return !lines_.empty();
    return findLine(key, match).has_value();
}

std::optional<std::size_t> LineList::findLine(std::string_view key, Match match) const {
    if (key.empty()) return std::nullopt;
    // A key missing from the map skips the linear scan; containsKey builds the map on first use.
    if (match == Match::Key && !containsKey(key, match)) return std::nullopt;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lineMatches(lines_[i], key, match)) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> LineList::findLineContaining(std::string_view text) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].find(text) != std::string::npos) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> LineList::findLastEqual(std::string_view line) const {
    // In a sorted list the last equal line sits just before the first greater one. For
    // ["a","b","b","c"] and "b", upper_bound points at index 3 and 2 is returned.
    if (sorted_) {
        const auto at = std::upper_bound(lines_.begin(), lines_.end(), line,
                                         [](std::string_view a, const std::string& b) { return a < b; });
        if (at == lines_.begin() || *(at - 1) != line) return std::nullopt;
        return static_cast<std::size_t>(at - lines_.begin()) - 1;
    }
    for (std::size_t i = lines_.size(); i-- > 0;) {
        if (lines_[i] == line) return i;
    }
    return std::nullopt;
}

void LineList::countKey(KeyCounts& counts, std::string_view line) {
    const std::string_view key = lineKey(line);
    const auto found = counts.find(key);
    if (found != counts.end()) {
        ++found->second;
    } else {
        counts.emplace(std::string(key), 1);
    }
}

void LineList::uncountKey(KeyCounts& counts, std::string_view line) {
    const auto found = counts.find(lineKey(line));
    // An entry whose count reaches zero is erased, so containsKey finds only keys still present.
    if (found != counts.end() && --found->second == 0) counts.erase(found);
}

const LineList::KeyCounts& LineList::keyCounts() const {
    if (!keyCounts_) {
        // Built from all lines on the first call only (mutable lets const look-ups do this); after
        // that every change keeps it current, and clear drops it.
        keyCounts_.emplace();
        keyCounts_->reserve(lines_.size());
        for (const std::string& line : lines_) countKey(*keyCounts_, line);
    }
    return *keyCounts_;
}

}    // namespace ordalis
