#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QComboBox;

namespace ordalis {
class COrdalisDlg;
}

namespace ordalis::guitest {

// The child widget of that kind and object name; null without one.
template <typename T>
T* child(const QObject& parent, const char* name) {
    return parent.findChild<T*>(QString::fromLatin1(name));
}

// Chooses an entry of a list as the user does: the selection changes, then
// the list reports it.
void chooseEntry(QComboBox* list, int index);
// The same on the main window's model list, by position or by name.
void chooseModel(COrdalisDlg& window, int index);
void chooseModel(COrdalisDlg& window, const QString& name);

// The texts of a list's entries, in order.
QStringList entries(const QComboBox* list);

// The lines of the main window's document, and those of them that start
// with the prefix.
QStringList documentLines(COrdalisDlg& window);
QStringList linesStartingWith(COrdalisDlg& window, const QString& prefix);

}    // namespace ordalis::guitest
