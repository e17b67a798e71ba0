/*
 * Builds an Add / Modify / Delete row for a caller to place itself. The buttons have no parent
 * until row.layout is added to a widget's layout, and no clicks are connected, so the caller
 * places the row and wires the buttons.
 */
#include "gui/editbuttonrow.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace ordalis {

namespace {

QPushButton* makeButton(bool chinese, const char* english, const char* chineseText, const char* name) {
    auto* button = new QPushButton(QString::fromUtf8(chinese ? chineseText : english));
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);    // Enter presses no button
    button->setMinimumWidth(90);
    return button;
}

}    // namespace

EditButtonRow makeEditButtonRow(bool chinese) {
    EditButtonRow row;
    row.add = makeButton(chinese, "Add", "添加", "addButton");
    row.modify = makeButton(chinese, "Modify", "修改", "modifyButton");
    row.remove = makeButton(chinese, "Delete", "删除", "deleteButton");
    row.layout = new QHBoxLayout;
    row.layout->addStretch();
    for (QPushButton* button : {row.add, row.modify, row.remove}) row.layout->addWidget(button);
    // Hidden at first; the caller shows Modify in place of Add.
    row.modify->hide();
    return row;
}

}    // namespace ordalis
