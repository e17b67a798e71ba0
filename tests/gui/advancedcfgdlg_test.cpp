// The Advanced Configuration page on a fixture catalogue: the rows of an
// object, the index lists, the row buttons and the main window's Advanced
// controls that drive the page.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "gui/advancedcfgdlg.h"
#include "gui/ordalisdlg.h"
#include "gui/previewmodel.h"
#include "support/guitestfolder.h"
#include "support/windowprobes.h"

using namespace ordalis;
using namespace ordalis::guitest;

namespace {

using Lines = std::vector<std::string>;
using Keys = std::vector<std::string>;

// The Fir family's catalogue (Fir-20: 2 accounts, 3 line keys; series FirS).
const char* const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<autopTranslator version="1.0.0.1" dev="Fir">
	<series name="FirS">Fir-10,Fir-20</series>
	<object name="account" range="1-6">
		<item name="enable" type="cmb" default="1" tip="Turns the account on">
			<cmb show="Disabled" value="0"/><cmb show="Enabled" value="1"/><cmb show="Hidden" value="2" no_sup_devs="FirS"/>
		</item>
		<item name="label" type="edit"><edit maxlength="8"/></item>
		<item name="port" type="edit" default="5060"/>
		<item name="shared" type="edit" range="-1"/>
		<item name="dial" type="edit" range="3-5"/>
		<item name="gone" type="edit" no_sup_devs="Fir-20"/>
		<object name="server" range="1-2">
			<item name="addr" type="edit"/>
			<item name="dial" type="edit" range="1-4"/>
		</object>
		<object name="global" range="-1"><item name="x" type="edit"/></object>
		<object name="codec" range="1-1">
			<item name="enable" type="cmb" range="1-6"><cmb show="Off" value="0"/><cmb show="On" value="1"/></item>
			<item name="name" type="edit" range=" 1 - 6"/>
		</object>
	</object>
	<object name="features" range="2-5"><item name="f" type="edit"/></object>
	<object name="network">
		<item name="vlan" type="edit" default="7"/>
		<item name="mode" type="cmb" default="5"><cmb show="Auto" value="3"/></item>
		<item name="note" type="label"/>
	</object>
	<object name="linekey" range="1-30"><item name="type" type="edit"/></object>
</autopTranslator>
)";

// The keys of the account object on Fir-20 with every list at its first entry.
const Keys kAccountKeys{
    "account.1.enable",
    "account.1.label",
    "account.1.port",
    "account.shared",
    "account.1.dial.3",
    "account.1.server.1.addr",
    "account.1.server.1.dial.1",
    "account.global.x",
    "account.1.codec.1.enable.1",
    "account.1.codec.1.name.1",
};

class Fixture {
public:
    Fixture(Language language = Language::English) {
        folder.writeFile("resource/Config/autopTranslator_AlderNew.xml", kCatalogue);
        window = startMainWindow(language);
        tabs()->setCurrentIndex(int(Tab::Advanced));
        page = window->findChild<CAdvancedCfgDlg*>(QStringLiteral("advancedPage"));
    }

    QTabWidget* tabs() const { return window->findChild<QTabWidget*>(QStringLiteral("pageTabWidget")); }
    QComboBox* objects() const { return window->objectCombo(); }
    QComboBox* indexes() const { return window->indexCombo(); }
    QPushButton* button(const char* name) const { return window->findChild<QPushButton*>(QString::fromLatin1(name)); }
    ConfigDocument& document() const { return window->document(); }
    const Lines& lines() const { return document().cfgLines().lines(); }

    void showObject(const QString& name) { chooseEntry(objects(), objects()->findText(name)); }

