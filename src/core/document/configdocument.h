#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/document/documentobserver.h"
#include "core/document/linelist.h"

namespace ordalis {

// The configuration document: the lines of the cfg file being built
// (cfgLines) and whether they are all in a file (saved). Every page changes
// the document through these operations, which keep the preview current.
// Operations that take a list work on any list (the conversion page's
// template preview among them); a change to any list clears `saved`.
class ConfigDocument final {
public:
    LineList& cfgLines() noexcept { return cfgLines_; }
    const LineList& cfgLines() const noexcept { return cfgLines_; }

    bool saved() const noexcept { return saved_; }
    void setSaved(bool saved) noexcept { saved_ = saved; }

    // The view told about changes; none when null. Not owned.
    void setObserver(DocumentObserver* observer) noexcept { observer_ = observer; }

    // Adds the line in byte order unless a line with the same key is there
    // (then the document is unchanged); either way the preview is refreshed
    // with the line highlighted. True when it was added.
    bool addLine(std::string line);

    // Put a new line where the line at `position` stands / remove that line
    // (no sorting). With `refresh` the preview is refilled, else only told the
    // rows changed. False when the list has no such position.
    bool replaceLineAt(std::size_t position, std::string line, bool refresh = true);
    bool replaceLineAt(std::size_t position, std::string line, LineList& list, bool refresh = true);
    bool eraseLineAt(std::size_t position, bool refresh = true);
    bool eraseLineAt(std::size_t position, LineList& list, bool refresh = true);

    // Removes every line under `prefix` (Match::Prefix: "account.1" takes
    // account.1 and account.1.*, never account.10.*); an empty prefix removes
    // nothing. When lines went, `saved` is cleared and the preview refilled
    // once (with `refresh`) or told the rows changed. Returns how many went.
    std::size_t eraseLinesUnder(std::string_view prefix, bool refresh = true);
    std::size_t eraseLinesUnder(std::string_view prefix, LineList& list, bool refresh = true);

    // Refills the preview from a list (cfgLines by default), highlighting the
    // lines equal to `highlight`.
    void showLines(std::string_view highlight);
    void showLines(std::string_view highlight, const LineList& list);

    // Writes a list (cfgLines by default) as a cfg file; a successful write
    // sets `saved`, also for a list that is not the document.
    bool writeCfgFile(const std::filesystem::path& path);
    bool writeCfgFile(const std::filesystem::path& path, const LineList& list);

    // A line edited in place in the preview: `row` is the edited row, `oldText`
    // its text before, `newText` after (empty: the line was cleared). The line
    // is the row when it still holds `oldText`, else the first line equal to
    // it; nothing happens when there is none. The preview already shows the
    // edit, so it is only told the rows changed. True when the list changed.
    bool applyPreviewEdit(LineList& list, std::size_t row, std::string_view newText, std::string_view oldText);

    // Empties cfgLines and the preview; `saved` is left alone.
    void clear();
    // Replaces cfgLines with lines read from a file (in their order, no
    // sorting, no key check), shows them and sets `saved`.
    void load(std::vector<std::string> lines);

private:
    LineList cfgLines_;
    bool saved_ = true;
    DocumentObserver* observer_ = nullptr;
};

}    // namespace ordalis
