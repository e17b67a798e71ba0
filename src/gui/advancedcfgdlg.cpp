/*
 * The Advanced page: for the object chosen in the main window, it lays out the lines of a page
 * model (page_) as a grid of key labels, value controls and Add/Modify/Delete buttons, and keeps
 * them in step with the document's lines. ShowObject clears the page and rebuilds it; buildRows
 * reads each key's line from the document, shows its value and checks it. Choosing an entry in the
 * page's own index lists or in the main window's index list re-chooses in page_, and RefreshRows
 * then re-reads keys and values. Every change to a row's added state goes through setAdded, which
 * re-checks the value. applyFilter hides rows by key text and so decides which rows AddModifyAll
 * writes. rows_ and lists_ run parallel to page_->rows() and page_->lists().
 */
#include "gui/advancedcfgdlg.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/base/language.h"
#include "core/base/textfields.h"
#include "core/document/cfgcheck.h"
#include "core/document/linetext.h"
#include "gui/ordalisdlg.h"
#include "gui/previewmodel.h"

namespace ordalis {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

// Widths shared by every line, so values and buttons stand in columns.
constexpr int kValueWidth = 150;    // the least; the column takes what the window leaves
// One fixed width for every row button and for the shared Add/Modify slot, which keeps the button
// columns aligned.
constexpr int kButtonWidth = 72;

QPushButton* rowButton(const char* caption, const char* objectName) {
    auto* button = new QPushButton(qt(translate(caption)));
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoDefault(false);
    button->setFixedWidth(kButtonWidth);
    return button;
}

}    // namespace

// The widgets of one row; `value` is the text Add writes (the pending value).
struct CAdvancedCfgDlg::Row {
    // Null for items that are neither "cmb" nor "edit"; such a row shows only its label and
    // buttons.
    QWidget* control = nullptr;    // the value list or field; none for an item without one
    QWidget* buttons = nullptr;
    bool shown = true;    // not filtered out
    QLabel* key = nullptr;
    QComboBox* valueList = nullptr;
    QLineEdit* valueEdit = nullptr;
    QStackedLayout* addOrModify = nullptr;
    QPushButton* add = nullptr;
    QPushButton* modify = nullptr;
    QPushButton* remove = nullptr;
    // Parallel to valueList's entries: position i in the list is choices[i].
    std::vector<const CmbAttribute*> choices;
    std::string value;
    // Whether the document has a line for the key; changed only through setAdded.
    bool added = false;
    std::string finding;    // what is wrong with the document's value for this model; empty when nothing
};

// An index list of the page with its label.
struct CAdvancedCfgDlg::ListLine {
    QLabel* label = nullptr;
    QComboBox* list = nullptr;
};

CAdvancedCfgDlg::CAdvancedCfgDlg(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("advancedPage"));
    // Lets the page take focus itself, so its keyPressEvent sees keys such as Escape.
    setFocusPolicy(Qt::StrongFocus);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(8, 6, 8, 6);
    // The stretch stays last, so the findings (position 0) and the rows (position 1) sit at the
    // top.
    layout_->addStretch(1);

    filter_ = new QLineEdit;
    filter_->setObjectName(QStringLiteral("filterLineEdit"));
    filter_->setClearButtonEnabled(true);
    filter_->setPlaceholderText(qt(translate("Filter keys")));
    filter_->hide();
    // The filter runs again on every edit of its text.
    connect(filter_, &QLineEdit::textChanged, this, [this] { applyFilter(); });

    // What is wrong with the values of the rows shown, above them; dark on a
    // light tint, like the marked fields, whatever the palette.
    findings_ = new QLabel;
    findings_->setObjectName(QStringLiteral("findingsLabel"));
    findings_->setWordWrap(true);
    findings_->setTextFormat(Qt::PlainText);
    findings_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: black; padding: 4px; }")
                                 .arg(PreviewModel::errorColor().name()));
    findings_->hide();
    layout_->insertWidget(0, findings_);
}

CAdvancedCfgDlg::~CAdvancedCfgDlg() = default;