    Keys keys() const {
        Keys result;
        for (int row = 0; row < page->rowCount(); ++row) result.push_back(page->rowKey(row));
        return result;
    }
    int row(const std::string& key) const {
        for (int row = 0; row < page->rowCount(); ++row) {
            if (page->rowKey(row) == key) return row;
        }
        return -1;
    }
    CAdvancedCfgDlg::RowView view(const std::string& key) const { return page->rowView(row(key)); }
    // "added": Modify and Delete shown, Add hidden, the label bold; "not added":
    // the other way round; anything else is "mixed".
    QString state(const std::string& key) const {
        const CAdvancedCfgDlg::RowView v = view(key);
        const bool bold = v.key->font().bold();
        if (v.add->isHidden() && !v.modify->isHidden() && !v.remove->isHidden() && bold) return QStringLiteral("added");
        if (!v.add->isHidden() && v.modify->isHidden() && v.remove->isHidden() && !bold)
            return QStringLiteral("not added");
        return QStringLiteral("mixed");
    }
    QComboBox* pageList(const QString& label) const {
        for (int list = 0; list < page->indexListCount(); ++list) {
            if (page->indexListLabel(list)->text() == label) return page->indexList(list);
        }
        return nullptr;
    }
    // Types into an edit row as the user does and leaves the field.
    void type(const std::string& key, const QString& text) const {
        QLineEdit* edit = view(key).valueEdit;
        edit->clear();
        QTest::keyClicks(edit, text);
        emit edit->editingFinished();
    }
    void load(const Lines& content) { document().load(content); }

    TestProgramFolder folder;
    std::unique_ptr<COrdalisDlg> window;
    CAdvancedCfgDlg* page = nullptr;
};

}    // namespace

class AdvancedCfgDlgTest : public QObject {
    Q_OBJECT

private slots:
    void topIndexListCountedOrFromTheRange_data();
    void topIndexListCountedOrFromTheRange();
    void rowsOfAnObjectWithTheirIndexLists();
    void optionAndUnknownObjectsShowNothing();
    void topIndexChoiceChangesEveryIndexedRow();
    void itemIndexChoiceChangesEverySameNamedRow();
    void blockIndexChangesTheWholeBlock();
    void subObjectIndexChangesItsRows();
    void defaultsAndDocumentValues();
    void addWritesExactlyTheShownText();
    void modifyUnchangedWritesTheSameLine();
    void modifyAndDeleteMatchWholeKeys();
    void listChoiceIsTheValueWritten();
    void addModifyAllAppendsAndReplaces();
    void deleteAllTakesOnlyTheChosenIndex();
    void filterNarrowsRowsAndAddModifyAll();
    void chineseTextsOfChoicesAndButtons();
    void tipsAndLimits();
    void escapeOnThePageKeepsTheWindowOpen();
    void newDocumentClearsTheRows();
};

void AdvancedCfgDlgTest::topIndexListCountedOrFromTheRange_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("firstKey");
    // Fir-20 has 2 accounts and 3 line keys: the device's count, not the range.
    QTest::newRow("account") << "account" << QStringList{"account 1", "account 2"} << true << "account.1.enable";
    QTest::newRow("linekey") << "linekey" << QStringList{"linekey 1", "linekey 2", "linekey 3"} << true
                             << "linekey.1.type";
    // No counted kind: b - a + 1 entries, numbered from 1.
    QTest::newRow("features") << "features" << QStringList{"features 1", "features 2", "features 3", "features 4"}
                              << true << "features.1.f";
    QTest::newRow("no range") << "network" << QStringList{} << false << "network.vlan";
}

void AdvancedCfgDlgTest::topIndexListCountedOrFromTheRange() {
    QFETCH(QString, object);
    QFETCH(QStringList, entries);
    QFETCH(bool, shown);
    QFETCH(QString, firstKey);
    Fixture f;
    f.showObject(object);
    QCOMPARE(::entries(f.indexes()), entries);
    QCOMPARE(!f.indexes()->isHidden(), shown);
    QCOMPARE(f.window->indexComboActive(), shown);
    QCOMPARE(QString::fromStdString(f.page->rowKey(0)), firstKey);
    for (const char* name : {"addModifyAllButton", "deleteAllButton", "saveButton"})
        QVERIFY(!f.button(name)->isHidden());
}

