// The CSV Configuration page in the running main window: the grid and its
// entry row, the MAC check, "+" rows, Delete, New / Save / Load, SetupGrid on
// a model switch, paste and copy, Generate against ordalis-cli, and the
// unsaved-work question that counts the page's rows.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "core/base/language.h"
#include "gui/csvcfgdlg.h"
#include "gui/csvgridmodel.h"
#include "gui/csvtableview.h"
#include "gui/ordalisdlg.h"
#include "gui/rowreportdlg.h"
#include "support/guitestfolder.h"
#include "support/windowprobes.h"

using namespace ordalis;
using namespace ordalis::guitest;

namespace {

// Fir-10 and Fir-20 get the columns account, label, sip_server.1.address,
// sip_server.2.address, vlan.id; Oak-30 has no second SIP server.
const char* const kCsvColumns = R"(<?xml version="1.0" encoding="UTF-8"?>
<CSVconfig version="1" dev="all">
	<series name="Oaks">Oak-30</series>
	<object name="account" range="1-2">
		<item name="label"/>
		<item name="sip_server.1.address"/>
		<item name="sip_server.2.address" no_sup_devs="Oaks"/>
	</object>
	<object name="network"><item name="vlan.id"/></object>
</CSVconfig>
)";

const QStringList kFirHeader = {"MAC",     "account",    "label", "sip_server.1.address", "sip_server.2.address",
                                "vlan.id", "Add Account"};
constexpr int kPlus = 6;    // the "+" column of the Fir models

const QString kInvalidMac =
    QStringLiteral("This MAC is invalid，please input 12 characters that must be in 0~9  ,a~f or A~F");

struct Page {
    explicit Page(Language language = Language::English) {
        folder.writeFile("resource/Autop/Config/CSVcfg.xml", kCsvColumns);
        window = startMainWindow(language);
        window->resize(COrdalisDlg::preferredSize());
        window->show();
        page = window->findChild<CCsvCfgDlg*>(QStringLiteral("csvPage"));
        window->findChild<QTabWidget*>(QStringLiteral("pageTabWidget"))->setCurrentWidget(page);
        model = page->gridModel();
        view = page->tableView();
    }
    QPushButton* button(const char* name) const { return page->findChild<QPushButton*>(QString::fromLatin1(name)); }
    QStringList shown() const { return window->messageBoxService().shownTexts(); }
    QStringList header() const {
        QStringList texts;
        for (int c = 0; c < model->columnCount(); ++c) texts << model->headerData(c, Qt::Horizontal).toString();
        return texts;
    }
    QStringList row(int r) const {
        QStringList cells;
        for (int c = 0; c < model->plusColumn(); ++c) cells << model->cell(r, c);
        return cells;
    }
    void fill(int r, const QStringList& cells) const {
        while (model->dataRows() <= r) model->insertEmptyRow(model->dataRows());
        for (int c = 0; c < cells.size(); ++c) model->setData(model->index(r, c), cells[c]);
    }
    // Types into a cell through its in-place editor and ends the edit with Enter.
    void type(int r, int c, const QString& text) const {
        const QModelIndex index = model->index(r, c);
        view->setCurrentIndex(index);
        view->edit(index);
        auto* editor = view->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor commits, then the page checks the cell: each a posted call of its own.
        for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void select(int top, int left, int bottom, int right) const {
        view->selectionModel()->select(QItemSelection(model->index(top, left), model->index(bottom, right)),
                                       QItemSelectionModel::ClearAndSelect);
        view->selectionModel()->setCurrentIndex(model->index(top, left), QItemSelectionModel::NoUpdate);
    }
    void switchModel(int index) const { chooseModel(*window, index); }

    TestProgramFolder folder;
    std::unique_ptr<COrdalisDlg> window;
    CCsvCfgDlg* page = nullptr;
    CsvGridModel* model = nullptr;
    CsvTableView* view = nullptr;
};

QString cliPath() { return QStringLiteral(ORDALIS_BINARY_DIR "/bin/ordalis-cli"); }

QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

}    // namespace

