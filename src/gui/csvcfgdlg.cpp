/*
 * Provides the CSV table page: a CsvGridModel shown in a CsvTableView, with Generate, Load, Save
 * and New buttons below it. The grid's columns come from the column configuration for the main
 * window's current device. The model's last row is the entry row, and a "+" column follows the
 * data columns. Generate turns the grid into records, asks for a folder when a row can produce a
 * file, and feeds the rows to CsvTableGeneration while a bar moves. It then shows a summary box
 * and, when there is one, a row report whose activation selects the grid row. The services come
 * from the main window instance, and each handler stops when it is absent.
 */
#include "gui/csvcfgdlg.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "core/base/language.h"
#include "core/batch/csvtable.h"
#include "core/batch/macaddress.h"
#include "core/catalogue/csvcolumnconfig.h"
#include "core/catalogue/phonedatacatalog.h"
#include "core/document/utf8path.h"
#include "gui/csvgridmodel.h"
#include "gui/csvtableview.h"
#include "gui/ordalisdlg.h"
#include "gui/rowreportdlg.h"
#include "gui/tabtext.h"

namespace ordalis {

namespace {

// Pixel sizes of the header, each row, the row-number column, every data column and the "+"
// column.
constexpr int kHeaderHeight = 35;
constexpr int kRowHeight = 25;
constexpr int kRowHeaderWidth = 30;
constexpr int kCellWidth = 115;
constexpr int kPlusWidth = 100;

// Shared by the open and save dialogs.
const QString kCsvFilter = QStringLiteral("Csv Files(*.csv) (*.csv);;All Files(*.*) (*)");

QString qt(const std::string& text) { return QString::fromStdString(text); }

// The grid as the table format reads it: row 0 the header, the MAC in column 2.
class GridRows final : public CsvGridView {
public:
    // Holds a reference, so the model must outlive this view.
    explicit GridRows(const CsvGridModel& model) : model_(model) {}
    // One more than the data rows, because row 0 stands for the header.
    std::size_t rowCount() const override { return static_cast<std::size_t>(model_.dataRows()) + 1; }
    std::string cellText(std::size_t row, std::size_t column) const override {
        // Row 0 and the columns before the MAC column read as empty. Column kCsvMacColumn maps to
        // model column 0, so table (3, kCsvMacColumn + 2) reads model cell (2, 2).
        if (row == 0 || column < kCsvMacColumn) return {};
        return model_.cell(static_cast<int>(row) - 1, static_cast<int>(column - kCsvMacColumn)).toStdString();
    }

private:
    const CsvGridModel& model_;
};

// The column of the last title equal to `title` (1 = first model column), or -1.
int lastColumnTitled(const std::vector<std::string>& titles, const char* title) {
    // Searches from the end, so with duplicate titles the last one is found. The 1-based result
    // matches the model column, because model column 0 is the MAC.
    for (std::size_t i = titles.size(); i > 0; --i) {
        if (titles[i - 1] == title) return static_cast<int>(i);
    }
    return -1;
}

}    // namespace

CCsvCfgDlg::CCsvCfgDlg(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("csvPage"));

    // The model is owned by this page. The view gets its parent when the layout below is
    // installed.
    model_ = new CsvGridModel(this);
    view_ = new CsvTableView;
    view_->setModel(model_);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    view_->horizontalHeader()->setFixedHeight(kHeaderHeight);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    view_->verticalHeader()->setMinimumWidth(kRowHeaderWidth);
    view_->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Must follow every change of columns; SetupGrid calls it again after setColumns.
    applyColumnWidths();