void CAdvancedCfgDlg::keyPressEvent(QKeyEvent* event) {
    // Escape does nothing on the page (it would close the main window).
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

COrdalisDlg* CAdvancedCfgDlg::mainWindow() const { return COrdalisDlg::instance(); }

int CAdvancedCfgDlg::rowCount() const { return static_cast<int>(rows_.size()); }

std::string CAdvancedCfgDlg::rowKey(int row) const {
    return page_->rows().at(static_cast<std::size_t>(row)).parts.key();
}

std::string CAdvancedCfgDlg::rowValue(int row) const { return rows_.at(static_cast<std::size_t>(row)).value; }

std::string CAdvancedCfgDlg::rowFinding(int row) const { return rows_.at(static_cast<std::size_t>(row)).finding; }

CAdvancedCfgDlg::RowView CAdvancedCfgDlg::rowView(int row) const {
    const Row& r = rows_.at(static_cast<std::size_t>(row));
    return {r.key, r.valueList, r.valueEdit, r.add, r.modify, r.remove};
}

int CAdvancedCfgDlg::indexListCount() const { return static_cast<int>(lists_.size()); }

QComboBox* CAdvancedCfgDlg::indexList(int list) const { return lists_.at(static_cast<std::size_t>(list)).list; }

QLabel* CAdvancedCfgDlg::indexListLabel(int list) const { return lists_.at(static_cast<std::size_t>(list)).label; }

void CAdvancedCfgDlg::ClearRows() {
    // content_ owns every row widget, so this one delete frees them all; the vectors hold only
    // pointers and are then cleared.
    delete content_;    // every row, list and separator with it
    content_ = nullptr;
    grid_ = nullptr;
    rows_.clear();
    lists_.clear();
    separators_.clear();
    // With page_ empty, RefreshRows, OnIndexChanged, AddModifyAll and applyFilter do nothing until
    // another object is shown.
    page_.reset();
    filter_->hide();
    findings_->hide();
}

void CAdvancedCfgDlg::ShowObject() {
    ClearRows();
    COrdalisDlg* main = mainWindow();
    // Position 0 of the object list, or no selection, leaves the page empty.
    if (!main || main->objectCombo()->currentIndex() <= 0) return;
    ModelResourceSet& resources = main->resourceSet();
    const std::string name = main->objectCombo()->currentText().toStdString();
    const ObjectInfo* object = resources.catalogues().translator->FindObject(name);
    if (!object) return;

    // The main window's index list: shown for an indexed object even when
    // the device has no entry for it, so Delete All then removes nothing.
    QComboBox* indexList = main->indexCombo();
    std::size_t topEntries = 0;
    // The main index list is active only for objects with a range; its entry count goes to the
    // page model.
    main->setIndexComboActive(!object->range.empty());
    if (!object->range.empty()) {
        const std::vector<std::string> entries = resources.indexComboEntries(name);
        indexList->clear();
        for (const std::string& entry : entries) indexList->addItem(qt(entry));
        // With no entries nothing is selected, so OnIndexChanged returns early.
        indexList->setCurrentIndex(entries.empty() ? -1 : 0);
        indexList->show();
        topEntries = entries.size();
    }
    // The device is fixed for the page until the next ShowObject, even if the main window's model
    // changes.
    phoneType_ = main->currentDevice();
    buildRows(*object, topEntries);
    main->showAdvancedButtons();
}

void CAdvancedCfgDlg::buildRows(const ObjectInfo& object, std::size_t topEntryCount) {
    const TranslatorConfig& catalogue = *mainWindow()->resourceSet().catalogues().translator;
    page_.emplace(catalogue, object, phoneType_, static_cast<long long>(topEntryCount));
    // Sized before building so buildListLine and buildRow can fill rows_ and lists_ by index.
    rows_.resize(page_->rows().size());
    lists_.resize(page_->lists().size());

    // Built away from the page and put in at once: one layout pass, not one per row.
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("advancedRows"));
    // Key labels, value controls and buttons each in a column of their own.
    grid_ = new QGridLayout(content_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setVerticalSpacing(4);
    grid_->setColumnStretch(1, 1);
    int gridRow = 0;
    // Each page line takes its own grid row; a separator spans all three columns.
    for (const PageLine& line : page_->lines()) {
        const auto index = static_cast<std::size_t>(line.index);
        switch (line.kind) {
        case PageLine::Kind::Separator: {
            auto* separator = new QFrame;
            separator->setFrameShape(QFrame::HLine);
            separator->setFrameShadow(QFrame::Sunken);
            separators_.push_back(separator);
            grid_->addWidget(separator, gridRow, 0, 1, 3);
            break;
        }
        case PageLine::Kind::IndexList: buildListLine(index, gridRow); break;
        case PageLine::Kind::Row: buildRow(index, gridRow); break;
        }
        ++gridRow;
    }
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        // true at build time: a document line with an empty value replaces the initial value,
        // whereas RefreshRows passes false and keeps the pending value instead.
        readDocument(row, true);
        showValue(row);
    }
    showFindings();
    layout_->insertWidget(1, content_);    // under the findings
    content_->show();                      // a child added to a page on show is not shown by itself
    filter_->show();
    applyFilter();
}

