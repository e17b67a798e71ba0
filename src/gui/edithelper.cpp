#include "gui/edithelper.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace ordalis {

namespace {

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}    // namespace

CEditHelper::CEditHelper(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("previewLineEdit"));
    // The line edit's own menu would take the focus and end the edit.
    setContextMenuPolicy(Qt::NoContextMenu);
}

void CEditHelper::keyPressEvent(QKeyEvent* event) {
    if (isEnter(event->key()) || event->key() == Qt::Key_Escape) {
        event->accept();    // acted on when released; never passed on
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CEditHelper::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat() && isEnter(event->key())) {
        event->accept();
        finish(true);
        return;
    }
    if (!event->isAutoRepeat() && event->key() == Qt::Key_Escape) {
        event->accept();
        finish(false);
        return;
    }
    QLineEdit::keyReleaseEvent(event);
}

void CEditHelper::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A popup of our own (input method, drop-down) is no end of the edit.
    if (event->reason() != Qt::PopupFocusReason) finish(true);
}

void CEditHelper::finish(bool commit) {
    if (finished_) return;
    finished_ = true;
    emit editEnded(commit);
}

}    // namespace ordalis
