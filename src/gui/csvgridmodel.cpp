/*
 * Holds the CSV page's grid as one QStringList per row with titles_.size() + 1 cells (the MAC,
 * then one per title). The view sees one more column, the "+" column, which has no storage: data()
 * supplies its "+" text and flags() keeps it read-only. setColumns and replaceRows reset the model
 * and end with an empty entry row. The editing helpers clamp their ranges to the stored rows and
 * columns and report each change through the begin/end calls or dataChanged that attached views
 * depend on.
 */
#include "gui/csvgridmodel.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

#include "core/base/language.h"
#include "core/batch/macaddress.h"

namespace ordalis {

// With no titles yet, the first row holds just the MAC cell.
CsvGridModel::CsvGridModel(QObject* parent) : QAbstractTableModel(parent) { rows_.push_back(emptyRow()); }

// One cell for the MAC plus one per title, all empty; e.g. three titles give four empty strings.
QStringList CsvGridModel::emptyRow() const {
    QStringList row;
    row.resize(static_cast<qsizetype>(titles_.size()) + 1);
    return row;
}

// A reset rather than row signals, because the column count changes; the old rows are dropped
// since their cells no longer match the titles.
void CsvGridModel::setColumns(std::vector<std::string> titles) {
    beginResetModel();
    titles_ = std::move(titles);
    rows_.clear();
    rows_.push_back(emptyRow());
    endResetModel();
}

QString CsvGridModel::cell(int row, int column) const {
    // Out-of-range cells, the "+" column included, read as empty text.
    if (row < 0 || row >= dataRows() || column < 0 || column >= plusColumn()) return {};
    return rows_[static_cast<std::size_t>(row)][column];
}

int CsvGridModel::insertEmptyRow(int row) {
    // Out-of-range positions are clamped: -5 becomes 0, and 10 on a four-row grid becomes 4, an
    // append.
    row = std::clamp(row, 0, dataRows());
    beginInsertRows(QModelIndex(), row, row);
    rows_.insert(rows_.begin() + row, emptyRow());
    endInsertRows();
    return row;
}

void CsvGridModel::ensureEntryRow() {
    // front() is the MAC cell, which every row has since emptyRow always has at least one cell.
    if (rows_.empty() || !rows_.back().front().isEmpty()) insertEmptyRow(dataRows());
}

void CsvGridModel::removeRowRange(int first, int last) {
    // Clamping can cover every row, e.g. 0 .. 9 on five rows removes all five; ensureEntryRow
    // accepts the resulting empty grid.
    first = std::max(first, 0);
    last = std::min(last, dataRows() - 1);
    if (first > last) return;
    beginRemoveRows(QModelIndex(), first, last);
    rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
    endRemoveRows();
}

void CsvGridModel::clearCells(int top, int left, int bottom, int right) {
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, dataRows() - 1);
    // Clamped below plusColumn(), so the "+" column is never cleared, and the dataChanged range
    // covers only the clamped rectangle.
    right = std::min(right, plusColumn() - 1);
    if (top > bottom || left > right) return;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) rows_[static_cast<std::size_t>(r)][c].clear();
    }
    emit dataChanged(index(top, left), index(bottom, right));
}

void CsvGridModel::replaceRows(const std::vector<std::vector<std::string>>& rows) {
    beginResetModel();
    rows_.clear();
    // One more slot for the entry row appended after the loop.
    rows_.reserve(rows.size() + 1);
    for (const auto& source : rows) {
        QStringList row = emptyRow();
        // Longer source rows are cut and shorter ones padded: with two titles, {mac, a, b, c}
        // loses "c" and {mac} becomes mac, "", "".
        const std::size_t cells = std::min(source.size(), titles_.size() + 1);
        for (std::size_t c = 0; c < cells; ++c) row[static_cast<qsizetype>(c)] = QString::fromStdString(source[c]);
        rows_.push_back(std::move(row));
    }
    // The entry row is added even when the last loaded row is already empty.
    rows_.push_back(emptyRow());
    endResetModel();
}

void CsvGridModel::pasteBlock(int row, int column, const QList<QStringList>& block) {
    if (block.isEmpty() || row < 0 || column < 0 || column >= plusColumn()) return;
    // Rows missing up to the block's end are appended empty; e.g. three rows and a three-row block
    // at row 2 give needed = 5, inserting rows 3 and 4.
    const int needed = row + static_cast<int>(block.size());
    if (needed > dataRows()) {
        beginInsertRows(QModelIndex(), dataRows(), needed - 1);
        rows_.resize(static_cast<std::size_t>(needed), emptyRow());
        endInsertRows();
    }
    int right = column;
    for (qsizetype b = 0; b < block.size(); ++b) {
        QStringList& target = rows_[static_cast<std::size_t>(row + b)];
        const QStringList& source = block[b];
        // Cells past the last stored column are dropped; right tracks the widest column written so
        // dataChanged covers it.
        for (qsizetype i = 0; i < source.size() && column + i < plusColumn(); ++i) {
            target[column + i] = source[i];
            right = std::max(right, static_cast<int>(column + i));
        }
    }
    emit dataChanged(index(row, column), index(needed - 1, right));
}

int CsvGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : dataRows(); }

// The MAC, the titles and the "+" column: two titles give four columns.
int CsvGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : plusColumn() + 1; }

QVariant CsvGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const bool plus = index.column() == plusColumn();
    switch (role) {
    case Qt::DisplayRole:
    // Display and edit share the text, so an editor opens with the cell's current content.
    case Qt::EditRole: return plus ? QStringLiteral("+") : cell(index.row(), index.column());
    case Qt::TextAlignmentRole:
        if (plus) return QVariant::fromValue(Qt::AlignCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole: {
        // A MAC that Save and Generate will leave out is shown in red.
        if (index.column() != 0) return {};
        const QString mac = cell(index.row(), 0);
        // An empty MAC is not flagged, so the entry row stays uncoloured.
        if (mac.isEmpty() || isMac(mac.toStdString())) return {};
        return QBrush(QColor(200, 0, 0));
    }
    default: return {};
    }
}

bool CsvGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Writes go only to the stored columns and only for the edit role; the "+" column refuses
    // them.
    if (!index.isValid() || role != Qt::EditRole || index.column() >= plusColumn()) return false;
    rows_[static_cast<std::size_t>(index.row())][index.column()] = value.toString();
    emit dataChanged(index, index);
    return true;
}

QVariant CsvGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    // Rows are numbered from 1, so model row 0 shows as "1".
    if (orientation == Qt::Vertical) return section + 1;
    if (section == 0) return QStringLiteral("MAC");
    if (section == plusColumn()) return QString::fromStdString(translate("Add Account"));
    // Section 1 is the first title, hence the shift by one.
    return QString::fromStdString(titles_[static_cast<std::size_t>(section - 1)]);
}

Qt::ItemFlags CsvGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Every cell can be selected; all but the "+" column can be edited.
    return index.column() == plusColumn() ? flags : flags | Qt::ItemIsEditable;
}

}    // namespace ordalis