void CAdvancedCfgDlg::placeLine(int gridRow, QLabel* label, QWidget* control, QWidget* trailing) {
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid_->addWidget(label, gridRow, 0);
    // Without a control, column 1 stays empty for this line.
    if (control) {
        control->setMinimumWidth(kValueWidth);
        grid_->addWidget(control, gridRow, 1);
    }
    if (trailing) grid_->addWidget(trailing, gridRow, 2);
}

void CAdvancedCfgDlg::buildListLine(std::size_t list, int gridRow) {
    const PageIndexList& model = page_->lists()[list];
    ListLine& line = lists_[list];
    line.label = new QLabel(qt(page_->listLabel(static_cast<int>(list))));
    line.list = new QComboBox;
    line.list->setObjectName(QStringLiteral("indexListComboBox"));
    for (const std::string& entry : model.entries) line.list->addItem(qt(entry));
    line.list->setCurrentIndex(model.entries.empty() ? -1 : 0);
    // activated fires only for user choices, so setting the index in code does not re-choose in
    // page_.
    connect(line.list, &QComboBox::activated, this, [this, list](int entry) { onListChosen(list, entry); });
    placeLine(gridRow, line.label, line.list, nullptr);
}

void CAdvancedCfgDlg::buildRow(std::size_t index, int gridRow) {
    const PageRow& model = page_->rows()[index];
    const ItemInfo& item = *model.item;
    Row& row = rows_[index];
    row.key = new QLabel(qt(model.parts.key()));
    row.key->setObjectName(QStringLiteral("keyLabel"));

    QWidget* control = nullptr;
    // "cmb" items get a list of the offered choices with their values as item data, "edit" items
    // get a line edit, and any other type gets no control.
    if (item.type == "cmb") {
        row.choices = offeredChoices(*mainWindow()->resourceSet().catalogues().translator, item, phoneType_);
        row.valueList = new QComboBox;
        row.valueList->setObjectName(QStringLiteral("valueComboBox"));
        for (const CmbAttribute* choice : row.choices)
            row.valueList->addItem(qt(translate(choice->show)), choice->value);
        // activated, not currentIndexChanged, so showValue's setCurrentIndex never overwrites
        // row.value.
        connect(row.valueList, &QComboBox::activated, this, [this, index](int entry) { onValueChosen(index, entry); });
        control = row.valueList;
    } else if (item.type == "edit") {
        row.valueEdit = new QLineEdit;
        row.valueEdit->setObjectName(QStringLiteral("valueLineEdit"));
        // 0 (or less) means no practical limit: the field's own maximum.
        if (item.edit.maxlength > 0) row.valueEdit->setMaxLength(item.edit.maxlength);
        // The pending value follows the field only when editing ends; onAdd and onModify also take
        // the text, because a button click may not end editing.
        connect(row.valueEdit, &QLineEdit::editingFinished, this, [this, index] { takeEditText(index); });
        control = row.valueEdit;
    }
    // The pending value starts from the item's initial value and is replaced by the document's
    // value when readDocument finds a line.
    row.value = initialRowValue(item, row.choices);

    // Add and Modify share a place; Delete keeps its place when hidden, so
    // the buttons of every row stand in the same columns.
    auto* buttons = new QWidget;
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(6);
    auto* addOrModify = new QWidget;
    addOrModify->setFixedWidth(kButtonWidth);
    row.addOrModify = new QStackedLayout(addOrModify);
    row.add = rowButton("Add", "addButton");
    row.modify = rowButton("Modify", "modifyButton");
    row.addOrModify->addWidget(row.add);
    row.addOrModify->addWidget(row.modify);
    row.remove = rowButton("Delete", "deleteButton");
    // Delete keeps its space when hidden, so the Add/Modify slot does not shift between rows.
    QSizePolicy keepPlace = row.remove->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    row.remove->setSizePolicy(keepPlace);
    buttonRow->addWidget(addOrModify);
    buttonRow->addWidget(row.remove);
    connect(row.add, &QPushButton::clicked, this, [this, index] { onAdd(index); });
    connect(row.modify, &QPushButton::clicked, this, [this, index] { onModify(index); });
    connect(row.remove, &QPushButton::clicked, this, [this, index] { onDelete(index); });

    row.control = control;
    row.buttons = buttons;
    // At this point the finding is still empty, so the tooltip is just the item's tip.
    showToolTips(index);
    placeLine(gridRow, row.key, control, buttons);
}

