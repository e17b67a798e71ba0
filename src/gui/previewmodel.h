#pragma once

#include <QAbstractListModel>
#include <string>

#include "core/document/documentobserver.h"

namespace ordalis {

class LineList;

// The rows of the preview list: a read-only view straight onto a line list of
// the document (cfgLines, or the conversion page's template lines), so a
// refill of a large document costs a model reset and nothing more. Rows equal
// to the highlighted text are blue, the others black, all on white.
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

signals:
    // A refill asks the view to bring this row to the top.
    void scrollRequested(int row);

private:
    const LineList* lines_ = nullptr;
    std::string highlight_;
    int rows_ = 0;    // the row count the view was told about
};

}    // namespace ordalis