class CsvCfgDlgTest : public QObject {
    Q_OBJECT

private slots:
    void gridFollowsTheModelColumns();
    void chinesePage();
    void macEntry_data();
    void macEntry();
    void plusAddsTheNextAccountOfTheDevice();
    void deleteTakesWholeRowsOrEmptiesCells();
    void saveAndLoadRoundTrip();
    void loadRefusals_data();
    void loadRefusals();
    void setupGridOnModelSwitch();
    void pasteFillsAndGrowsTheGrid();
    void copyGivesTabText();
    void generateWritesWhatTheCliWritesAndReportsEveryRow();
    void generateWithoutAnyMac();
    void unsavedWorkQuestionCountsTheGridRows();
    void enterAndEscDoNothing();
};

void CsvCfgDlgTest::gridFollowsTheModelColumns() {
    Page p;
    QCOMPARE(p.header(), kFirHeader);
    QCOMPARE(p.model->dataRows(), 1);
    QCOMPARE(p.page->rowCount(), std::size_t{2});
    QCOMPARE(p.model->data(p.model->index(0, kPlus)).toString(), QStringLiteral("+"));
    QVERIFY(!(p.model->flags(p.model->index(0, kPlus)) & Qt::ItemIsEditable));
    QVERIFY(p.model->flags(p.model->index(0, 0)) & Qt::ItemIsEditable);
    QCOMPARE(p.view->columnWidth(0), 115);
    QCOMPARE(p.view->columnWidth(5), 115);
    QCOMPARE(p.view->columnWidth(kPlus), 100);
    QCOMPARE(p.view->horizontalHeader()->height(), 35);
    QCOMPARE(p.view->verticalHeader()->sectionSize(0), 25);
    // Generate and Save wait for the first edit.
    QVERIFY(!p.button("generateButton")->isEnabled());
    QVERIFY(!p.button("saveCsvButton")->isEnabled());
    QVERIFY(p.button("loadCsvButton")->isEnabled());
    QVERIFY(p.button("newCsvButton")->isEnabled());
    QCOMPARE(p.button("generateButton")->text(), QStringLiteral("Generate"));
    p.type(0, 2, QStringLiteral("Desk"));
    QVERIFY(p.button("generateButton")->isEnabled());
    QVERIFY(p.button("saveCsvButton")->isEnabled());
    // New empties the grid and waits for an edit again.
    p.button("newCsvButton")->click();
    QCOMPARE(p.row(0), QStringList(6));
    QCOMPARE(p.model->dataRows(), 1);
    QVERIFY(!p.button("saveCsvButton")->isEnabled());
}

void CsvCfgDlgTest::chinesePage() {
    Page p(Language::Chinese);
    QCOMPARE(p.button("generateButton")->text(), QStringLiteral("生成"));
    QCOMPARE(p.button("loadCsvButton")->text(), QStringLiteral("加载CSV文件"));
    QCOMPARE(p.button("saveCsvButton")->text(), QStringLiteral("保存CSV文件"));
    QCOMPARE(p.button("newCsvButton")->text(), QStringLiteral("新建CSV文件"));
    QCOMPARE(p.header().last(), QStringLiteral("添加账号"));
    p.type(0, 0, QStringLiteral("00aa00bbcc0"));
    QCOMPARE(p.shown(), QStringList{QString::fromStdString(translate(kInvalidMac.toStdString()))});
    QVERIFY(p.shown().first().startsWith(QStringLiteral("无效MAC地址")));
}

void CsvCfgDlgTest::macEntry_data() {
    QTest::addColumn<QString>("mac");
    QTest::addColumn<bool>("valid");
    QTest::newRow("lower case") << "00aa00bbccdd" << true;
    QTest::newRow("upper case") << "00AA00BBCCDD" << true;
    QTest::newRow("mixed case") << "00aA00BbcCdD" << true;
    QTest::newRow("11 characters") << "00aa00bbccd" << false;
    QTest::newRow("13 characters") << "00aa00bbccdde" << false;
    QTest::newRow("letter g") << "00aa00bbccdg" << false;
    QTest::newRow("separators") << "00:aa:00:bb" << false;
}

