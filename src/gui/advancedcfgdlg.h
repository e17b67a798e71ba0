#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogue/parameterpage.h"

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace ordalis {

class COrdalisDlg;

// The Advanced Configuration page: the rows of the catalogue object chosen in
// the main window's object list, one per parameter, each with its full key,
// a value control and the buttons Add, Modify and Delete that change the
// document's line of that key. Index lists on the page (and the main
// window's index list) switch the rows between the instances of an indexed
// object, sub-object or item.
//
// The page's structure comes from ParameterPage; the widgets are built once
// per object and only updated when an index changes.
class CAdvancedCfgDlg final : public QWidget {
    Q_OBJECT

public:
    explicit CAdvancedCfgDlg(QWidget* parent = nullptr);
    ~CAdvancedCfgDlg() override;

    // The object list changed: shows the chosen object (nothing for "Option"
    // or an unknown name), fills the main window's index list and shows its buttons.
    void ShowObject();
    // The main window's index list changed.
    void OnIndexChanged();
    // Writes the value of every row (that the filter shows) into the
    // document: a key's line is replaced, a new key appended.
    void AddModifyAll();
    // Rows under `prefix` (whole key segments) go back to the not-added state.
    void ResetRowsForPrefix(const std::string& prefix);
    // Removes every row.
    void ClearRows();

    // The filter box, placed by the main window above the page: it narrows
    // the rows to the keys containing its text (case-insensitive).
    QLineEdit* filterBox() const { return filter_; }
    // What is wrong with the document's values of the rows shown (hidden when nothing).
    QLabel* findingsLabel() const { return findings_; }
    // The finding of a row's value; empty when it is fine or not in the document.
    std::string rowFinding(int row) const;

    // The rows of the object shown, in page order: their keys, pending
    // values (what Add writes) and widgets.
    struct RowView {
        QLabel* key = nullptr;
        QComboBox* valueList = nullptr;    // a list item's
        QLineEdit* valueEdit = nullptr;    // a text item's
        QPushButton* add = nullptr;
        QPushButton* modify = nullptr;
        QPushButton* remove = nullptr;
    };
    int rowCount() const;
    std::string rowKey(int row) const;
    std::string rowValue(int row) const;
    RowView rowView(int row) const;
    // The page's own index lists (sub-object, indexed item, block) in page order, with their labels.
    int indexListCount() const;
    QComboBox* indexList(int list) const;
    QLabel* indexListLabel(int list) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Row;
    struct ListLine;

    COrdalisDlg* mainWindow() const;
    void buildRows(const ObjectInfo& object, std::size_t topEntryCount);
    void buildRow(std::size_t row, int gridRow);
    void buildListLine(std::size_t list, int gridRow);
    void placeLine(int gridRow, QLabel* label, QWidget* control, QWidget* trailing);

    void onAdd(std::size_t row);
    void onModify(std::size_t row);
    void onDelete(std::size_t row);
    void onValueChosen(std::size_t row, int entry);
    void onListChosen(std::size_t list, int entry);
    void takeEditText(std::size_t row);
    void focusRowControl(std::size_t row);

    // Rebuilds every key, reads the document for it and shows the row's value.
    void RefreshRows();
    // Reads the row's key in the document: added or not, and the value found.
    void readDocument(std::size_t row, bool takeEmptyValue);
    void showValue(std::size_t row);
    // Sets the row's state; the row's line may have changed, so it is checked again.
    void setAdded(std::size_t row, bool added);
    // Checks the value the document holds for the row's key and marks the row.
    void checkRow(std::size_t row);
    void showToolTips(std::size_t row);
    // Lists what is wrong with the values of the rows shown above them.
    void showFindings();
    std::string controlValue(std::size_t row) const;
    void applyFilter();

    QLineEdit* filter_ = nullptr;
    QLabel* findings_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    QWidget* content_ = nullptr;    // the rows of the object shown; rebuilt per object
    QGridLayout* grid_ = nullptr;
    std::optional<ParameterPage> page_;
    std::string phoneType_;
    std::vector<Row> rows_;
    std::vector<ListLine> lists_;
    std::vector<QFrame*> separators_;
};

}    // namespace ordalis
