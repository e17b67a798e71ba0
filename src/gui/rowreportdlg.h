#pragma once

#include <QDialog>

#include "core/batch/csvgeneration.h"

class QLabel;
class QListWidget;

namespace ordalis {

// The rows of a Generate run that got no file, each with its reason, after
// the columns the CSV model does not know (the row report of the core). Not
// modal, so the user can keep it open beside the grid while mending the
// rows; a double click on a line selects that row in the grid.
class CRowReportDlg final : public QDialog {
    Q_OBJECT

public:
    explicit CRowReportDlg(QWidget* parent = nullptr);

    void showSummary(const CsvGenerationSummary& summary);

signals:
    // The grid row (1 = first data row) of the line double-clicked.
    void rowActivated(int row);

private:
    QLabel* heading_ = nullptr;
    QListWidget* list_ = nullptr;
};

}    // namespace ordalis
