/*
 * Test double for the preview. showLines counts a refill and keeps the list pointer, its rows, the
 * highlight text and the top row. linesEdited counts an edit and refreshes only the rows. blueRows
 * gives the indices of rows equal to the highlight.
 */
#pragma once

#include <string>
#include <vector>

#include "core/document/documentobserver.h"
#include "core/document/linelist.h"

namespace ordalis::test {

// Remembers what the preview was last told.
class RecordingObserver final : public DocumentObserver {
public:
    void showLines(const LineList& lines, std::string_view blue, std::size_t top) override {
        ++refills;
        shown = &lines;
        rows = lines.lines();
        highlight = std::string(blue);
        topRow = top;
    }
    void linesEdited(const LineList& lines) override {
        ++edits;
        rows = lines.lines();
    }

    // The rows drawn in blue.
    std::vector<std::size_t> blueRows() const {
        std::vector<std::size_t> blue;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // An empty highlight marks no row, not even empty rows.
            if (!highlight.empty() && rows[i] == highlight) blue.push_back(i);
        }
        return blue;
    }

    int refills = 0;
    int edits = 0;
    const LineList* shown = nullptr;
    std::vector<std::string> rows;
    std::string highlight;
    std::size_t topRow = 0;
};

}    // namespace ordalis::test
