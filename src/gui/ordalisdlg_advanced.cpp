// The main window's own controls of the Advanced tab: the object list, the
// index list and the Add/Modify All, Delete All and Save buttons.
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "core/base/language.h"
#include "gui/advancedcfgdlg.h"
#include "gui/ordalisdlg.h"

namespace ordalis {

void COrdalisDlg::fillObjectCombo() {
    objectCombo_->clear();
    for (const std::string& entry : resourceSet_.objectComboEntries()) {
        objectCombo_->addItem(QString::fromStdString(entry));
    }
    objectCombo_->setCurrentIndex(0);
}

void COrdalisDlg::hideAdvancedControls() {
    indexCombo_->clear();
    indexCombo_->hide();
    for (QPushButton* button : {addModifyAllButton_, saveButton_, deleteAllButton_}) button->hide();
}

void COrdalisDlg::showAdvancedButtons() {
    for (QPushButton* button : {addModifyAllButton_, saveButton_, deleteAllButton_}) button->show();
}

void COrdalisDlg::onObjectActivated(int index) {
    advancedArea_->verticalScrollBar()->setValue(0);
    indexCombo_->hide();
    if (index == 0) {
        for (QPushButton* button : {addModifyAllButton_, saveButton_, deleteAllButton_}) button->hide();
    }
    indexCombo_->clear();
    indexComboActive_ = false;
    // The page fills the index list and shows the buttons with its rows.
    advancedPage_->ShowObject();
    advancedPage_->setFocus(Qt::OtherFocusReason);
}

void COrdalisDlg::onIndexActivated(int index) {
    (void)index;
    advancedPage_->OnIndexChanged();
}

void COrdalisDlg::onDeleteAll() {
    // The prefix of the lines to remove: "account.2" for the index entry
    // "account 2", else the object's name.
    std::string prefix;
    if (!indexCombo_->isHidden()) {
        const std::string entry = indexCombo_->currentText().toStdString();
        const auto space = entry.find(' ');
        if (space != std::string::npos) prefix = entry.substr(0, space) + '.' + entry.substr(space + 1);
    } else {
        prefix = objectCombo_->currentText().toStdString();
    }
    advancedPage_->ResetRowsForPrefix(prefix);
    // Every line under the prefix goes ("account.2" takes "account.2.label",
    // never "account.20.label"); an empty prefix removes nothing.
    document_.eraseLinesUnder(prefix);
}

}    // namespace ordalis