void CAdvancedCfgDlg::readDocument(std::size_t index, bool takeEmptyValue) {
    Row& row = rows_[index];
    const LineList& lines = mainWindow()->document().cfgLines();
    // Only the first line with the key is read.
    const auto position = lines.findLine(rowKey(static_cast<int>(index)), Match::Key);
    if (position) {
        const std::string_view value = lineValue(lines[*position]);
        // For a line "key = ", row.value becomes "" at build time but keeps its pending value on a
        // refresh.
        if (takeEmptyValue || !value.empty()) row.value = std::string(value);
    }
    // added follows whether a line exists, even when its empty value was not taken.
    setAdded(index, position.has_value());
}

void CAdvancedCfgDlg::checkRow(std::size_t index) {
    Row& row = rows_[index];
    const std::string key = rowKey(static_cast<int>(index));
    const LineList& lines = mainWindow()->document().cfgLines();
    std::string finding;
    if (const auto position = lines.findLine(key, Match::Key)) {
        // The value the file holds, by the rule a check of the whole file applies.
        finding = checkItemValue(*mainWindow()->resourceSet().catalogues().translator, phoneType_,
                                 *page_->rows()[index].item, key, lineValue(lines[*position]));
    }
    // An unchanged finding needs no tooltip or palette work.
    if (finding == row.finding) return;
    row.finding = std::move(finding);
    showToolTips(index);
    if (!row.control) return;
    if (row.finding.empty()) {
        // A cleared finding restores the default palette.
        row.control->setPalette(QPalette());
        return;
    }
    // Tints the control's background roles with the error colour and sets its text roles to black,
    // to match the findings label.
    QPalette marked = row.control->palette();
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
        marked.setColor(role, PreviewModel::errorColor());
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        marked.setColor(role, Qt::black);
    row.control->setPalette(marked);
}

void CAdvancedCfgDlg::showToolTips(std::size_t index) {
    const Row& row = rows_[index];
    const std::string& tip = page_->rows()[index].item->tip;
    std::string text = row.finding;
    // The finding comes first, then a blank line, then the item's tip; either part alone is shown
    // as it is.
    if (!tip.empty()) text += (text.empty() ? "" : "\n\n") + tip;
    row.key->setToolTip(qt(text));
    if (row.control) row.control->setToolTip(qt(text));
}

void CAdvancedCfgDlg::showFindings() {
    // At most three findings are listed; with five, three lines appear, followed by "... and 2
    // more".
    constexpr std::size_t kShown = 3;
    std::vector<const std::string*> findings;
    for (const Row& row : rows_) {
        // Only rows that pass the filter contribute findings.
        if (row.shown && !row.finding.empty()) findings.push_back(&row.finding);
    }
    findings_->setVisible(!findings.empty());
    if (findings.empty()) return;
    std::string text;
    for (std::size_t i = 0; i < std::min(findings.size(), kShown); ++i) text += (i ? "\n" : "") + *findings[i];
    if (findings.size() > kShown) {
        text += "\n" + fillFields(translate("... and {count} more: the marked fields name them."),
                                  {{"count", std::to_string(findings.size() - kShown)}});
    }
    findings_->setText(qt(text));
}