void AdvancedCfgDlgTest::rowsOfAnObjectWithTheirIndexLists() {
    Fixture f;
    f.showObject("account");
    QCOMPARE(f.keys(), kAccountKeys);    // "gone" is not offered to Fir-20
    QCOMPARE(f.view("account.1.label").key->text(), QStringLiteral("account.1.label"));
    // Lists: the indexed item, the sub-object, its indexed item, the block.
    QCOMPARE(f.page->indexListCount(), 5);
    QCOMPARE(entries(f.pageList("account.1.dial")), (QStringList{"dial 3", "dial 4", "dial 5"}));
    QCOMPARE(entries(f.pageList("account.1.server")), (QStringList{"server 1", "server 2"}));
    QCOMPARE(entries(f.pageList("account.1.server.1.dial")), (QStringList{"dial 1", "dial 2", "dial 3", "dial 4"}));
    QCOMPARE(entries(f.pageList("account.1.codec.1")),
             (QStringList{"Index 1", "Index 2", "Index 3", "Index 4", "Index 5", "Index 6"}));
    // Value controls: lists for "cmb", fields for "edit", nothing for another type.
    QVERIFY(f.view("account.1.enable").valueList && !f.view("account.1.enable").valueEdit);
    QVERIFY(f.view("account.1.label").valueEdit && !f.view("account.1.label").valueList);
    f.showObject("network");
    const CAdvancedCfgDlg::RowView note = f.view("network.note");
    QVERIFY(!note.valueEdit && !note.valueList);
}

void AdvancedCfgDlgTest::optionAndUnknownObjectsShowNothing() {
    Fixture f;
    f.window->show();
    f.showObject("account");
    QVERIFY(f.page->rowCount() > 0);
    QVERIFY(f.view("account.1.enable").key->isVisible());
    // Rows built while the page is on show are shown too.
    f.showObject("network");
    QVERIFY(f.view("network.vlan").key->isVisible());
    chooseEntry(f.objects(), 0);    // "Option"
    QCOMPARE(f.page->rowCount(), 0);
    QVERIFY(f.indexes()->isHidden());
    QVERIFY(f.page->filterBox()->isHidden());
    for (const char* name : {"addModifyAllButton", "deleteAllButton", "saveButton"})
        QVERIFY(f.button(name)->isHidden());
    // An object the catalogue does not have (the list kept an old name).
    f.objects()->addItem(QStringLiteral("vanished"));
    f.showObject("vanished");
    QCOMPARE(f.page->rowCount(), 0);
}

void AdvancedCfgDlgTest::topIndexChoiceChangesEveryIndexedRow() {
    Fixture f;
    f.load({"account.2.label = Sales", "account.shared = yes", "account.1.label = Desk"});
    f.showObject("account");
    QCOMPARE(f.state("account.1.label"), QStringLiteral("added"));
    chooseEntry(f.indexes(), 1);    // account 2
    QCOMPARE(f.keys(), (Keys{"account.2.enable", "account.2.label", "account.2.port", "account.shared",
                             "account.2.dial.3", "account.2.server.1.addr", "account.2.server.1.dial.1",
                             "account.global.x", "account.2.codec.1.enable.1", "account.2.codec.1.name.1"}));
    QCOMPARE(f.view("account.2.label").valueEdit->text(), QStringLiteral("Sales"));
    QCOMPARE(f.state("account.2.label"), QStringLiteral("added"));
    QCOMPARE(f.state("account.shared"), QStringLiteral("added"));
    QCOMPARE(f.state("account.2.enable"), QStringLiteral("not added"));
    QVERIFY(f.pageList("account.2.server"));
    QVERIFY(f.pageList("account.2.codec.1"));
    QVERIFY(f.pageList("account.2.dial"));
}

void AdvancedCfgDlgTest::itemIndexChoiceChangesEverySameNamedRow() {
    Fixture f;
    f.load({"account.1.server.1.dial.4 = 1004"});
    f.showObject("account");
    chooseEntry(f.pageList("account.1.dial"), 1);    // dial 4
    // Every indexed row of an item named "dial" follows, in the sub-object too.
    QVERIFY(f.row("account.1.dial.4") >= 0);
    QVERIFY(f.row("account.1.server.1.dial.4") >= 0);
    QCOMPARE(f.view("account.1.server.1.dial.4").valueEdit->text(), QStringLiteral("1004"));
    QCOMPARE(f.state("account.1.server.1.dial.4"), QStringLiteral("added"));
    QCOMPARE(f.state("account.1.dial.4"), QStringLiteral("not added"));
    // Rows of other names keep their keys.
    QVERIFY(f.row("account.1.server.1.addr") >= 0);
    QVERIFY(f.row("account.1.codec.1.enable.1") >= 0);
}

void AdvancedCfgDlgTest::blockIndexChangesTheWholeBlock() {
    Fixture f;
    f.showObject("account");
    chooseEntry(f.pageList("account.1.codec.1"), 2);    // Index 3
    QVERIFY(f.row("account.1.codec.1.enable.3") >= 0);
    QVERIFY(f.row("account.1.codec.1.name.3") >= 0);
    // The account's own "enable" has no item index and stays as it is.
    QVERIFY(f.row("account.1.enable") >= 0);
}

