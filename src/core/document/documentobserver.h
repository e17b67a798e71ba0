#pragma once

#include <cstddef>
#include <string_view>

namespace ordalis {

class LineList;

// The view of a line list (the main window's preview). It is handed the list
// itself, never a copy, so a refresh of a large document costs nothing here;
// the view reads the rows it draws straight from the list.
class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;

    // Show `lines` from now on. Rows equal to `highlight` are drawn in blue on
    // white, the others black on white; `topRow` (the last highlighted row, or
    // 0) is scrolled to the top. `highlight` is valid only during the call; the
    // list stays valid as long as its owner keeps it.
    virtual void showLines(const LineList& lines, std::string_view highlight, std::size_t topRow) = 0;

    // The list shown changed without a refresh (an edit made in the view
    // itself, or a caller that refreshes later): keep the scroll position and
    // colours, but read the rows again.
    virtual void linesEdited(const LineList& lines) { (void)lines; }
};

}    // namespace ordalis