void CAdvancedCfgDlg::showValue(std::size_t index) {
    Row& row = rows_[index];
    if (row.valueEdit) row.valueEdit->setText(qt(row.value));
    if (row.valueList) {
        // The choice of that value, else the first; "-1" (no choice at the
        // default position) selects nothing.
        int position = choicePosition(row.choices, row.value);
        if (row.value == "-1" && (row.choices.empty() || row.choices[std::size_t(position)]->value != -1))
            position = -1;
        // A list with no choices shows no selection.
        row.valueList->setCurrentIndex(row.choices.empty() ? -1 : position);
    }
}

void CAdvancedCfgDlg::setAdded(std::size_t index, bool added) {
    Row& row = rows_[index];
    // checkRow reads the document, not row.added, so it may run before the flag is set.
    checkRow(index);    // every change of the row's line passes here
    row.added = added;
    row.addOrModify->setCurrentWidget(added ? row.modify : row.add);
    // Delete is offered only while the document has the key's line.
    row.remove->setVisible(added);
    // A key the document already has stands out.
    QFont font = row.key->font();
    font.setBold(added);
    row.key->setFont(font);
}

std::string CAdvancedCfgDlg::controlValue(std::size_t index) const {
    const Row& row = rows_[index];
    // Reads the controls directly rather than row.value, so AddModifyAll writes what each row
    // shows.
    if (row.valueEdit) return row.valueEdit->text().toStdString();
    if (row.valueList) {
        const QVariant chosen = row.valueList->currentData();
        // With nothing selected, a list yields "-1", the same value showValue displays as no
        // choice.
        return std::to_string(chosen.isValid() ? chosen.toInt() : -1);
    }
    // A row without a control keeps its pending value.
    return row.value;
}

void CAdvancedCfgDlg::takeEditText(std::size_t index) {
    if (rows_[index].valueEdit) rows_[index].value = rows_[index].valueEdit->text().toStdString();
}

void CAdvancedCfgDlg::focusRowControl(std::size_t index) {
    const Row& row = rows_[index];
    if (row.valueEdit) {
        row.valueEdit->setFocus(Qt::OtherFocusReason);
    } else if (row.valueList) {
        row.valueList->setFocus(Qt::OtherFocusReason);
    }
}

void CAdvancedCfgDlg::onAdd(std::size_t index) {
    takeEditText(index);    // a click that took no focus from the field still writes what it shows
    const std::string key = rowKey(static_cast<int>(index));
    // Written as "key = value" from the pending value.
    mainWindow()->document().addLine(key + " = " + rows_[index].value);
    setAdded(index, true);
    showFindings();
    // Focus returns to the row's control after the button click.
    focusRowControl(index);
}

void CAdvancedCfgDlg::onModify(std::size_t index) {
    takeEditText(index);
    ConfigDocument& document = mainWindow()->document();
    const std::string key = rowKey(static_cast<int>(index));
    const std::string line = key + " = " + rows_[index].value;
    // Replaces the first line with the key in place.
    if (const auto position = document.cfgLines().findLine(key, Match::Key)) {
        document.replaceLineAt(*position, line);
    } else {
        // The line went elsewhere (the preview, a dialog): the value is still written.
        document.addLine(line);
    }
    setAdded(index, true);
    showFindings();
    focusRowControl(index);
}

void CAdvancedCfgDlg::onDelete(std::size_t index) {
    ConfigDocument& document = mainWindow()->document();
    const std::string key = rowKey(static_cast<int>(index));
    // Only the first line with the key is erased.
    if (const auto position = document.cfgLines().findLine(key, Match::Key)) document.eraseLineAt(*position);
    // A second line of the key (an opened file may bring one) keeps the row added.
    setAdded(index, document.cfgLines().containsKey(key, Match::Key));
    showFindings();
    focusRowControl(index);
}