    generateButton_ = new QPushButton(qt(translate("Generate")));
    generateButton_->setObjectName(QStringLiteral("generateButton"));
    loadButton_ = new QPushButton(qt(translate("Load CSV File")));
    loadButton_->setObjectName(QStringLiteral("loadCsvButton"));
    saveButton_ = new QPushButton(qt(translate("Save CSV File")));
    saveButton_->setObjectName(QStringLiteral("saveCsvButton"));
    newButton_ = new QPushButton(qt(translate("New CSV File")));
    newButton_->setObjectName(QStringLiteral("newCsvButton"));
    for (QPushButton* button : {generateButton_, loadButton_, saveButton_, newButton_}) button->setAutoDefault(false);
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("csvProgressBar"));
    // Shows rows done over rows in total, for example "120 / 500".
    progress_->setFormat(QStringLiteral("%v / %m"));
    progress_->hide();
    // Generate and Save wait for the first edit of a fresh table, or a load.
    enableFileButtons(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(generateButton_);
    buttons->addWidget(progress_, 1);
    buttons->addStretch();
    buttons->addWidget(loadButton_);
    buttons->addWidget(saveButton_);
    buttons->addWidget(newButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);

    connect(generateButton_, &QPushButton::clicked, this, &CCsvCfgDlg::Generate);
    connect(loadButton_, &QPushButton::clicked, this, &CCsvCfgDlg::LoadCsvFile);
    connect(saveButton_, &QPushButton::clicked, this, &CCsvCfgDlg::SaveCsvFile);
    connect(newButton_, &QPushButton::clicked, this, &CCsvCfgDlg::NewCsvFile);
    connect(view_, &CsvTableView::editStarted, this, &CCsvCfgDlg::onEditStarted);
    connect(view_, &CsvTableView::cellEdited, this, &CCsvCfgDlg::onCellEdited);
    connect(view_, &QTableView::clicked, this, &CCsvCfgDlg::onCellClicked);
    connect(view_, &CsvTableView::deletePressed, this, &CCsvCfgDlg::deleteSelection);
    connect(view_, &CsvTableView::copyPressed, this, &CCsvCfgDlg::copySelection);
    connect(view_, &CsvTableView::pastePressed, this, &CCsvCfgDlg::pasteClipboard);
}

// Null when no main window exists; every caller then does nothing.
MessageBoxService* CCsvCfgDlg::messages() const {
    COrdalisDlg* window = COrdalisDlg::instance();
    return window ? &window->messageBoxService() : nullptr;
}

FileDialogService* CCsvCfgDlg::fileDialogs() const {
    COrdalisDlg* window = COrdalisDlg::instance();
    return window ? &window->fileDialogs() : nullptr;
}

void CCsvCfgDlg::applyColumnWidths() {
    // Every data column gets the same width, and the "+" column a narrower one.
    for (int column = 0; column < model_->plusColumn(); ++column) view_->setColumnWidth(column, kCellWidth);
    view_->setColumnWidth(model_->plusColumn(), kPlusWidth);
}

void CCsvCfgDlg::enableFileButtons(bool enable) {
    generateButton_->setEnabled(enable);
    saveButton_->setEnabled(enable);
}

void CCsvCfgDlg::SetupGrid() {
    COrdalisDlg* window = COrdalisDlg::instance();
    std::vector<std::string> titles;
    // Without a main window, an empty device name is passed.
    CsvColumnConfig::Instance().CollectColumns(window ? window->currentDevice() : std::string(), titles);
    if (titles == model_->titles()) return;    // the same columns: the rows stay
    model_->setColumns(std::move(titles));
    applyColumnWidths();
}

void CCsvCfgDlg::NewCsvFile() {
    model_->replaceRows({});
    // Generate and Save are off again until the next edit, paste or load.
    if (saveButton_->isEnabled()) enableFileButtons(false);
}

// Counts the header row as the table format does.
std::size_t CCsvCfgDlg::rowCount() const { return static_cast<std::size_t>(model_->dataRows()) + 1; }

