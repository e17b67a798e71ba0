/*
 * Holds the cfg lines and the saved flag, and routes every edit through one path. The LineList
 * change is made first; if it succeeds, saved is cleared, and the observer then gets either a full
 * showLines refill or a linesEdited notice. The overloads without a list forward to cfgLines_. A
 * write sets saved only when it succeeds, load sets it, and clear leaves it as it was.
 */
#include "core/document/configdocument.h"

#include <utility>

#include "core/document/cfgfile.h"

namespace ordalis {

bool ConfigDocument::addLine(std::string line) {
    // The match is on the key, not the full text, so a line with the same key but a different
    // value is refused.
    if (cfgLines_.containsKey(lineKey(line), Match::Key)) {
        // Not added: the preview shows no blue line unless an identical one is there.
        showLines(line);
        return false;
    }
    const std::size_t position = cfgLines_.insertSorted(std::move(line));
    saved_ = false;
    if (observer_) {
        // insertSorted places the line after any equal line, so it is the last highlighted row.
        observer_->showLines(cfgLines_, cfgLines_[position], position);
    }
    return true;
}

bool ConfigDocument::replaceLineAt(std::size_t position, std::string line, bool refresh) {
    return replaceLineAt(position, std::move(line), cfgLines_, refresh);
}

bool ConfigDocument::replaceLineAt(std::size_t position, std::string line, LineList& list, bool refresh) {
    if (!list.replaceAt(position, std::move(line))) return false;
    saved_ = false;
    if (refresh) {
        // The new text is the highlight, so every identical line is highlighted and the last of
        // them is scrolled to the top.
        showLines(list[position], list);
    } else if (observer_) {
        observer_->linesEdited(list);
    }
    return true;
}

bool ConfigDocument::eraseLineAt(std::size_t position, bool refresh) {
    return eraseLineAt(position, cfgLines_, refresh);
}

bool ConfigDocument::eraseLineAt(std::size_t position, LineList& list, bool refresh) {
    if (!list.eraseAt(position)) return false;
    saved_ = false;
    if (refresh) {
        // An empty highlight skips the search and scrolls to row 0.
        showLines({}, list);
    } else if (observer_) {
        observer_->linesEdited(list);
    }
    return true;
}

std::size_t ConfigDocument::eraseLinesUnder(std::string_view prefix, bool refresh) {
    return eraseLinesUnder(prefix, cfgLines_, refresh);
}

std::size_t ConfigDocument::eraseLinesUnder(std::string_view prefix, LineList& list, bool refresh) {
    const std::size_t removed = list.eraseMatching(prefix, Match::Prefix);
    // When nothing matched, saved is not cleared and the observer is not told.
    if (removed == 0) return 0;
    saved_ = false;
    if (refresh) {
        showLines({}, list);
    } else if (observer_) {
        observer_->linesEdited(list);
    }
    return removed;
}

void ConfigDocument::showLines(std::string_view highlight) { showLines(highlight, cfgLines_); }

void ConfigDocument::showLines(std::string_view highlight, const LineList& list) {
    if (!observer_) return;
    // When no line equals the highlight, the top row is 0.
    const auto last = highlight.empty() ? std::nullopt : list.findLastEqual(highlight);
    observer_->showLines(list, highlight, last.value_or(0));
}

bool ConfigDocument::writeCfgFile(const std::filesystem::path& path) { return writeCfgFile(path, cfgLines_); }

bool ConfigDocument::writeCfgFile(const std::filesystem::path& path, const LineList& list) {
    // A failed write leaves saved as it was.
    if (!ordalis::writeCfgFile(path, list)) return false;
    saved_ = true;
    return true;
}

bool ConfigDocument::applyPreviewEdit(LineList& list, std::size_t row, std::string_view newText,
                                      std::string_view oldText) {
    if (newText == oldText) return false;
    std::optional<std::size_t> position;
    // The row is checked first, so an edit on one of several identical lines changes that row.
    // With "a.b=1" at rows 3 and 7, an edit of row 7 changes row 7; if row 7 no longer holds that
    // text, row 3 is changed.
    if (row < list.size() && list[row] == oldText) {
        position = row;
    } else {
        for (std::size_t i = 0; i < list.size() && !position; ++i) {
            if (list[i] == oldText) position = i;
        }
    }
    if (!position) return false;
    if (newText.empty()) return eraseLineAt(*position, list, false);
    return replaceLineAt(*position, std::string(newText), list, false);
}

void ConfigDocument::clear() {
    cfgLines_.clear();
    // An empty highlight refills the now empty preview.
    showLines({});
}

void ConfigDocument::load(std::vector<std::string> lines) {
    cfgLines_ = LineList(std::move(lines));
    // The lines just came from a file, so the document counts as saved.
    saved_ = true;
    showLines({});
}

}    // namespace ordalis
