#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace ordalis {

// The cells of the CSV page's grid. Column 0 is the MAC, columns 1 .. m the
// model's columns, the last column the read-only "+" that adds an account
// row. Row i of the model is data row i + 1 of the page (row 0 being the
// header row); the grid keeps at least one row.
class CsvGridModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit CsvGridModel(QObject* parent = nullptr);

    // New columns: every row goes, one empty entry row stays.
    void setColumns(std::vector<std::string> titles);
    const std::vector<std::string>& titles() const { return titles_; }

    int dataRows() const { return static_cast<int>(rows_.size()); }
    int plusColumn() const { return static_cast<int>(titles_.size()) + 1; }
    QString cell(int row, int column) const;

    // An empty row at `row` (at the end when `row` is past it); its index.
    int insertEmptyRow(int row);
    // Ends the grid with an empty entry row unless the last row's MAC is empty.
    void ensureEntryRow();
    // Removes rows first .. last (inclusive).
    void removeRowRange(int first, int last);
    // Empties the cells of the rectangle (the "+" column is left alone).
    void clearCells(int top, int left, int bottom, int right);
    // Replaces every row by these (MAC, then one text per model column) and an entry row.
    void replaceRows(const std::vector<std::vector<std::string>>& rows);
    // Writes a block of cells from (row, column) on, adding rows as needed;
    // cells beyond the last model column are dropped.
    void pasteBlock(int row, int column, const QList<QStringList>& block);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList emptyRow() const;

    std::vector<std::string> titles_;
    std::vector<QStringList> rows_;
};

}    // namespace ordalis
