/*
 * Implements the common frame of the document-editing dialogs. placeUnderFields stacks the
 * subclass's fields over an Add / Modify / Delete row and sends each click to the subclass's
 * onAdd, onModify or onDelete. showEvent reruns initialise on every non-spontaneous show, and
 * document() reaches the document through COrdalisDlg::instance(). The buttons stay null until
 * placeUnderFields has run, so showConfigured and the button getters need it first.
 */
#include "gui/documenteditdlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "gui/ordalisdlg.h"

namespace ordalis {

namespace {

QPushButton* makeButton(bool chinese, const char* english, const char* chineseText, const char* name) {
    auto* button = new QPushButton(QString::fromUtf8(chinese ? chineseText : english));
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);    // Enter presses no button
    // The minimum width keeps the three buttons at least 90 pixels wide.
    button->setMinimumWidth(90);
    return button;
}

}    // namespace

CDocumentEditDlg::CDocumentEditDlg(QWidget* parent) : QDialog(parent) {}

void CDocumentEditDlg::placeUnderFields(QLayout* fields, bool chinese) {
    // The buttons get their parent with the layout, after the fields, so the
    // tab order runs through the fields first.
    addButton_ = makeButton(chinese, "Add", "添加", "addButton");
    modifyButton_ = makeButton(chinese, "Modify", "修改", "modifyButton");
    deleteButton_ = makeButton(chinese, "Delete", "删除", "deleteButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {addButton_, modifyButton_, deleteButton_}) buttons->addWidget(button);
    // Only Add shows at first; showConfigured swaps the two.
    modifyButton_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog's size is fixed to the layout's size hint, so it follows the buttons being shown
    // or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The lambdas call the virtual handlers, so the subclass's overrides run.
    connect(addButton_, &QPushButton::clicked, this, [this] { onAdd(); });
    connect(modifyButton_, &QPushButton::clicked, this, [this] { onModify(); });
    connect(deleteButton_, &QPushButton::clicked, this, [this] { onDelete(); });
}

void CDocumentEditDlg::showConfigured(bool configured) {
    // Delete stays visible in both states.
    addButton_->setVisible(!configured);
    modifyButton_->setVisible(configured);
}

ConfigDocument* CDocumentEditDlg::document() const {
    COrdalisDlg* window = COrdalisDlg::instance();
    return window ? &window->document() : nullptr;
}

void CDocumentEditDlg::showEvent(QShowEvent* event) {
    // Spontaneous shows come from the window system, such as restoring a minimised window, and
    // leave the fields as the user left them.
    if (!event->spontaneous()) initialise();
    QDialog::showEvent(event);
}

void CDocumentEditDlg::keyPressEvent(QKeyEvent* event) {
    // Return is the main keyboard's key, Enter the keypad's; both are swallowed before QDialog
    // would act on them.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();    // Enter does nothing here
        return;
    }
    QDialog::keyPressEvent(event);
}

}    // namespace ordalis
