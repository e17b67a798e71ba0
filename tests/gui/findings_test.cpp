// What a check of the document for the current model finds, in the desktop
// program: the preview's lines marked (colour and tooltip) and re-checked
// when the lines or the model change; the Advanced page's rows marked for a
// value the model does not take.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "gui/advancedcfgdlg.h"
#include "gui/ordalisdlg.h"
#include "gui/previewchecker.h"
#include "gui/previewmodel.h"
#include "support/guitestfolder.h"
#include "support/windowprobes.h"

using namespace ordalis;
using namespace ordalis::guitest;

namespace {

// The Fir family's catalogue (Fir-20: 2 accounts; Fir-10: 1 account).
const char* const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<autopTranslator version="1.0.0.1" dev="Fir">
	<series name="FirS">Fir-10,Fir-20</series>
	<object name="account" range="1-6">
		<item name="enable" type="cmb"><cmb show="Disabled" value="0"/><cmb show="Enabled" value="1"/></item>
		<item name="label" type="edit"><edit maxlength="8"/></item>
	</object>
	<object name="network"><item name="vlan" type="edit"/></object>
</autopTranslator>
)";

class Fixture {
public:
    explicit Fixture(Language language = Language::English) {
        folder.writeFile("resource/Config/autopTranslator_AlderNew.xml", kCatalogue);
        window = startMainWindow(language);
        checker = window->previewChecker();
        model = window->previewModel();
    }

    // The document's lines as given, checked at once.
    void show(const std::vector<std::string>& lines) {
        window->document().load(lines);
        QVERIFY(checker->pending());    // a change asks for a check
        checker->checkNow();
    }
    QColor background(int row) const {
        return model->data(model->index(row), Qt::BackgroundRole).value<QBrush>().color();
    }
    QString tip(int row) const { return model->data(model->index(row), Qt::ToolTipRole).toString(); }
    QLabel* summary() const { return window->findChild<QLabel*>(QStringLiteral("previewFindingsLabel")); }
    void chooseModel(const QString& name) const { guitest::chooseModel(*window, name); }

    TestProgramFolder folder;
    std::unique_ptr<COrdalisDlg> window;
    PreviewChecker* checker = nullptr;
    PreviewModel* model = nullptr;
};

const QColor kWhite(255, 255, 255);

}    // namespace

class FindingsTest : public QObject {
    Q_OBJECT

private slots:
    void previewMarksAnErrorAndAWarning();
    void aCleanDocumentHasNoMarks();
    void aChangeOfTheLinesOrTheModelChecksAgain();
    void messagesInChinese();
    void advancedRowShowsWhatIsWrongWithItsValue();
};

void FindingsTest::previewMarksAnErrorAndAWarning() {
    Fixture f;
    f.show({"account.1.enable = 1", "account.1.label = much too long", "account.1.enable = 0", "network.vlan = 7"});
    QCOMPARE(f.background(0), kWhite);
    QCOMPARE(f.tip(0), QStringLiteral("account.1.enable = 1"));    // a line without finding shows itself
    QCOMPARE(f.background(1), PreviewModel::errorColor());
    QCOMPARE(f.tip(1), QStringLiteral("account.1.label: value is 13 characters long, at most 8 allowed"));
    QCOMPARE(f.background(2), PreviewModel::warningColor());
    QCOMPARE(f.tip(2), QStringLiteral("account.1.enable: key given twice (first on line 2)"));
    QCOMPARE(f.background(3), kWhite);
    QCOMPARE(f.checker->errors(), 1);
    QCOMPARE(f.checker->warnings(), 1);
    QVERIFY(!f.summary()->isHidden());
    QCOMPARE(f.summary()->text(), QStringLiteral("Errors: 1, warnings: 1 (checked for Fir-20)"));

    // A row whose line changed keeps no mark of the line it had until the next check.
    f.window->document().replaceLineAt(1, "account.1.label = short");
    QCOMPARE(f.background(1), kWhite);
    f.checker->checkNow();
    QCOMPARE(f.background(1), kWhite);
    QCOMPARE(f.checker->errors(), 0);
}

void FindingsTest::aCleanDocumentHasNoMarks() {
    Fixture f;
    f.show({"account.1.enable = 1", "account.2.label = Sales", "network.vlan = 7"});
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(f.background(row), kWhite);
        QVERIFY(f.model->markAt(row) == nullptr);
    }
    QCOMPARE(f.checker->errors() + f.checker->warnings(), 0);
    QVERIFY(f.summary()->isHidden());
}