bool CCsvCfgDlg::SaveCsvFile() {
    MessageBoxService* ui = messages();
    FileDialogService* dialogs = fileDialogs();
    if (!ui || !dialogs) return false;
    // A grid whose only row has a MAC cell that is not exactly 12 characters counts as holding no
    // data.
    if (model_->dataRows() == 1 && model_->cell(0, 0).size() != 12) {
        ui->showMessage(translate("Please Enter Csv Data"), Icon::Warning);
        return false;
    }
    const auto chosen = dialogs->saveFile(qt(translate("Csv File Save")), kCsvFilter, QStringLiteral("csv"));
    if (!chosen) return false;
    QString path = *chosen;
    // ".csv" is added only when the name has no dot at all, so "conf.v2" is kept as typed.
    if (!QFileInfo(path).fileName().contains(u'.')) path += QStringLiteral(".csv");

    // Read through GridRows, so the header row and the MAC column offset follow the table format.
    const std::vector<CsvRecord> records = gatherRows(GridRows(*model_), model_->titles());
    if (!writeCsvTable(pathFromUtf8(path.toStdString()), records)) {
        // Nothing was written; an existing file is as it was.
        ui->showMessage(translate("Save failed!"), Icon::Warning);
        return false;
    }
    const QFileInfo saved(path);
    ui->showMessage(translate("The csv file ") + saved.fileName().toStdString() + translate(" has been saved at ") +
                        saved.absoluteFilePath().toStdString() + " ",
                    Icon::Information);
    return true;
}

bool CCsvCfgDlg::LoadCsvFile() {
    FileDialogService* dialogs = fileDialogs();
    if (!dialogs) return false;
    const auto chosen = dialogs->openFile(qt(translate("Load CSV File")), kCsvFilter);
    return chosen && loadCsvPath(*chosen);
}

bool CCsvCfgDlg::loadCsvPath(const QString& path) {
    MessageBoxService* ui = messages();
    if (!ui) return false;
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the start of the extension is compared, and case is ignored: ".CSV" and ".csvx" pass,
    // while a name without a dot fails.
    if (dot < 0 || !name.mid(dot).startsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
        ui->showMessage(translate("Invalid File!"), Icon::Warning);
        return false;
    }
    // The file is read against the grid's current titles.
    auto table = readCsvTable(pathFromUtf8(path.toStdString()), model_->titles());
    if (!table) {
        ui->showMessage(translate("Load File error!"), Icon::Warning);
        return false;
    }
    model_->replaceRows(table->rows);
    enableFileButtons(true);
    return true;
}

std::vector<CsvRecord> CCsvCfgDlg::gridRecords() const {
    std::vector<CsvRecord> records;
    // Unlike GridRows, each record starts at the MAC (index 0) and has one field per data column;
    // the entry row is included.
    records.reserve(static_cast<std::size_t>(model_->dataRows()));
    for (int row = 0; row < model_->dataRows(); ++row) {
        CsvRecord record;
        record.reserve(static_cast<std::size_t>(model_->plusColumn()));
        for (int column = 0; column < model_->plusColumn(); ++column) {
            record.push_back(model_->cell(row, column).toStdString());
        }
        records.push_back(std::move(record));
    }
    return records;
}

CsvGenerationSummary CCsvCfgDlg::runGeneration(const std::vector<CsvRecord>& records, const std::string& folder) {
    COrdalisDlg* window = COrdalisDlg::instance();
    if (!window) return {};
    const std::string device = window->currentDevice();
    CsvTableGeneration generation(window->document(), CsvColumnConfig::Instance(), device,
                                  PhoneDataCatalog::Instance().accountNum(device), model_->titles(),
                                  pathFromUtf8(folder));
    // The grid and the buttons rest while the bar moves; user input waits until the run ends.
    view_->setEnabled(false);
    for (QPushButton* button : {generateButton_, loadButton_, saveButton_, newButton_}) button->setEnabled(false);
    progress_->setRange(0, static_cast<int>(records.size()));
    progress_->setValue(0);
    progress_->show();
    QElapsedTimer sinceRepaint;
    sinceRepaint.start();
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Rows are numbered from 1, the same numbering that selectGridRow accepts.
        generation.addRow(i + 1, records[i]);
        // The bar repaints at most every 40 ms, so a long table does not spend its time drawing.
        // The value set after the loop covers the final rows.
        if (sinceRepaint.elapsed() >= 40) {
            progress_->setValue(static_cast<int>(i + 1));
            // Repaints and timers run, while clicks and keys wait until the run ends.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            sinceRepaint.restart();
        }
    }
    progress_->setValue(static_cast<int>(records.size()));
    progress_->hide();
    view_->setEnabled(true);
    loadButton_->setEnabled(true);
    newButton_->setEnabled(true);
    // Generate and Save come back enabled even if they were off before the run.
    enableFileButtons(true);
    return generation.summary();
}