void AdvancedCfgDlgTest::subObjectIndexChangesItsRows() {
    Fixture f;
    f.showObject("account");
    chooseEntry(f.pageList("account.1.server"), 1);    // server 2
    QVERIFY(f.row("account.1.server.2.addr") >= 0);
    QVERIFY(f.row("account.1.server.2.dial.1") >= 0);
    QVERIFY(f.pageList("account.1.server.2.dial"));    // the indexed item's label follows
    QVERIFY(f.row("account.global.x") >= 0);
}

void AdvancedCfgDlgTest::defaultsAndDocumentValues() {
    Fixture f;
    f.load({"account.1.port = 5070", "account.1.enable = 0"});
    f.showObject("account");
    QCOMPARE(f.view("account.1.port").valueEdit->text(), QStringLiteral("5070"));
    QCOMPARE(f.state("account.1.port"), QStringLiteral("added"));
    QCOMPARE(f.view("account.1.enable").valueList->currentText(), QStringLiteral("Disabled"));
    QCOMPARE(f.state("account.1.enable"), QStringLiteral("added"));
    QCOMPARE(f.view("account.1.label").valueEdit->text(), QString());
    QCOMPARE(f.state("account.1.label"), QStringLiteral("not added"));

    chooseEntry(f.indexes(), 1);    // account 2 is not in the document: Add, and the values stay pending
    QCOMPARE(f.state("account.2.port"), QStringLiteral("not added"));
    QCOMPARE(f.page->rowValue(f.row("account.2.port")), "5070");

    f.showObject("network");    // defaults: text as it stands, a list at its default position
    QCOMPARE(f.view("network.vlan").valueEdit->text(), QStringLiteral("7"));
    // A default past the end of the choices selects nothing.
    QCOMPARE(f.view("network.mode").valueList->currentIndex(), -1);
    QCOMPARE(f.page->rowValue(f.row("network.mode")), "-1");
}

void AdvancedCfgDlgTest::addWritesExactlyTheShownText() {
    Fixture f;
    f.showObject("account");
    f.view("account.1.port").add->click();
    QCOMPARE(f.lines(), (Lines{"account.1.port = 5060"}));
    QCOMPARE(f.state("account.1.port"), QStringLiteral("added"));
    QVERIFY(!f.document().saved());
    // Typed text: taken when the field is left, written as it stands.
    f.type("account.1.label", QStringLiteral("Desk  A"));
    f.view("account.1.label").add->click();
    QCOMPARE(f.lines(), (Lines{"account.1.label = Desk  A", "account.1.port = 5060"}));
    // A click that took no focus from the field still writes what the field shows.
    QTest::keyClicks(f.view("account.1.dial.3").valueEdit, QStringLiteral("77"));
    f.view("account.1.dial.3").add->click();
    QVERIFY(f.document().cfgLines().containsKey("account.1.dial.3", Match::Key));
    QCOMPARE(f.lines().front(), "account.1.dial.3 = 77");
}

void AdvancedCfgDlgTest::modifyUnchangedWritesTheSameLine() {
    Fixture f;
    f.load({"account.1.label = Desk", "account.1.port = 5070"});
    f.showObject("account");
    f.view("account.1.label").modify->click();
    QCOMPARE(f.lines(), (Lines{"account.1.label = Desk", "account.1.port = 5070"}));
    QVERIFY(!f.document().saved());
    f.type("account.1.port", QStringLiteral("6000"));
    f.view("account.1.port").modify->click();
    QCOMPARE(f.lines(), (Lines{"account.1.label = Desk", "account.1.port = 6000"}));
    QCOMPARE(f.state("account.1.port"), QStringLiteral("added"));
}