void CsvCfgDlgTest::macEntry() {
    QFETCH(QString, mac);
    QFETCH(bool, valid);
    Page p;
    p.type(0, 0, mac);
    QCOMPARE(p.model->cell(0, 0), mac);    // the text stays either way
    QCOMPARE(p.shown(), valid ? QStringList() : QStringList{kInvalidMac});
    // A MAC typed into the entry row makes a new entry row.
    QCOMPARE(p.model->dataRows(), valid ? 2 : 1);
    if (valid) QVERIFY(p.model->cell(1, 0).isEmpty());
    // A shown invalid MAC is marked.
    QCOMPARE(p.model->data(p.model->index(0, 0), Qt::ForegroundRole).isValid(), !valid);

    // A MAC typed into a row that is not the last one adds no row; an emptied MAC is no mistake.
    p.window->messageBoxService().clearShown();
    p.fill(1, {"00aa00bbcc01"});
    const int rows = p.model->dataRows();
    p.type(0, 0, QStringLiteral("00aa00bbcc02"));
    p.type(0, 0, QString());
    QCOMPARE(p.model->dataRows(), rows);
    QVERIFY(p.shown().isEmpty());
}

void CsvCfgDlgTest::plusAddsTheNextAccountOfTheDevice() {
    Page p;
    p.fill(0, {"00aa00bbccdd", "1", "Desk", "pbx1", "pbx2", "7"});
    p.fill(1, {"00aa00bbccee", "1", "Hall", "h1", "h2", "8"});
    p.model->ensureEntryRow();
    const QModelIndex plus = p.model->index(0, kPlus);
    p.view->scrollTo(plus);
    QTest::mouseClick(p.view->viewport(), Qt::LeftButton, {}, p.view->visualRect(plus).center());
    QCOMPARE(p.model->dataRows(), 4);
    QCOMPARE(p.row(0), (QStringList{"00aa00bbccdd", "1", "Desk", "pbx1", "pbx2", "7"}));
    QCOMPARE(p.row(1), (QStringList{"00aa00bbccdd", "", "", "pbx1", "pbx2", ""}));
    QCOMPARE(p.row(2), (QStringList{"00aa00bbccee", "1", "Hall", "h1", "h2", "8"}));
    QCOMPARE(p.model->data(p.model->index(1, kPlus)).toString(), QStringLiteral("+"));
    // On the last row the new row goes to the end.
    QTest::mouseClick(p.view->viewport(), Qt::LeftButton, {}, p.view->visualRect(p.model->index(3, kPlus)).center());
    QCOMPARE(p.model->dataRows(), 5);
}

void CsvCfgDlgTest::deleteTakesWholeRowsOrEmptiesCells() {
    Page p;
    for (int r = 0; r < 4; ++r) {
        p.fill(r, {QStringLiteral("00aa00bbcc0%1").arg(r), "1", QStringLiteral("L%1").arg(r), "s1", "s2", "7"});
    }
    p.model->ensureEntryRow();
    p.view->setFocus();

    // Cells inside the value columns are emptied.
    p.select(1, 2, 2, 3);
    QTest::keyClick(p.view, Qt::Key_Delete);
    QCOMPARE(p.model->dataRows(), 5);
    QCOMPARE(p.row(1), (QStringList{"00aa00bbcc01", "1", "", "", "s2", "7"}));
    QCOMPARE(p.row(2), (QStringList{"00aa00bbcc02", "1", "", "", "s2", "7"}));
    // From a value column to "+": still cells.
    p.select(0, 1, 0, kPlus);
    QTest::keyClick(p.view, Qt::Key_Delete);
    QCOMPARE(p.row(0), (QStringList{"00aa00bbcc00", "", "", "", "", ""}));
    QCOMPARE(p.model->data(p.model->index(0, kPlus)).toString(), QStringLiteral("+"));

    // From the MAC to "+": whole rows.
    p.select(1, 0, 2, kPlus);
    QTest::keyClick(p.view, Qt::Key_Delete);
    QCOMPARE(p.model->dataRows(), 3);
    QCOMPARE(p.model->cell(0, 0), QStringLiteral("00aa00bbcc00"));
    QCOMPARE(p.model->cell(1, 0), QStringLiteral("00aa00bbcc03"));
    // Rows picked by their row headers; the grid keeps an entry row.
    p.view->selectAll();
    QTest::keyClick(p.view, Qt::Key_Delete);
    QCOMPARE(p.model->dataRows(), 1);
    QCOMPARE(p.row(0), QStringList(6));
}

