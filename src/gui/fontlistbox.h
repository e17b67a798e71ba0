#pragma once

#include <string>

#include <QListView>
#include <QPointer>

#include "gui/edithelper.h"

namespace ordalis {

class PreviewModel;

// The preview list: one row per line of the document, several rows
// selectable, edited in place. An edit starts when Insert is released, or on
// a double click or a right-button release inside the selected row; it ends
// with commit (Enter, focus elsewhere, scrolling, resizing) or cancel (Esc).
// A committed text that differs from the one the editor opened with is
// reported with lineEdited, together with the row's bytes as they were (a
// line in a legacy encoding does not survive the round trip through text);
// the owner changes the document, which updates the rows. Ctrl+C copies the
// selected rows, each followed by a line feed.
class CFontListBox final : public QListView {
    Q_OBJECT

public:
    explicit CFontListBox(QWidget* parent = nullptr);

    void setPreviewModel(PreviewModel* model);

    // Opens the editor over the selected row; nothing when an edit is open or
    // no row is selected. True when an edit was opened.
    bool beginEdit();
    // Ends an open edit, committing the editor's text or dropping it.
    void endEdit(bool commit);
    bool isEditing() const { return editor_ != nullptr; }
    // The open editor, if any (for tests).
    CEditHelper* editor() const { return editor_; }

    // The texts of the selected rows in row order, each followed by "\n".
    QString selectedText() const;
    // Puts selectedText() on the clipboard.
    void copySelection() const;

signals:
    // A row was edited: `newText` is empty when the user cleared it;
    // `oldLine` holds the row's bytes when the edit began.
    void lineEdited(int row, const QString& newText, const QByteArray& oldLine);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The row an edit would open on: the current row when it is selected.
    int selectedRow() const;
    bool isOnSelectedRow(const QPoint& position) const;
    void scrollToRow(int row);

    PreviewModel* model_ = nullptr;
    QPointer<CEditHelper> editor_;
    int editRow_ = -1;
    std::string editLine_;    // the row's bytes when the edit began
    QString editText_;        // the text the editor opened with
};

}    // namespace ordalis