void CAdvancedCfgDlg::onValueChosen(std::size_t index, int entry) {
    Row& row = rows_[index];
    // Ignores out-of-range entries; the item data is stored as decimal text, so data 2 becomes
    // "2".
    if (entry < 0 || entry >= row.valueList->count()) return;
    row.value = std::to_string(row.valueList->itemData(entry).toInt());
}

void CAdvancedCfgDlg::onListChosen(std::size_t list, int entry) {
    // The chosen entry changes which keys the rows stand for; RefreshRows relabels them and
    // re-reads their values.
    page_->chooseListEntry(static_cast<int>(list), entry);
    RefreshRows();
}

void CAdvancedCfgDlg::OnIndexChanged() {
    COrdalisDlg* main = mainWindow();
    if (!page_ || !main) return;
    const int entry = main->indexCombo()->currentIndex();
    if (entry < 0) return;
    page_->chooseTopIndex(entry + 1);    // the entries are "<name> 1" .. "<name> n"
    RefreshRows();
}

void CAdvancedCfgDlg::RefreshRows() {
    if (!page_) return;
    // List labels may depend on the entries chosen, so they are set again.
    for (std::size_t list = 0; list < lists_.size(); ++list) {
        lists_[list].label->setText(qt(page_->listLabel(static_cast<int>(list))));
    }
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        rows_[row].key->setText(qt(rowKey(static_cast<int>(row))));
        readDocument(row, false);
        showValue(row);
    }
    applyFilter();    // the keys changed; shows the findings of the rows shown
}

void CAdvancedCfgDlg::AddModifyAll() {
    COrdalisDlg* main = mainWindow();
    if (!page_ || !main) return;
    ConfigDocument& document = main->document();
    LineList& lines = document.cfgLines();
    main->setPreviewRedraw(false);
    std::string lastAdded;
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        Row& row = rows_[index];
        // Rows without a value control are never written.
        if (!row.valueEdit && !row.valueList) continue;
        // Only rows that pass the filter are written.
        if (!row.shown) continue;    // filtered out
        const std::string key = rowKey(static_cast<int>(index));
        const std::string line = key + " = " + controlValue(index);
        if (const auto position = lines.findLine(key, Match::Key)) {
            document.replaceLineAt(*position, line, false);
        } else {
            // Appended, not sorted: the next single add sorts the document.
            lines.append(line);
            // The line is appended directly, so the unsaved flag is set here.
            document.setSaved(false);
            // The last appended line is passed to showLines; it stays empty when every row was
            // replaced.
            lastAdded = line;
        }
        // Every written row is re-checked and marked as added.
        setAdded(index, true);
    }
    document.showLines(lastAdded);
    main->setPreviewRedraw(true);
    showFindings();
}

void CAdvancedCfgDlg::ResetRowsForPrefix(const std::string& prefix) {
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        // Rows whose key matches the prefix are marked as not added without reading the document.
        if (lineMatches(rowKey(static_cast<int>(row)), prefix, Match::Prefix)) setAdded(row, false);
    }
    showFindings();
}

void CAdvancedCfgDlg::applyFilter() {
    if (!page_) return;
    const QString text = filter_->text().trimmed();
    const bool all = text.isEmpty();
    // While filtering, a list starts hidden and is shown once any row that passes the filter uses
    // it; with no filter, every list shows.
    std::vector<bool> listShown(lists_.size(), all);
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        Row& row = rows_[index];
        // A case-insensitive substring match against the label, which holds the current key.
        const bool shown = all || row.key->text().contains(text, Qt::CaseInsensitive);
        row.shown = shown;
        for (QWidget* widget : {static_cast<QWidget*>(row.key), row.control, row.buttons}) {
            if (widget) widget->setVisible(shown);
        }
        if (!shown) continue;
        const PageRow& model = page_->rows()[index];
        for (int list : {model.subObjectList, model.itemList}) {
            if (list >= 0) listShown[static_cast<std::size_t>(list)] = true;
        }
    }
    for (std::size_t list = 0; list < lists_.size(); ++list) {
        lists_[list].label->setVisible(listShown[list]);
        lists_[list].list->setVisible(listShown[list]);
    }
    // Separators appear only when no filter is applied.
    for (QFrame* separator : separators_) separator->setVisible(all);
    showFindings();
}

}    // namespace ordalis
