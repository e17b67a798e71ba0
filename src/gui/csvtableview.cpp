#include "gui/csvtableview.h"

#include <QKeyEvent>

namespace ordalis {

CsvTableView::CsvTableView(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("csvTableView"));
    auto* delegate = new CsvCellDelegate(this);
    setItemDelegate(delegate);
    connect(delegate, &CsvCellDelegate::editorCreated, this, &CsvTableView::editStarted);
    // Queued: the checks after an edit may show a message box, which must not
    // open while the editor is still being closed.
    connect(delegate, &CsvCellDelegate::dataWritten, this, [this](const QPersistentModelIndex& index) {
        QMetaObject::invokeMethod(
            this, [this, index] { emit cellEdited(index); }, Qt::QueuedConnection);
    });
}

void CsvTableView::keyPressEvent(QKeyEvent* event) {
    // While a cell is edited its editor has the keys; these reach the view only between edits.
    if (event->matches(QKeySequence::Delete) || event->key() == Qt::Key_Delete) {
        emit deletePressed();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        emit copyPressed();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        emit pastePressed();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QWidget* CsvCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    emit editorCreated();
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void CsvCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    QStyledItemDelegate::setModelData(editor, model, index);
    emit dataWritten(QPersistentModelIndex(index));
}

}    // namespace ordalis
