#pragma once

#include <QDialog>

class QLayout;
class QPushButton;

namespace ordalis {

class ConfigDocument;

// A dialog that edits a group of lines of the main window's configuration
// document in place: its fields above a right-aligned Add / Modify / Delete
// row (Modify shown instead of Add once the group is configured). The
// buttons change the document at once; Enter presses no button and does
// nothing; each non-spontaneous show runs initialise() again.
class CDocumentEditDlg : public QDialog {
    Q_OBJECT

public:
    explicit CDocumentEditDlg(QWidget* parent = nullptr);

    // Fills the fields for the current device and document; runs each time
    // the dialog opens.
    virtual void initialise() = 0;

protected:
    // Lays out the fields above the button row and connects the buttons;
    // called once by the subclass after it has built its fields.
    void placeUnderFields(QLayout* fields, bool chinese);

    virtual void onAdd() = 0;
    virtual void onModify() = 0;
    virtual void onDelete() = 0;

    // Shows Modify instead of Add while the group is configured.
    void showConfigured(bool configured);
    // The main window's document; null without a main window.
    ConfigDocument* document() const;

    QPushButton* addButton() const { return addButton_; }
    QPushButton* modifyButton() const { return modifyButton_; }
    QPushButton* deleteButton() const { return deleteButton_; }

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* addButton_ = nullptr;
    QPushButton* modifyButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
};

}    // namespace ordalis
