#pragma once

#include <QAbstractListModel>
#include <string>
#include <unordered_map>

#include "core/document/cfgcheck.h"
#include "core/document/documentobserver.h"

namespace ordalis {

class LineList;

// What a check of the lines found on one row: the worst severity and the
// messages, for the row's background and tooltip. It holds for the row only
// while the row still has the text it was found on.
struct PreviewMark {
    FindingSeverity severity = FindingSeverity::Warning;
    std::string message;    // one finding a line
    std::string line;
};

// The rows of the preview list: a read-only view straight onto a line list of
// the document (cfgLines, or the conversion page's template lines), so a
// refill of a large document costs a model reset and nothing more. Rows equal
// to the highlighted text are blue, the others black, on white; a row with a
// finding has the finding's colour behind it and its message as tooltip.
class PreviewModel final : public QAbstractListModel, public DocumentObserver {
    Q_OBJECT

public:
    explicit PreviewModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The list shown now; null before the first refill.
    const LineList* lines() const noexcept { return lines_; }
    // The text of a row (UTF-8); empty for a row out of range.
    std::string lineAt(int row) const;

    void showLines(const LineList& lines, std::string_view highlight, std::size_t topRow) override;
    void linesEdited(const LineList& lines) override;

    // Empties the view (the list shown is forgotten).
    void clear();

    // The findings of the lines shown, by row; they replace the ones before.
    void setMarks(std::unordered_map<int, PreviewMark> marks);
    // The finding that holds for a row now, if any.
    const PreviewMark* markAt(int row) const;

    // The backgrounds of rows with an error and with a warning: light tints,
    // since the rows are drawn dark on light whatever the palette.
    static QColor errorColor();
    static QColor warningColor();

signals:
    // A refill asks the view to bring this row to the top.
    void scrollRequested(int row);
    // The lines shown changed (a refill, an edit, emptied): the marks are due for a new check.
    void linesChanged();

private:
    const LineList* lines_ = nullptr;
    std::string highlight_;
    int rows_ = 0;    // the row count the view was told about
    std::unordered_map<int, PreviewMark> marks_;
};

}    // namespace ordalis