void AdvancedCfgDlgTest::modifyAndDeleteMatchWholeKeys() {
    Fixture f;
    // Longer keys that begin with the row's key, and its key inside a value, sort first.
    f.load({"account.1.label.x = 1", "account.1.label2 = 2", "account.1.note = account.1.label = z",
            "account.1.label = old"});
    f.showObject("account");
    f.type("account.1.label", QStringLiteral("new"));
    f.view("account.1.label").modify->click();
    QCOMPARE(f.lines(), (Lines{"account.1.label.x = 1", "account.1.label2 = 2", "account.1.note = account.1.label = z",
                               "account.1.label = new"}));
    f.view("account.1.label").remove->click();
    QCOMPARE(f.lines(),
             (Lines{"account.1.label.x = 1", "account.1.label2 = 2", "account.1.note = account.1.label = z"}));
    QCOMPARE(f.state("account.1.label"), QStringLiteral("not added"));
    // Modify of a line removed elsewhere (the preview) still writes the value.
    f.load({"account.1.port = 5070"});
    f.showObject("account");
    f.document().eraseLineAt(0);
    f.view("account.1.port").modify->click();
    QCOMPARE(f.lines(), (Lines{"account.1.port = 5070"}));
}

void AdvancedCfgDlgTest::listChoiceIsTheValueWritten() {
    Fixture f;
    f.showObject("account");
    QComboBox* enable = f.view("account.1.enable").valueList;
    QCOMPARE(entries(enable), (QStringList{"Disabled", "Enabled"}));    // "Hidden" is not offered to FirS
    QCOMPARE(enable->currentIndex(), 1);
    chooseEntry(enable, 0);
    f.view("account.1.enable").add->click();
    QCOMPARE(f.lines(), (Lines{"account.1.enable = 0"}));
    // A document value no choice has: the first choice is shown, the value kept.
    f.load({"account.1.enable = 9"});
    f.showObject("account");
    QCOMPARE(f.view("account.1.enable").valueList->currentIndex(), 0);
    f.view("account.1.enable").modify->click();
    QCOMPARE(f.lines(), (Lines{"account.1.enable = 9"}));
}

void AdvancedCfgDlgTest::addModifyAllAppendsAndReplaces() {
    Fixture f;
    f.load({"account.1.port = 5070", "account.1.label = Desk", "account.10.label = Other"});
    f.showObject("account");
    f.type("account.1.label", QStringLiteral("Desk 2"));
    f.button("addModifyAllButton")->click();
    // Existing keys replaced where they stand, new keys appended in page order, unsorted.
    QCOMPARE(
        f.lines(),
        (Lines{"account.1.port = 5070", "account.1.label = Desk 2", "account.10.label = Other", "account.1.enable = 1",
               "account.shared = ", "account.1.dial.3 = ", "account.1.server.1.addr = ", "account.1.server.1.dial.1 = ",
               "account.global.x = ", "account.1.codec.1.enable.1 = 0", "account.1.codec.1.name.1 = "}));
    for (const std::string& key : kAccountKeys) QCOMPARE(f.state(key), QStringLiteral("added"));
    QVERIFY(!f.document().saved());
    QCOMPARE(f.window->previewModel()->rowCount(), int(f.lines().size()));
    // Again: nothing new, every line replaced by itself.
    const Lines before = f.lines();
    f.button("addModifyAllButton")->click();
    QCOMPARE(f.lines(), before);
}

void AdvancedCfgDlgTest::deleteAllTakesOnlyTheChosenIndex() {
    Fixture f;
    const Lines lines{"account.1.label = a",  "account.1.server.1.addr = h", "account.10.label = b",
                      "account.11.label = c", "account.2.label = account.1", "account.shared = s"};
    f.load(lines);
    f.showObject("account");
    QCOMPARE(f.state("account.1.label"), QStringLiteral("added"));
    f.button("deleteAllButton")->click();    // "account 1": everything under account.1, never account.10
    QCOMPARE(f.lines(), (Lines{"account.10.label = b", "account.11.label = c", "account.2.label = account.1",
                               "account.shared = s"}));
    QCOMPARE(f.state("account.1.label"), QStringLiteral("not added"));
    QCOMPARE(f.state("account.1.server.1.addr"), QStringLiteral("not added"));
    QCOMPARE(f.state("account.shared"), QStringLiteral("added"));    // not under account.1
    QVERIFY(!f.document().saved());
    QCOMPARE(f.window->previewModel()->rowCount(), 4);

    // Without an index list: the object name; an index list without entries: nothing.
    f.load({"network.vlan = 4", "networkx.a = 1", "linekey.1.type = 15"});
    f.showObject("network");
    f.button("deleteAllButton")->click();
    QCOMPARE(f.lines(), (Lines{"networkx.a = 1", "linekey.1.type = 15"}));
}

