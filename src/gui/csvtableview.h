#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QTableView>

namespace ordalis {

// The grid of the CSV page: a table view that hands the page's keys (Delete,
// copy, paste) to the page while no cell is being edited, and reports the
// start and the end of every in-place edit.
class CsvTableView final : public QTableView {
    Q_OBJECT

public:
    explicit CsvTableView(QWidget* parent = nullptr);

signals:
    void deletePressed();
    void copyPressed();
    void pastePressed();
    // An in-place editor was opened.
    void editStarted();
    // An in-place edit was written into the cell; delivered after the editor has closed.
    void cellEdited(const QPersistentModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Reports the edits of the view's cells.
class CsvCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    void editorCreated() const;
    void dataWritten(const QPersistentModelIndex& index) const;
};

}    // namespace ordalis
