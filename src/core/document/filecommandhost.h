#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace ordalis {

// What the File commands need from the window around the document: the file
// dialogs, the CSV page, the default device, and the reset of the pages. The
// main window implements it; tests use a fake. Paths are UTF-8 text.
class FileCommandHost {
public:
    virtual ~FileCommandHost() = default;

    // The open / save file dialog with the given (translated) title, filter
    // "Cfg Files(*.cfg)" and "All Files(*.*)"; none when the user cancels.
    virtual std::optional<std::string> chooseOpenPath(const std::string& title) = 0;
    virtual std::optional<std::string> chooseSavePath(const std::string& title) = 0;

    // Rows of the CSV page's grid (a grid of fewer than 3 rows holds no data).
    virtual std::size_t csvRowCount() const = 0;
    // Saves the CSV page's grid (its own dialog); false when cancelled or failed.
    virtual bool saveCsvFile() = 0;

    // Remembers the current device as the one to start with next time.
    virtual void setDefaultDevice() = 0;

    // Resets the pages for a new or opened document (the document's lines and
    // preview are emptied by the caller); with `resetCsvPage` the CSV page
    // starts a new empty table too.
    virtual void resetPages(bool resetCsvPage) = 0;
};

}    // namespace ordalis