void AdvancedCfgDlgTest::filterNarrowsRowsAndAddModifyAll() {
    Fixture f;
    f.showObject("account");
    QLineEdit* filter = f.page->filterBox();
    QVERIFY(!filter->isHidden());
    QTest::keyClicks(filter, QStringLiteral("DIAL"));
    for (const std::string& key : kAccountKeys) {
        const bool shown = key.find("dial") != std::string::npos;
        QCOMPARE(f.view(key).key->isHidden(), !shown);
    }
    // The lists of the rows shown stay; the others go.
    QVERIFY(!f.pageList("account.1.dial")->isHidden());
    QVERIFY(!f.pageList("account.1.server")->isHidden());
    QVERIFY(f.pageList("account.1.codec.1")->isHidden());
    // Add/Modify All writes the rows shown.
    f.button("addModifyAllButton")->click();
    QCOMPARE(f.lines(), (Lines{"account.1.dial.3 = ", "account.1.server.1.dial.1 = "}));
    // Keys follow an index change, so does the filter.
    filter->setText(QStringLiteral("dial.4"));
    QVERIFY(f.view("account.1.dial.3").key->isHidden());
    chooseEntry(f.pageList("account.1.dial"), 1);
    QVERIFY(!f.view("account.1.dial.4").key->isHidden());
    filter->clear();
    for (const std::string& key : Keys{"account.1.enable", "account.global.x"}) QVERIFY(!f.view(key).key->isHidden());
}

void AdvancedCfgDlgTest::chineseTextsOfChoicesAndButtons() {
    Fixture f(Language::Chinese);
    f.showObject("account");
    const CAdvancedCfgDlg::RowView enable = f.view("account.1.enable");
    QCOMPARE(entries(enable.valueList), (QStringList{"禁用", "启用"}));
    QCOMPARE(enable.add->text(), QStringLiteral("添加"));
    QCOMPARE(enable.modify->text(), QStringLiteral("修改"));
    QCOMPARE(enable.remove->text(), QStringLiteral("删除"));
    // The value written is the choice's value, whatever the language.
    enable.add->click();
    QCOMPARE(f.lines(), (Lines{"account.1.enable = 1"}));
    // Texts without a table entry stay as they are.
    QCOMPARE(entries(f.view("account.1.codec.1.enable.1").valueList), (QStringList{"Off", "On"}));
}

void AdvancedCfgDlgTest::tipsAndLimits() {
    Fixture f;
    f.showObject("account");
    QCOMPARE(f.view("account.1.enable").key->toolTip(), QStringLiteral("Turns the account on"));
    QCOMPARE(f.view("account.1.enable").valueList->toolTip(), QStringLiteral("Turns the account on"));
    QVERIFY(f.view("account.1.port").key->toolTip().isEmpty());
    QCOMPARE(f.view("account.1.label").valueEdit->maxLength(), 8);
    QCOMPARE(f.view("account.1.port").valueEdit->maxLength(), 512);    // no edit element: 512
    QTest::keyClicks(f.view("account.1.label").valueEdit, QStringLiteral("0123456789"));
    QCOMPARE(f.view("account.1.label").valueEdit->text(), QStringLiteral("01234567"));
}

void AdvancedCfgDlgTest::escapeOnThePageKeepsTheWindowOpen() {
    Fixture f;
    f.window->show();
    f.showObject("account");
    QLineEdit* edit = f.view("account.1.label").valueEdit;
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(f.window->isVisible());
    f.document().addLine("account.1.label = x");    // unsaved work: the window would ask first
    QTest::keyClick(f.page, Qt::Key_Escape);
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.window->messageBoxService().shown().size(), qsizetype(0));
}

void AdvancedCfgDlgTest::newDocumentClearsTheRows() {
    Fixture f;
    f.showObject("account");
    f.view("account.1.port").add->click();
    f.window->messageBoxService().queueAnswer(Answer::No);
    f.window->newFile();
    QCOMPARE(f.page->rowCount(), 0);
    QCOMPARE(f.objects()->currentIndex(), 0);
    QVERIFY(f.indexes()->isHidden());
    QVERIFY(!f.window->indexComboActive());
}

QTEST_MAIN(AdvancedCfgDlgTest)
#include "advancedcfgdlg_test.moc"
