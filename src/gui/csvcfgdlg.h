#pragma once

#include <QWidget>
#include <cstddef>

namespace ordalis {

// The CSV Configuration page: a grid of one row per device account. (The grid
// comes with the page itself; until then it holds no rows.)
class CCsvCfgDlg final : public QWidget {
    Q_OBJECT

public:
    explicit CCsvCfgDlg(QWidget* parent = nullptr);

    // Builds the grid for the current device.
    void SetupGrid() {}
    // Starts a new empty table.
    void NewCsvFile() {}
    // Rows of the grid, the two header rows included (fewer than 3: no data).
    std::size_t rowCount() const { return 0; }
    // Saves the grid through its own dialog; false when cancelled or failed.
    bool SaveCsvFile() { return false; }
};

}    // namespace ordalis