void CsvCfgDlgTest::saveAndLoadRoundTrip() {
    Page p;
    // A single row without a full MAC is no table.
    p.button("newCsvButton")->click();
    QVERIFY(!p.page->SaveCsvFile());
    QCOMPARE(p.shown(), QStringList{"Please Enter Csv Data"});
    QVERIFY(p.window->fileDialogs().titles().isEmpty());
    p.window->messageBoxService().clearShown();

    const QList<QStringList> rows = {
        {"00aa00bbccdd", "1", "Smith, John", "pbx \"main\"", "", "7"},
        {"bad", "1", "left out", "", "", ""},
        {"00AA00BBCCEE", "2", "前台", "a\nb", "", ""},
    };
    for (int r = 0; r < rows.size(); ++r) p.fill(r, rows[r]);
    p.model->ensureEntryRow();
    // Cancel saves nothing.
    p.window->fileDialogs().queueCancel();
    QVERIFY(!p.page->SaveCsvFile());
    // No extension: ".csv" is added.
    p.window->fileDialogs().queuePath(p.folder.qpath(QStringLiteral("table")));
    QVERIFY(p.page->SaveCsvFile());
    QCOMPARE(p.window->fileDialogs().titles().last(), QStringLiteral("Csv File Save"));
    const QString saved = p.folder.qpath(QStringLiteral("table.csv"));
    QCOMPARE(p.shown(), QStringList{"The csv file table.csv has been saved at " + saved + " "});
    QCOMPARE(QString::fromStdString(p.folder.readFile("table.csv")),
             QStringLiteral("Mac,account,label,sip_server.1.address,sip_server.2.address,vlan.id\r\n"
                            "00aa00bbccdd,1,\"Smith, John\",\"pbx \"\"main\"\"\",,7\r\n"
                            "00AA00BBCCEE,2,前台,\"a\nb\",,\r\n"));

    p.button("newCsvButton")->click();
    p.window->fileDialogs().queuePath(saved);
    QVERIFY(p.page->LoadCsvFile());
    QCOMPARE(p.model->dataRows(), 3);
    QCOMPARE(p.row(0), rows[0]);
    QCOMPARE(p.row(1), rows[2]);
    QCOMPARE(p.row(2), QStringList(6));
    QVERIFY(p.button("generateButton")->isEnabled());
    QVERIFY(p.button("saveCsvButton")->isEnabled());

    // A table that cannot be written is told, and the file on disk stays.
    p.window->messageBoxService().clearShown();
    p.window->fileDialogs().queuePath(p.folder.qpath(QStringLiteral("no/such/folder/t.csv")));
    QVERIFY(!p.page->SaveCsvFile());
    QCOMPARE(p.shown(), QStringList{"Save failed!"});
}

void CsvCfgDlgTest::loadRefusals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QByteArray header = "Mac,account,label,sip_server.1.address,sip_server.2.address,vlan.id\r\n";
    QTest::newRow("not .csv") << "t.txt" << header << "Invalid File!";
    QTest::newRow("no extension") << "t" << header << "Invalid File!";
    QTest::newRow("missing file") << "missing.csv" << QByteArray() << "Load File error!";
    QTest::newRow("empty file") << "t.csv" << QByteArray("") << "Load File error!";
    QTest::newRow("other columns") << "t.csv" << QByteArray("Mac,account,label\r\n") << "Load File error!";
    QTest::newRow("title case differs")
        << "t.csv" << QByteArray("Mac,Account,label,sip_server.1.address,sip_server.2.address,vlan.id\r\n")
        << "Load File error!";
    QTest::newRow("MAC in capitals, .CSVX") << "t.CSVX" << QByteArray("MAC" + header.mid(3) + "00aa00bbcc01\r\n") << "";
}

void CsvCfgDlgTest::loadRefusals() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    Page p;
    p.fill(0, {"00aa00bbccdd", "1"});
    if (name != QStringLiteral("missing.csv")) p.folder.writeFile(name.toStdString(), bytes.toStdString());
    p.window->fileDialogs().queuePath(p.folder.qpath(name));
    QCOMPARE(p.page->LoadCsvFile(), message.isEmpty());
    QCOMPARE(p.shown(), message.isEmpty() ? QStringList() : QStringList{message});
    // A refused file leaves the grid as it was.
    QCOMPARE(p.model->cell(0, 0), message.isEmpty() ? QStringLiteral("00aa00bbcc01") : QStringLiteral("00aa00bbccdd"));
}