void CCsvCfgDlg::Generate() {
    MessageBoxService* ui = messages();
    FileDialogService* dialogs = fileDialogs();
    if (!ui || !dialogs) return;
    const std::vector<CsvRecord> records = gridRecords();
    // A folder is asked for only when at least one record can produce a file; a cancelled folder
    // dialog ends Generate with nothing done.
    if (std::any_of(records.begin(), records.end(), hasGeneratorMac)) {
        const auto folder = dialogs->chooseFolder(qt(translate("Select destination path")));
        if (!folder) return;
        lastSummary_ = runGeneration(records, folder->toStdString());
    } else {
        // No row to generate: rows that hold values without a MAC are still told, an empty table does nothing.
        lastSummary_ = runGeneration(records, {});
        if (lastSummary_.failures.empty()) return;
    }
    if (!csvRowReport(lastSummary_).empty()) {
        // The report window is created once, as a separate top-level window owned by this page,
        // and reused on later runs.
        if (!report_) {
            report_ = new CRowReportDlg(this);
            report_->setWindowFlag(Qt::Window);
            connect(report_, &CRowReportDlg::rowActivated, this, &CCsvCfgDlg::selectGridRow);
        }
        report_->showSummary(lastSummary_);
    } else if (report_) {
        report_->hide();
    }
    ui->showMessage(csvGenerationMessage(lastSummary_),
                    csvGenerationSucceeded(lastSummary_) ? Icon::Information : Icon::Warning);
}

void CCsvCfgDlg::onEditStarted() {
    // The first edit of a fresh table enables Generate and Save.
    if (!saveButton_->isEnabled()) enableFileButtons(true);
}

void CCsvCfgDlg::onCellEdited(const QPersistentModelIndex& index) {
    // Only edits in the MAC column (model column 0) are checked.
    if (!index.isValid() || index.column() != 0) return;
    const std::string mac = model_->cell(index.row(), 0).toStdString();
    // An emptied MAC cell is no typing mistake: it just leaves the row out.
    if (!mac.empty() && !isMac(mac)) {
        if (MessageBoxService* ui = messages()) {
            ui->showMessage(
                translate("This MAC is invalid，please input 12 characters that must be in 0~9  ,a~f or A~F"),
                Icon::Warning);
        }
        return;
    }
    // A MAC typed into the entry row makes it a row of its own.
    if (!mac.empty() && index.row() == model_->dataRows() - 1) model_->insertEmptyRow(model_->dataRows());
}

void CCsvCfgDlg::onCellClicked(const QModelIndex& index) {
    // Only clicks in the "+" column add a row.
    if (!index.isValid() || index.column() != model_->plusColumn()) return;
    // The next account of the same device: the MAC and the SIP servers come along.
    const int source = index.row();
    const int added = model_->insertEmptyRow(source + 1);
    // Column 0 is the MAC. A title found at index 4 of titles adds model column 5.
    std::vector<int> copied{0};
    for (const char* title : {"sip_server.1.address", "sip_server.2.address"}) {
        const int column = lastColumnTitled(model_->titles(), title);
        if (column > 0) copied.push_back(column);
    }
    // The copied values go through setData, like edits typed into the grid.
    for (int column : copied) model_->setData(model_->index(added, column), model_->cell(source, column));
}

