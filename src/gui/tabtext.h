#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ordalis {

// Cells as spreadsheet programs put them on the clipboard: one line per row,
// cells separated by tabs; a cell holding a tab, a line break or a double
// quote is written in double quotes with its quotes doubled.

// The rows of a clipboard text. Lines may end in LF, CR LF or CR; the line
// end after the last row adds no row.
QList<QStringList> parseTabText(const QString& text);

// The rows as clipboard text, every row ending in a line feed.
QString formatTabText(const QList<QStringList>& rows);

}    // namespace ordalis