void CsvCfgDlgTest::setupGridOnModelSwitch() {
    Page p;
    p.fill(0, {"00aa00bbccdd", "1", "Desk"});
    p.model->ensureEntryRow();
    p.window->fileDialogs().queuePath(p.folder.qpath(QStringLiteral("fir.csv")));
    QVERIFY(p.page->SaveCsvFile());

    // Fir-10 has the same columns: the rows stay.
    p.switchModel(0);
    QCOMPARE(p.window->currentDevice(), std::string("Fir-10"));
    QCOMPARE(p.header(), kFirHeader);
    QCOMPARE(p.model->cell(0, 2), QStringLiteral("Desk"));
    QCOMPARE(p.model->dataRows(), 2);

    // Oak-30 has other columns: a new empty grid, and the Fir table no longer loads.
    p.switchModel(2);
    QCOMPARE(p.header(), (QStringList{"MAC", "account", "label", "sip_server.1.address", "vlan.id", "Add Account"}));
    QCOMPARE(p.model->dataRows(), 1);
    QCOMPARE(p.row(0), QStringList(5));
    p.window->messageBoxService().clearShown();
    p.window->fileDialogs().queuePath(p.folder.qpath(QStringLiteral("fir.csv")));
    QVERIFY(!p.page->LoadCsvFile());
    QCOMPARE(p.shown(), QStringList{"Load File error!"});
}