void CCsvCfgDlg::deleteSelection() {
    const QItemSelection selection = view_->selectionModel()->selection();
    if (selection.isEmpty()) return;
    // A range from the MAC to the "+" column takes its rows; any other range empties its cells.
    std::set<int> rows;
    for (const QItemSelectionRange& range : selection) {
        // A range that spans from the MAC through the "+" column counts as whole rows.
        if (range.left() == 0 && range.right() >= model_->plusColumn()) {
            for (int row = range.top(); row <= range.bottom(); ++row) rows.insert(row);
        } else {
            model_->clearCells(range.top(), range.left(), range.bottom(), range.right());
        }
    }
    // Rows are removed from the bottom up so earlier removals do not shift rows still to go. For
    // example, {2, 3, 4, 7} removes 7..7 and then 2..4.
    for (auto row = rows.rbegin(); row != rows.rend();) {
        // Each run of neighbouring rows in one removal, from the bottom up.
        const int last = *row;
        int first = last;
        while (++row != rows.rend() && *row == first - 1) first = *row;
        model_->removeRowRange(first, last);
    }
    // Called because a removal may have taken the entry row.
    model_->ensureEntryRow();
    view_->viewport()->update();
}

void CCsvCfgDlg::copySelection() const {
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    // The bounds start inverted, and "+" column cells are skipped; if bottom stays below 0,
    // nothing copyable was selected.
    int top = model_->dataRows(), left = model_->plusColumn(), bottom = -1, right = -1;
    for (const QModelIndex& index : selected) {
        if (index.column() >= model_->plusColumn()) continue;
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    if (bottom < 0) return;
    // The block is the bounding box of the selection. For example, selecting (1,0) and (3,2) gives
    // a 3×3 block with only those two cells filled and the rest empty.
    QList<QStringList> block(bottom - top + 1, QStringList(right - left + 1));
    for (const QModelIndex& index : selected) {
        if (index.column() >= model_->plusColumn()) continue;
        block[index.row() - top][index.column() - left] = model_->cell(index.row(), index.column());
    }
    QApplication::clipboard()->setText(formatTabText(block));
}

void CCsvCfgDlg::pasteClipboard() {
    const QList<QStringList> block = parseTabText(QApplication::clipboard()->text());
    if (block.isEmpty()) return;
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    // The block goes to the top left corner of the selection, else to the focus cell.
    int row = selected.isEmpty() ? view_->currentIndex().row() : model_->dataRows();
    int column = selected.isEmpty() ? view_->currentIndex().column() : model_->plusColumn();
    for (const QModelIndex& index : selected) {
        row = std::min(row, index.row());
        column = std::min(column, index.column());
    }
    // Nothing is pasted onto the "+" column or without a target cell.
    if (row < 0 || column < 0 || column >= model_->plusColumn()) return;
    if (block.size() == 1 && block.front().size() == 1 && selected.size() > 1) {
        // One copied cell fills every selected cell.
        for (const QModelIndex& index : selected) {
            if (index.column() < model_->plusColumn()) model_->setData(index, block.front().front());
        }
    } else {
        model_->pasteBlock(row, column, block);
    }
    model_->ensureEntryRow();
    // A paste counts as an edit for Generate and Save.
    if (!saveButton_->isEnabled()) enableFileButtons(true);
}

void CCsvCfgDlg::selectGridRow(int row) {
    // Takes the 1-based row numbers used for generation; numbers outside 1..dataRows are ignored.
    if (row < 1 || row > model_->dataRows()) return;
    view_->selectRow(row - 1);
    view_->scrollTo(model_->index(row - 1, 0));
    view_->setFocus(Qt::OtherFocusReason);
}

void CCsvCfgDlg::keyPressEvent(QKeyEvent* event) {
    // Enter and Esc do nothing on this page (Esc would otherwise close the main window).
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // Accepted so the key does not propagate to the parent.
    case Qt::Key_Escape: event->accept(); return;
    default: QWidget::keyPressEvent(event);
    }
}

}    // namespace ordalis
