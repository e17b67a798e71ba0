#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QWidget>
#include <cstddef>
#include <string>
#include <vector>

#include "core/batch/csvgeneration.h"

class QProgressBar;
class QPushButton;

namespace ordalis {

class CRowReportDlg;
class CsvGridModel;
class CsvTableView;
class MessageBoxService;
class FileDialogService;

// The CSV Configuration page: a grid of one row per device account (the MAC
// and the CSV column model's columns for the current device), saved to and
// loaded from CSV files, and generated into one <MAC>.cfg per MAC merged with
// the configuration document.
class CCsvCfgDlg final : public QWidget {
    Q_OBJECT

public:
    explicit CCsvCfgDlg(QWidget* parent = nullptr);

    // Takes the current device's columns; the grid and its contents stay when
    // they are the columns shown already.
    void SetupGrid();
    // Starts a new empty table.
    void NewCsvFile();
    // Rows of the grid, the header row included (fewer than 3: no data).
    std::size_t rowCount() const;
    // Saves the grid through its own dialog; false when cancelled or failed.
    bool SaveCsvFile();
    // Loads a table file chosen in a dialog; false when cancelled or refused.
    bool LoadCsvFile();
    // Loads the table file at `path` (its extension and header checked, as after the dialog).
    bool loadCsvPath(const QString& path);
    // Writes one file per MAC into a folder chosen in a dialog.
    void Generate();

    CsvGridModel* gridModel() const { return model_; }
    CsvTableView* tableView() const { return view_; }
    // What the last Generate run did; its rows without a file are listed in
    // the report window.
    const CsvGenerationSummary& lastSummary() const { return lastSummary_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyColumnWidths();
    void enableFileButtons(bool enable);
    void onEditStarted();
    void onCellEdited(const QPersistentModelIndex& index);
    void onCellClicked(const QModelIndex& index);
    void deleteSelection();
    void copySelection() const;
    void pasteClipboard();
    void selectGridRow(int row);
    // Each grid row as a record (MAC, then one text per column).
    std::vector<CsvRecord> gridRecords() const;
    CsvGenerationSummary runGeneration(const std::vector<CsvRecord>& records, const std::string& folder);
    MessageBoxService* messages() const;
    FileDialogService* fileDialogs() const;

    CsvGridModel* model_ = nullptr;
    CsvTableView* view_ = nullptr;
    QPushButton* generateButton_ = nullptr;
    QPushButton* loadButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* newButton_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPointer<CRowReportDlg> report_;
    CsvGenerationSummary lastSummary_;
};

}    // namespace ordalis