void CsvCfgDlgTest::pasteFillsAndGrowsTheGrid() {
    Page p;
    p.fill(0, {"00aa00bbcc00", "1", "keep"});
    p.model->ensureEntryRow();
    p.view->setFocus();

    // A block into the selected cell: rows and columns filled from there, cells past the last column dropped.
    QApplication::clipboard()->setText(
        QStringLiteral("1\tDesk\r\n2\t\"Smith\tJohn \"\"Jr\"\"\"\tpbx\tpbx2\t9\textra\r\n"));
    p.select(1, 1, 1, 1);
    QTest::keyClick(p.view, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(p.row(0), (QStringList{"00aa00bbcc00", "1", "keep", "", "", ""}));
    QCOMPARE(p.row(1), (QStringList{"", "1", "Desk", "", "", ""}));
    QCOMPARE(p.row(2), (QStringList{"", "2", "Smith\tJohn \"Jr\"", "pbx", "pbx2", "9"}));
    QCOMPARE(p.model->dataRows(), 3);    // the last row has no MAC: it is the entry row
    QVERIFY(p.button("saveCsvButton")->isEnabled());

    // More rows than the grid has: 1 000 rows pasted at once.
    QString text;
    for (int r = 0; r < 1000; ++r) {
        text += QStringLiteral("00aa00bb%1\t1\tUser %2\n").arg(r, 4, 16, QLatin1Char('0')).arg(r);
    }
    QApplication::clipboard()->setText(text);
    p.select(0, 0, 0, 0);
    QTest::keyClick(p.view, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(p.model->dataRows(), 1001);
    QCOMPARE(p.row(999), (QStringList{"00aa00bb03e7", "1", "User 999", "", "", ""}));
    QCOMPARE(p.row(2), (QStringList{"00aa00bb0002", "1", "User 2", "pbx", "pbx2", "9"}));
    QVERIFY(p.model->cell(1000, 0).isEmpty());

    // One cell fills every selected cell; nothing goes into "+".
    QApplication::clipboard()->setText(QStringLiteral("x\n"));
    p.select(0, 4, 2, kPlus);
    QTest::keyClick(p.view, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(p.model->cell(2, 4), QStringLiteral("x"));
    QCOMPARE(p.model->cell(2, 5), QStringLiteral("x"));
    QCOMPARE(p.model->data(p.model->index(2, kPlus)).toString(), QStringLiteral("+"));
}

void CsvCfgDlgTest::copyGivesTabText() {
    Page p;
    p.fill(0, {"00aa00bbcc00", "1", "Desk"});
    p.fill(1, {"00aa00bbcc01", "2", "Two\tparts"});
    p.model->ensureEntryRow();
    p.view->setFocus();
    p.select(0, 0, 1, kPlus);
    QTest::keyClick(p.view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("00aa00bbcc00\t1\tDesk\t\t\t\n00aa00bbcc01\t2\t\"Two\tparts\"\t\t\t\n"));
    // What is copied pastes back as it was.
    p.select(2, 0, 2, 0);
    QTest::keyClick(p.view, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(p.row(3), p.row(1));
}

void CsvCfgDlgTest::generateWritesWhatTheCliWritesAndReportsEveryRow() {
    Page p;
    p.window->document().addLine("features.dnd = 1");
    p.window->document().addLine("account.1.label = document");
    const QList<QStringList> rows = {
        {"00aa00bbcc01", "1", "Desk", "pbx1", "pbx2", "7"},
        {"00aa00bbcc01", "2", "Second", "pbx1", "", ""},
        {"", "1", "no mac", "", "", ""},
        {"00aa00bbcc0", "1", "short", "", "", ""},
        {"00aa00bbcc02", "3", "beyond", "", "", ""},
        {"00AA00BBCC03", "2", "中文, \"quoted\"", "", "", "8"},
        {"00aa00bbcc04", "1", "unreadable", "", "", ""},
    };
    for (int r = 0; r < rows.size(); ++r) p.fill(r, rows[r]);
    p.model->ensureEntryRow();
    const QString gui = p.folder.qpath(QStringLiteral("gui"));
    const QString cli = p.folder.qpath(QStringLiteral("cli"));
    QDir().mkpath(gui + "/00aa00bbcc04.cfg");    // a folder in the way: the file cannot be read
    QDir().mkpath(cli + "/00aa00bbcc04.cfg");

    // Cancelling the folder chooser writes nothing.
    p.window->fileDialogs().queueCancel();
    p.page->Generate();
    QCOMPARE(filesIn(gui), QStringList());
    QVERIFY(p.shown().isEmpty());

    // The progress bar shows the rows while the run lasts, and goes with it.
    auto* bar = p.page->findChild<QProgressBar*>(QStringLiteral("csvProgressBar"));
    int shownAt = -1;
    connect(bar, &QProgressBar::valueChanged, p.page, [&shownAt, bar](int value) {
        if (bar->isVisible()) shownAt = value;
    });
    p.window->document().setSaved(false);
    p.window->fileDialogs().queuePath(gui);
    p.page->Generate();
    QCOMPARE(shownAt, 8);    // the rows of the grid, the entry row included
    QVERIFY(bar->isHidden());
    QVERIFY(p.view->isEnabled());
    QVERIFY(p.button("newCsvButton")->isEnabled());
    QVERIFY(p.button("loadCsvButton")->isEnabled());
    QCOMPARE(p.window->fileDialogs().titles().last(), QStringLiteral("Select destination path"));
    QCOMPARE(p.shown(), QStringList{"Save Success!"});
    QVERIFY(p.window->document().saved());    // a written per-MAC file counts as saved work
    QCOMPARE(filesIn(gui), (QStringList{"00AA00BBCC03.cfg", "00aa00bbcc01.cfg"}));

    // Every row without a file, with its reason, in the report window.
    const CsvGenerationSummary& summary = p.page->lastSummary();
    QCOMPARE(summary.written, std::size_t{3});
    auto* report = p.page->findChild<CRowReportDlg*>(QStringLiteral("rowReportDialog"));
    QVERIFY(report && report->isVisible());
    QCOMPARE(report->findChild<QLabel*>(QStringLiteral("rowReportLabel"))->text(),
             QStringLiteral("4 of 7 rows got no file:"));
    auto* list = report->findChild<QListWidget*>(QStringLiteral("rowReportListWidget"));
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    QCOMPARE(lines, (QStringList{
                        "Row 3: no MAC address",
                        "Row 4 (00aa00bbcc0): not a MAC address: 12 characters, each 0~9, a~f or A~F",
                        "Row 5 (00aa00bbcc02): the account number must be from 1 to 2, not \"3\"",
                        "Row 7 (00aa00bbcc04): the existing file cannot be read",
                    }));
    // A double click on a line selects its row in the grid.
    emit list->itemActivated(list->item(2));
    QCOMPARE(p.view->selectionModel()->selectedRows(), QModelIndexList{p.model->index(4, 0)});

    // ordalis-cli csv-generate on the page's saved table and document writes the same bytes.
    p.window->fileDialogs().queuePath(p.folder.qpath(QStringLiteral("table.csv")));
    QVERIFY(p.page->SaveCsvFile());
    p.window->fileDialogs().queuePath(p.folder.qpath(QStringLiteral("base.cfg")));
    p.window->action(MenuCommand::SaveAs)->trigger();
    QProcess process;
    process.start(cliPath(), {"--home", p.folder.qpath(), "csv-generate", "--model", "Fir-20", "--csv",
                              p.folder.qpath(QStringLiteral("table.csv")), "--base",
                              p.folder.qpath(QStringLiteral("base.cfg")), "--out", cli});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY2(process.readAllStandardError().contains("Row 4 (00aa00bbcc02): the account number must be from 1 to 2"),
             "the CLI names the row");
    QCOMPARE(filesIn(cli), filesIn(gui));
    for (const QString& name : filesIn(gui)) QCOMPARE(bytesOf(cli + "/" + name), bytesOf(gui + "/" + name));
    QVERIFY(bytesOf(gui + "/00AA00BBCC03.cfg").contains("account.2.label = 中文, \"quoted\"\n"));

    // A run that writes nothing is a failed one.
    p.window->messageBoxService().clearShown();
    p.model->replaceRows({{"00aa00bbcc05", "9"}});
    p.window->fileDialogs().queuePath(gui);
    p.page->Generate();
    QCOMPARE(p.shown(), QStringList{"Save failed!"});
    QCOMPARE(list->count(), 1);
}

void CsvCfgDlgTest::generateWithoutAnyMac() {
    Page p;
    // An empty table: nothing asked, nothing said.
    p.page->Generate();
    QVERIFY(p.window->fileDialogs().titles().isEmpty());
    QVERIFY(p.shown().isEmpty());
    // Values without a MAC: no folder is asked, but the rows are told.
    p.fill(0, {"", "1", "Desk"});
    p.page->Generate();
    QVERIFY(p.window->fileDialogs().titles().isEmpty());
    QCOMPARE(p.shown(), QStringList{"Save failed!"});
    QCOMPARE(p.page->lastSummary().skipped, std::size_t{1});
}

void CsvCfgDlgTest::unsavedWorkQuestionCountsTheGridRows() {
    Page p;
    // Unsaved but empty document: only the grid holds work.
    p.window->document().addLine("network.vlan = 7");
    p.window->document().eraseLineAt(0);
    p.window->action(MenuCommand::New)->trigger();
    QVERIFY(p.shown().isEmpty());    // one entry row is no work

    p.window->document().addLine("network.vlan = 7");
    p.window->document().eraseLineAt(0);
    p.type(0, 0, QStringLiteral("00aa00bbccdd"));
    QCOMPARE(p.page->rowCount(), std::size_t{3});
    p.window->messageBoxService().queueAnswer(Answer::Yes);
    p.window->fileDialogs().queuePath(p.folder.qpath(QStringLiteral("work.csv")));
    p.window->action(MenuCommand::New)->trigger();
    QCOMPARE(p.shown().value(0), QStringLiteral("Do you want to save your change?"));
    QCOMPARE(p.window->fileDialogs().titles(), QStringList{"Csv File Save"});
    QCOMPARE(p.folder.readFile("work.csv"),
             std::string("Mac,account,label,sip_server.1.address,sip_server.2.address,vlan.id\r\n"
                         "00aa00bbccdd,,,,,\r\n"));
    // File > New starts a new table too.
    QCOMPARE(p.page->rowCount(), std::size_t{2});
}

void CsvCfgDlgTest::enterAndEscDoNothing() {
    Page p;
    p.view->setFocus();
    QTest::keyClick(p.view, Qt::Key_Escape);
    QTest::keyClick(p.page, Qt::Key_Escape);
    QTest::keyClick(p.page, Qt::Key_Return);
    QVERIFY(p.window->isVisible());
    QVERIFY(p.shown().isEmpty());
}

QTEST_MAIN(CsvCfgDlgTest)
#include "csvcfgdlg_test.moc"
