/*
 * Converts between clipboard tab text and rows of cells. parseTabText walks the text once, one
 * character at a time, building a cell and a row and closing the row with endRow at each line end.
 * formatTabText writes rows the other way, quoting only the cells that hold a tab, a line break or
 * a quote.
 */
#include "gui/tabtext.h"

namespace ordalis {

QList<QStringList> parseTabText(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    const qsizetype size = text.size();
    qsizetype at = 0;
    // Whether the current cell has begun. A quote opens a quoted cell only as the cell's first
    // character, so a"b stays literal text.
    bool cellStarted = false;
    const auto endRow = [&] {
        row.append(cell);
        rows.append(row);
        row.clear();
        cell.clear();
        cellStarted = false;
    };
    while (at < size) {
        const QChar c = text[at];
        if (!cellStarted && c == u'"') {
            // A quoted cell: up to the quote that is not doubled; what follows it up to the tab stays too.
            ++at;
            while (at < size) {
                if (text[at] == u'"') {
                    if (at + 1 < size && text[at + 1] == u'"') {
                        cell += u'"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                cell += text[at++];
            }
            cellStarted = true;
            continue;
        }
        cellStarted = true;
        if (c == u'\t') {
            row.append(cell);
            cell.clear();
            cellStarted = false;
            ++at;
        } else if (c == u'\r' || c == u'\n') {
            at += (c == u'\r' && at + 1 < size && text[at + 1] == u'\n') ? 2 : 1;
            endRow();
        } else {
            cell += c;
            ++at;
        }
    }
    // Text without a final line end still yields its last row: "a\tb" gives one row [a, b] and
    // "a\t" gives [a, ""]. Text ending in "\n" has nothing pending here and adds no row.
    if (cellStarted || !row.isEmpty()) endRow();
    return rows;
}

QString formatTabText(const QList<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0) text += u'\t';
            QString cell = row[i];
            if (cell.contains(u'\t') || cell.contains(u'\n') || cell.contains(u'\r') || cell.contains(u'"')) {
                cell.replace(QStringLiteral("\""), QStringLiteral("\"\""));
                cell = u'"' + cell + u'"';
            }
            text += cell;
        }
        text += u'\n';
    }
    return text;
}

}    // namespace ordalis
