#include "gui/fontlistbox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <algorithm>

#include "gui/edithelper.h"
#include "gui/previewmodel.h"

namespace ordalis {

namespace {

// A selected row swaps its colours: text in the row's background colour on
// its text colour (white on blue for the new line, white on black otherwise).
class PreviewDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QColor text = index.data(Qt::ForegroundRole).value<QBrush>().color();
        const QColor back = index.data(Qt::BackgroundRole).value<QBrush>().color();
        for (auto group : {QPalette::Active, QPalette::Inactive}) {
            option->palette.setColor(group, QPalette::Highlight, text);
            option->palette.setColor(group, QPalette::HighlightedText, back);
        }
    }
};

}    // namespace

CFontListBox::CFontListBox(QWidget* parent) : QListView(parent) {
    setObjectName(QStringLiteral("previewListView"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row has the height of one text line, so a document of any length
    // is laid out at once.
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setItemDelegate(new PreviewDelegate(this));
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
}

void CFontListBox::setPreviewModel(PreviewModel* model) {
    model_ = model;
    setModel(model);
    connect(model, &PreviewModel::scrollRequested, this, &CFontListBox::scrollToRow);
    // A refill while editing: the row under the editor is gone.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { endEdit(false); });
}

int CFontListBox::selectedRow() const {
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !selectionModel() || !selectionModel()->isSelected(current)) return -1;
    return current.row();
}

bool CFontListBox::isOnSelectedRow(const QPoint& position) const {
    const QModelIndex at = indexAt(position);
    return at.isValid() && at.row() == selectedRow();
}

bool CFontListBox::beginEdit() {
    if (editor_ || !model_) return false;
    const int row = selectedRow();
    if (row < 0) return false;

    const QModelIndex index = model_->index(row);
    scrollTo(index);
    editRow_ = row;
    editLine_ = model_->lineAt(row);
    editText_ = QString::fromStdString(editLine_);
    auto* editor = new CEditHelper(viewport());
    editor->setFont(font());
    editor->setGeometry(visualRect(index).adjusted(0, -2, 0, 2));
    editor->setText(editText_);
    editor->selectAll();
    connect(editor, &CEditHelper::editEnded, this, &CFontListBox::endEdit);
    editor_ = editor;
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    return true;
}

void CFontListBox::endEdit(bool commit) {
    if (!editor_) return;
    // Forget the editor first: hiding it moves the focus, which would end the edit again.
    CEditHelper* editor = editor_;
    editor_ = nullptr;
    const int row = editRow_;
    editRow_ = -1;
    const bool hadFocus = editor->hasFocus();
    const QString newText = editor->text();
    editor->hide();
    editor->deleteLater();
    if (hadFocus) setFocus(Qt::OtherFocusReason);

    if (!commit || row < 0 || !model_) return;
    // Unchanged: nothing to report, and the line keeps its bytes (text that
    // is not UTF-8 would come back with replacement characters).
    if (newText == editText_) return;
    emit lineEdited(row, newText, QByteArray::fromStdString(editLine_));
    if (row < model_->rowCount()) {
        const QModelIndex index = model_->index(row);
        setCurrentIndex(index);
        selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    }
}

QString CFontListBox::selectedText() const {
    if (!selectionModel() || !model_) return {};
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    QString text;
    for (int row : rows) text += QString::fromStdString(model_->lineAt(row)) + QLatin1Char('\n');
    return text;
}

void CFontListBox::copySelection() const {
    const QString text = selectedText();
    if (QClipboard* clipboard = QApplication::clipboard()) clipboard->setText(text);
}

void CFontListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && editor_) {
        endEdit(false);
        event->accept();    // an Esc that cancels an edit does not close the window
        return;
    }
    if (event->key() == Qt::Key_C && (event->modifiers() & Qt::ControlModifier)) {
        copySelection();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void CFontListBox::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Insert && !event->isAutoRepeat()) {
        beginEdit();
        event->accept();
        return;
    }
    QListView::keyReleaseEvent(event);
}

void CFontListBox::mousePressEvent(QMouseEvent* event) {
    // The right button opens the editor on release; it leaves the selection alone.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}

void CFontListBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        if (isOnSelectedRow(event->position().toPoint())) beginEdit();
        event->accept();
        return;
    }
    QListView::mouseReleaseEvent(event);
}

void CFontListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isOnSelectedRow(event->position().toPoint())) {
        beginEdit();
        event->accept();
        return;
    }
    QListView::mouseDoubleClickEvent(event);
}

void CFontListBox::scrollContentsBy(int dx, int dy) {
    endEdit(true);
    QListView::scrollContentsBy(dx, dy);
}

void CFontListBox::resizeEvent(QResizeEvent* event) {
    endEdit(true);
    QListView::resizeEvent(event);
}

void CFontListBox::scrollToRow(int row) {
    if (!model_ || row < 0 || row >= model_->rowCount()) return;
    scrollTo(model_->index(row), QAbstractItemView::PositionAtTop);
}

}    // namespace ordalis
