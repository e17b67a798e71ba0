#include "gui/previewmodel.h"

#include <QBrush>
#include <QColor>
#include <algorithm>
#include <limits>

#include "core/document/linelist.h"

namespace ordalis {

namespace {

int clampedSize(const LineList& lines) {
    constexpr std::size_t kMaxRows = static_cast<std::size_t>(std::numeric_limits<int>::max());
    return static_cast<int>(std::min(lines.size(), kMaxRows));
}

}    // namespace

PreviewModel::PreviewModel(QObject* parent) : QAbstractListModel(parent) {}

int PreviewModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

std::string PreviewModel::lineAt(int row) const {
    // The list may have shrunk behind the view's back (a bulk change not yet
    // announced); such rows read as empty until the next refill.
    if (!lines_ || row < 0 || static_cast<std::size_t>(row) >= lines_->size()) return {};
    return (*lines_)[static_cast<std::size_t>(row)];
}

QVariant PreviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !lines_ || static_cast<std::size_t>(index.row()) >= lines_->size()) return {};
    const std::string& line = (*lines_)[static_cast<std::size_t>(index.row())];
    const PreviewMark* mark = markAt(index.row());
    switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(line);
    case Qt::ToolTipRole: return QString::fromStdString(mark ? mark->message : line);
    case Qt::ForegroundRole:
        return QBrush(!highlight_.empty() && line == highlight_ ? QColor(0, 0, 255) : QColor(0, 0, 0));
    case Qt::BackgroundRole:
        if (!mark) return QBrush(QColor(255, 255, 255));
        return QBrush(mark->severity == FindingSeverity::Error ? errorColor() : warningColor());
    default: return {};
    }
}

QColor PreviewModel::errorColor() { return QColor(255, 205, 205); }

QColor PreviewModel::warningColor() { return QColor(255, 236, 170); }

const PreviewMark* PreviewModel::markAt(int row) const {
    const auto found = marks_.find(row);
    if (found == marks_.end() || !lines_ || static_cast<std::size_t>(row) >= lines_->size()) return nullptr;
    // A row whose line changed since the check shows nothing until the next one.
    return (*lines_)[static_cast<std::size_t>(row)] == found->second.line ? &found->second : nullptr;
}

void PreviewModel::setMarks(std::unordered_map<int, PreviewMark> marks) {
    marks_ = std::move(marks);
    if (rows_ > 0) emit dataChanged(index(0), index(rows_ - 1), {Qt::BackgroundRole, Qt::ToolTipRole});
}

void PreviewModel::showLines(const LineList& lines, std::string_view highlight, std::size_t topRow) {
    beginResetModel();
    lines_ = &lines;
    highlight_.assign(highlight);
    rows_ = clampedSize(lines);
    endResetModel();
    if (rows_ > 0) emit scrollRequested(static_cast<int>(std::min<std::size_t>(topRow, rows_ - 1)));
    emit linesChanged();
}

void PreviewModel::linesEdited(const LineList& lines) {
    if (&lines != lines_) return;    // not the list on show
    const int now = clampedSize(lines);
    // Rows are read straight from the list, so only the count needs telling;
    // the scroll position and the highlight stay.
    if (now < rows_) {
        beginRemoveRows({}, now, rows_ - 1);
        rows_ = now;
        endRemoveRows();
    } else if (now > rows_) {
        beginInsertRows({}, rows_, now - 1);
        rows_ = now;
        endInsertRows();
    }
    if (rows_ > 0) emit dataChanged(index(0), index(rows_ - 1));
    emit linesChanged();
}

void PreviewModel::clear() {
    beginResetModel();
    lines_ = nullptr;
    highlight_.clear();
    rows_ = 0;
    marks_.clear();
    endResetModel();
    emit linesChanged();
}

}    // namespace ordalis
