// The main window's own controls of the Advanced tab: the object list, the
// index list and the Add/Modify All, Delete All and Save buttons.
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "core/base/language.h"
#include "core/catalogue/indexrange.h"
#include "core/catalogue/translatorconfig.h"
#include "core/document/linetext.h"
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

void COrdalisDlg::onObjectActivated(int index) {
    advancedArea_->verticalScrollBar()->setValue(0);
    indexCombo_->hide();
    if (index == 0) {
        for (QPushButton* button : {addModifyAllButton_, saveButton_, deleteAllButton_}) button->hide();
    }
    indexCombo_->clear();
    indexComboActive_ = false;
    if (index > 0) {
        // TODO(advanced page): the page's ShowObject fills the index list and
        // shows the buttons with its rows; until the page exists the main
        // window does both itself.
        fillIndexCombo(objectCombo_->currentText().toStdString());
        for (QPushButton* button : {addModifyAllButton_, saveButton_, deleteAllButton_}) button->show();
        advancedPage_->ShowObject();
    }
    advancedPage_->setFocus(Qt::OtherFocusReason);
}

void COrdalisDlg::fillIndexCombo(const std::string& objectName) {
    const ObjectInfo* object = resourceSet_.catalogues().translator->FindObject(objectName);
    if (!object || object->range.empty()) return;
    // As many entries as the device has keys of that kind; for other objects
    // the object's own range decides.
    int count = resourceSet_.catalogues().phoneData->keyCountByKind(objectName, currentDevice());
    if (count < 0) {
        const auto range = SplitRange(object->range);
        count = range ? range->last - range->first + 1 : -1;
    }
    for (int number = 1; number <= count; ++number) {
        indexCombo_->addItem(QStringLiteral("%1 %2").arg(QString::fromStdString(objectName)).arg(number));
    }
    indexCombo_->setCurrentIndex(0);
    indexCombo_->show();
    indexComboActive_ = true;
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
    LineList& lines = document_.cfgLines();
    bool removed = false;
    while (const auto position = lines.findLine(prefix, Match::Prefix)) {
        document_.eraseLineAt(*position, false);
        removed = true;
    }
    if (removed) document_.showLines({});
}

}    // namespace ordalis
