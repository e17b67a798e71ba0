#pragma once

#include <QLineEdit>

namespace ordalis {

// The in-place editor of the preview list. It reports the end of an edit
// once: commit when Enter is released or the focus goes elsewhere, cancel
// when Esc is released. Enter and Esc go no further than the editor, so Esc
// never reaches (and closes) the main window.
class CEditHelper final : public QLineEdit {
    Q_OBJECT

public:
    explicit CEditHelper(QWidget* parent);

signals:
    void editEnded(bool commit);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void finish(bool commit);

    bool finished_ = false;
};

}    // namespace ordalis