void FindingsTest::aChangeOfTheLinesOrTheModelChecksAgain() {
    Fixture f;
    f.show({"account.2.label = Sales"});
    QVERIFY(f.model->markAt(0) == nullptr);

    // Fir-10 has one account: the same line is now beyond its range.
    f.chooseModel(QStringLiteral("Fir-10"));
    QVERIFY(f.checker->pending());
    QTRY_VERIFY(!f.checker->pending());    // the check runs by itself
    QCOMPARE(f.background(0), PreviewModel::errorColor());
    QCOMPARE(f.tip(0), QStringLiteral("account.2.label: index 2 is beyond Fir-10's range (1-1)"));

    // An added line is checked too; changes close together make one check.
    f.window->document().addLine("account.1.enable = 5");
    f.window->document().addLine("network.vlan = 9");
    QVERIFY(f.checker->pending());
    QSignalSpy checks(f.checker, &PreviewChecker::checked);
    QTRY_COMPARE(checks.count(), 1);
    const int enable = 0;    // sorted: account.1.enable, account.2.label, network.vlan
    QCOMPARE(f.tip(enable), QStringLiteral("account.1.enable: value \"5\" is not one of 0 (Disabled), 1 (Enabled)"));
    QCOMPARE(f.checker->errors(), 2);
}

void FindingsTest::messagesInChinese() {
    Fixture f(Language::Chinese);
    f.show({"account.1.label = much too long", "account.1.label = x"});
    QCOMPARE(f.tip(0), QStringLiteral("account.1.label：值有 13 个字符，最多允许 8 个"));
    QCOMPARE(f.tip(1), QStringLiteral("account.1.label：配置项重复（首次出现在第 2 行）"));
    QCOMPARE(f.summary()->text(), QStringLiteral("错误：1，警告：1（按 Fir-20 检查）"));
}

void FindingsTest::advancedRowShowsWhatIsWrongWithItsValue() {
    Fixture f;
    f.window->document().load({"account.1.enable = 7", "account.1.label = Sales"});
    f.window->findChild<QTabWidget*>(QStringLiteral("pageTabWidget"))->setCurrentIndex(int(Tab::Advanced));
    QComboBox* objects = f.window->objectCombo();
    objects->setCurrentIndex(objects->findText(QStringLiteral("account")));
    emit objects->activated(objects->currentIndex());
    auto* page = f.window->findChild<CAdvancedCfgDlg*>(QStringLiteral("advancedPage"));
    QCOMPARE(QString::fromStdString(page->rowKey(0)), QStringLiteral("account.1.enable"));
    QCOMPARE(QString::fromStdString(page->rowKey(1)), QStringLiteral("account.1.label"));

    const QString message = QStringLiteral("account.1.enable: value \"7\" is not one of 0 (Disabled), 1 (Enabled)");
    QCOMPARE(QString::fromStdString(page->rowFinding(0)), message);
    QCOMPARE(page->rowView(0).valueList->toolTip(), message);
    QCOMPARE(page->rowView(0).key->toolTip(), message);
    QCOMPARE(page->rowView(0).valueList->palette().color(QPalette::Button), PreviewModel::errorColor());
    QVERIFY(!page->findingsLabel()->isHidden());
    QCOMPARE(page->findingsLabel()->text(), message);
    QVERIFY(page->rowFinding(1).empty());
    QVERIFY(page->rowView(1).valueEdit->toolTip().isEmpty());

    // The other account has no line: nothing to mark.
    QComboBox* indexes = f.window->indexCombo();
    indexes->setCurrentIndex(1);
    emit indexes->activated(1);
    QVERIFY(page->rowFinding(0).empty());
    QVERIFY(page->findingsLabel()->isHidden());

    // Back on account 1, a valid choice written with Modify clears the mark.
    indexes->setCurrentIndex(0);
    emit indexes->activated(0);
    QCOMPARE(QString::fromStdString(page->rowFinding(0)), message);
    QComboBox* value = page->rowView(0).valueList;
    value->setCurrentIndex(1);
    emit value->activated(1);
    page->rowView(0).modify->click();
    QCOMPARE(f.window->document().cfgLines()[0], std::string("account.1.enable = 1"));
    QVERIFY(page->rowFinding(0).empty());
    QVERIFY(page->findingsLabel()->isHidden());
    QVERIFY(page->rowView(0).valueList->toolTip().isEmpty());
}

QTEST_MAIN(FindingsTest)
#include "findings_test.moc"
