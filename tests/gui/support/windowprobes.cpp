/*
 * Helpers that drive the main window's lists the way a user would and read back its document lines
 * as Qt strings.
 */
#include "windowprobes.h"

#include <QComboBox>

#include "gui/ordalisdlg.h"

namespace ordalis::guitest {

namespace {

// Looks the list up by object name and returns null when the window has no such child.
QComboBox* modelList(COrdalisDlg& window) { return window.findChild<QComboBox*>(QStringLiteral("modelComboBox")); }

}    // namespace

// setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
// signal is emitted by hand afterwards.
void chooseEntry(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
}

void chooseModel(COrdalisDlg& window, int index) { chooseEntry(modelList(window), index); }

// findText gives -1 for an unknown name, which clears the selection and still reports
// activated(-1).
void chooseModel(COrdalisDlg& window, const QString& name) {
    QComboBox* models = modelList(window);
    chooseEntry(models, models->findText(name));
}

QStringList entries(const QComboBox* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
    return texts;
}

QStringList documentLines(COrdalisDlg& window) {
    QStringList lines;
    for (const std::string& line : window.document().cfgLines()) lines << QString::fromStdString(line);
    return lines;
}

// Every document line is kept except those lacking the prefix; an empty prefix keeps all of them.
QStringList linesStartingWith(COrdalisDlg& window, const QString& prefix) {
    QStringList lines = documentLines(window);
    lines.removeIf([&](const QString& line) { return !line.startsWith(prefix); });
    return lines;
}

}    // namespace ordalis::guitest
