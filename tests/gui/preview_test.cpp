// The preview list: rows over the document, the new line in blue and on top,
// in-place editing and copying.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "core/batch/conversionengine.h"
#include "core/document/configdocument.h"
#include "gui/edithelper.h"
#include "gui/fontlistbox.h"
#include "gui/messageboxservice.h"
#include "gui/ordalisdlg.h"
#include "gui/previewmodel.h"
#include "support/guitestfolder.h"

using namespace ordalis;
using namespace ordalis::guitest;

namespace {

// A document with its preview in a window of their own, beside a field that
// can take the focus.
struct Preview {
    // The members are declared so that the window, which owns the view and the other field as
    // their parent, is destroyed before the model and the document, and the view never outlives
    // the model it shows.
    ConfigDocument document;
    PreviewModel model;
    QWidget window;
    CFontListBox& view = *new CFontListBox(&window);
    QLineEdit& other = *new QLineEdit(&window);

    // Wiring order: the view gets the model, then the document reports its changes to the model.
    // Each lineEdited from the view is recorded in edits and then applied to the document by row,
    // with the old line's bytes passed so the document can find the line by them.
    Preview() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&view);
        layout->addWidget(&other);
        view.setPreviewModel(&model);
        document.setObserver(&model);
        document.showLines({});
        QObject::connect(&view, &CFontListBox::lineEdited, &view,
                         [this](int row, const QString& newText, const QByteArray& oldLine) {
                             edits.append({row, newText, QString::fromUtf8(oldLine), oldLine.toStdString()});
                             document.applyPreviewEdit(document.cfgLines(), static_cast<std::size_t>(row),
                                                       newText.toStdString(), oldLine.toStdString());
                         });
        // Whether the window became active is kept in active, which the focus test checks before
        // relying on focus changes.
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
        view.setFocus();
    }

    // Editing starts only on the selected line, so both the current index and the selection are
    // set, the selection replacing any earlier one.
    void select(int row) {
        view.setCurrentIndex(model.index(row));
        view.selectionModel()->select(model.index(row), QItemSelectionModel::ClearAndSelect);
    }
    // These read the model rather than the painted widget: the text shown and the foreground
    // brush's colour, plus the row's centre on screen as a target for mouse clicks.
    QPoint centreOf(int row) const { return view.visualRect(model.index(row)).center(); }
    QColor colourOf(int row) const { return model.data(model.index(row), Qt::ForegroundRole).value<QBrush>().color(); }
    QString text(int row) const { return model.data(model.index(row), Qt::DisplayRole).toString(); }

    // One lineEdited as received: oldText is the old line decoded as UTF-8, while oldLine keeps
    // its raw bytes for lines that are not valid UTF-8.
    struct Edit {
        int row;
        QString newText;
        QString oldText;
        std::string oldLine;
    };
    QList<Edit> edits;
    bool active = false;
};

// Selecting all before inserting replaces the whole editor text, and inserting an empty string
// leaves the editor empty.
void typeInto(CEditHelper* editor, const QString& text) {
    editor->selectAll();
    editor->insert(text);
}

}    // namespace

// Enter on the open editor; the edit ends when the key is released.
static void commit(CFontListBox& view) { QTest::keyClick(view.editor(), Qt::Key_Return); }

// Most tests use the standalone Preview; the others start the full main window to check the
// preview together with its tabs, document and message boxes.
class PreviewTest : public QObject {
    Q_OBJECT

private slots:
    void addedLineIsBlueAndOnTop();
    void largeDocumentRefills();
    void editStartsOnlyOnTheSelectedLine();
    void enterCommitsAndUnchangedSendsNothing();
    void escCancelsAndDoesNotCloseTheWindow();
    void focusLossCommits();
    void emptiedLineIsRemoved();
    void lineInALegacyEncodingKeepsItsBytesUnlessEdited();
    void copyGivesSelectedLinesEachEndingInLineFeed();
    void mainWindowEditsTheConversionLinesOnTab3();
    void clickingAnotherTabCommitsTheEdit();
    void editOfALineThatWentAwayIsSaid();
};

// The added line sorts by bytes among 200 label lines, account.100 to account.299:
// account.150.label sits at row 50 and account.150.user_name follows it because l sorts before u,
// so it lands at row 51. Only the newly added line is blue, and the list scrolls so that it is the
// top visible row.
void PreviewTest::addedLineIsBlueAndOnTop() {
    Preview p;
    for (int i = 0; i < 200; ++i) p.document.addLine("account." + std::to_string(100 + i) + ".label = x");
    p.document.addLine("account.150.user_name = 2001");
    QCOMPARE(p.model.rowCount(), 201);
    const int added = 51;    // its place in byte order
    QCOMPARE(p.text(added), QStringLiteral("account.150.user_name = 2001"));
    QCOMPARE(p.colourOf(added), QColor(0, 0, 255));
    QCOMPARE(p.colourOf(0), QColor(0, 0, 0));
    QCOMPARE(p.colourOf(200), QColor(0, 0, 0));
    QCOMPARE(p.view.indexAt(QPoint(5, 2)).row(), added);    // scrolled to the top

    // A line whose key is there already: nothing added, no blue line.
    p.document.addLine("account.150.user_name = 2002");
    // The row count stays 201, and every checked row, including row 51 whose value just changed,
    // is black again.
    QCOMPARE(p.model.rowCount(), 201);
    for (int row : {0, added, 200}) QCOMPARE(p.colourOf(row), QColor(0, 0, 0));
}

// A hundred thousand lines arrive through load in one step; the model must hold them all,
// scrolling must reach the last, and clear must empty the model.
void PreviewTest::largeDocumentRefills() {
    Preview p;
    std::vector<std::string> lines;
    for (int i = 0; i < 100000; ++i)
        lines.push_back("memorykey." + std::to_string(i) + ".value = " + std::to_string(i));
    p.document.load(std::move(lines));
    QCOMPARE(p.model.rowCount(), 100000);
    QCOMPARE(p.text(99999), QStringLiteral("memorykey.99999.value = 99999"));
    p.view.scrollTo(p.model.index(99999));
    // Processing events lets the scroll take effect before the last row's rectangle is checked
    // against the viewport.
    QApplication::processEvents();
    QVERIFY(p.view.viewport()->rect().contains(p.view.visualRect(p.model.index(99999))));
    p.document.clear();
    QCOMPARE(p.model.rowCount(), 0);
}

void PreviewTest::editStartsOnlyOnTheSelectedLine() {
    Preview p;
    for (const char* line : {"a.1 = 1", "a.2 = 2", "a.3 = 3"}) p.document.addLine(line);

    // Nothing selected: Insert does nothing.
    p.view.selectionModel()->clear();
    QTest::keyClick(&p.view, Qt::Key_Insert);
    QVERIFY(!p.view.isEditing());

    // Right button on a line that is not the selected one: nothing, and the selection stays.
    p.select(1);
    QTest::mouseClick(p.view.viewport(), Qt::RightButton, {}, p.centreOf(2));
    QVERIFY(!p.view.isEditing());
    QCOMPARE(p.view.currentIndex().row(), 1);
    // Right button on the selected line opens the editor with the line's text selected.
    QTest::mouseClick(p.view.viewport(), Qt::RightButton, {}, p.centreOf(1));
    QVERIFY(p.view.isEditing());
    QCOMPARE(p.view.editor()->text(), QStringLiteral("a.2 = 2"));
    QCOMPARE(p.view.editor()->selectedText(), QStringLiteral("a.2 = 2"));
    QVERIFY(p.view.editor()->hasFocus());
    // A second start while editing changes nothing.
    QVERIFY(!p.view.beginEdit());
    QTest::keyClick(p.view.editor(), Qt::Key_Escape);
    QVERIFY(!p.view.isEditing());

    // A double click on the selected line, and Insert released, open it too.
    QTest::mouseDClick(p.view.viewport(), Qt::LeftButton, {}, p.centreOf(1));
    QVERIFY(p.view.isEditing());
    QTest::keyClick(p.view.editor(), Qt::Key_Escape);
    p.select(0);
    // Insert opens the editor on release, so a release alone is enough, and it opens on the newly
    // selected row 0.
    QTest::keyRelease(&p.view, Qt::Key_Insert);
    QVERIFY(p.view.isEditing());
    QCOMPARE(p.view.editor()->text(), QStringLiteral("a.1 = 1"));
}

// Saved is set first so the checks can show that an unchanged commit leaves it alone and a changed
// one clears it.
void PreviewTest::enterCommitsAndUnchangedSendsNothing() {
    Preview p;
    for (const char* line : {"account.1.label = a", "account.1.user_name = 2001"}) p.document.addLine(line);
    p.document.setSaved(true);

    p.select(1);
    QVERIFY(p.view.beginEdit());
    // Return with the text unchanged closes the editor without emitting lineEdited.
    QTest::keyClick(p.view.editor(), Qt::Key_Return);
    QVERIFY(!p.view.isEditing());
    QVERIFY(p.edits.isEmpty());
    QVERIFY(p.document.saved());

    QVERIFY(p.view.beginEdit());
    typeInto(p.view.editor(), QStringLiteral("account.1.user_name = 2002"));
    QTest::keyClick(p.view.editor(), Qt::Key_Return);
    QCOMPARE(p.edits.size(), 1);
    QCOMPARE(p.edits[0].newText, QStringLiteral("account.1.user_name = 2002"));
    QCOMPARE(p.edits[0].oldText, QStringLiteral("account.1.user_name = 2001"));
    // Replaced where it stands; the row stays selected; the work is unsaved.
    QCOMPARE(p.document.cfgLines().lines(),
             (std::vector<std::string>{"account.1.label = a", "account.1.user_name = 2002"}));
    QCOMPARE(p.text(1), QStringLiteral("account.1.user_name = 2002"));
    QVERIFY(p.view.selectionModel()->isSelected(p.model.index(1)));
    QVERIFY(!p.document.saved());
    // After the commit the focus is back on the list rather than on the closed editor.
    QVERIFY(p.view.hasFocus());
}

void PreviewTest::lineInALegacyEncodingKeepsItsBytesUnlessEdited() {
    Preview p;
    const std::string legacy = "account.1.label = \xC4\xE3\xBA\xC3";    // GBK bytes, not UTF-8
    p.document.load({"account.1.enable = 1", legacy});
    p.document.setSaved(true);

    // Opened and committed without a change: the bytes stay, nothing is reported.
    p.select(1);
    QVERIFY(p.view.beginEdit());
    commit(p.view);
    QVERIFY(p.edits.isEmpty());
    // The stored bytes are compared exactly: committing without a change must not re-encode the
    // line.
    QCOMPARE(p.document.cfgLines()[1], legacy);
    QVERIFY(p.document.saved());

    // Edited: the edit reaches the line, found by its bytes.
    QVERIFY(p.view.beginEdit());
    typeInto(p.view.editor(), QStringLiteral("account.1.label = Desk"));
    commit(p.view);
    QCOMPARE(p.edits.size(), 1);
    // The reported old line is the exact legacy bytes, not their UTF-8 decoding.
    QCOMPARE(p.edits[0].oldLine, legacy);
    QCOMPARE(p.document.cfgLines().lines(),
             (std::vector<std::string>{"account.1.enable = 1", "account.1.label = Desk"}));
    QVERIFY(!p.document.saved());
}

// In the main window, Escape in the editor must cancel the edit without closing the window: the
// window stays visible, the document keeps its old line, and no message box is shown.
void PreviewTest::escCancelsAndDoesNotCloseTheWindow() {
    TestProgramFolder folder;
    auto window = startMainWindow();
    window->show();
    window->document().addLine("account.1.label = a");
    CFontListBox* view = window->preview();
    view->setCurrentIndex(window->previewModel()->index(0));
    view->selectionModel()->select(window->previewModel()->index(0), QItemSelectionModel::ClearAndSelect);

    QVERIFY(view->beginEdit());
    typeInto(view->editor(), QStringLiteral("account.1.label = b"));
    QTest::keyClick(view->editor(), Qt::Key_Escape);
    QVERIFY(!view->isEditing());
    QCOMPARE(window->document().cfgLines().lines(), std::vector<std::string>{"account.1.label = a"});
    QVERIFY(window->isVisible());
    QVERIFY(window->messageBoxService().shownTexts().isEmpty());

    // Esc reaching the list itself while an editor is open cancels as well.
    QVERIFY(view->beginEdit());
    typeInto(view->editor(), QStringLiteral("x"));
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(!view->isEditing());
    QVERIFY(window->isVisible());
    QCOMPARE(window->document().cfgLines().lines(), std::vector<std::string>{"account.1.label = a"});
}

// Moving the focus ends an edit with commit; p.active is checked first so a failure here points to
// the window not being active rather than to the commit.
void PreviewTest::focusLossCommits() {
    Preview p;
    p.document.addLine("account.1.label = a");
    p.select(0);
    QVERIFY(p.view.beginEdit());
    typeInto(p.view.editor(), QStringLiteral("account.1.label = c"));
    QVERIFY(p.active);
    p.other.setFocus();    // as a click elsewhere does
    QVERIFY(!p.view.isEditing());
    QCOMPARE(p.document.cfgLines().lines(), std::vector<std::string>{"account.1.label = c"});

    // Scrolling the list ends the edit with commit too.
    for (int i = 2; i < 80; ++i) p.document.addLine("account." + std::to_string(i) + ".label = a");
    // The seventy-eight lines added just before make the list taller than its viewport, so the
    // scroll bar has room to move.
    p.view.scrollToTop();
    p.select(0);
    QVERIFY(p.view.beginEdit());
    typeInto(p.view.editor(), QStringLiteral("account.1.label = d"));
    p.view.verticalScrollBar()->setValue(p.view.verticalScrollBar()->maximum());
    QVERIFY(!p.view.isEditing());
    QCOMPARE(p.document.cfgLines()[0], std::string("account.1.label = d"));
}

// Emptying a line and pressing Enter, the keypad key, commits an empty text: lineEdited still
// fires, and the document removes the line instead of keeping a blank one, so row 1 becomes a.3 =
// 3.
void PreviewTest::emptiedLineIsRemoved() {
    Preview p;
    for (const char* line : {"a.1 = 1", "a.2 = 2", "a.3 = 3"}) p.document.addLine(line);
    p.select(1);
    QVERIFY(p.view.beginEdit());
    typeInto(p.view.editor(), QString());
    QTest::keyClick(p.view.editor(), Qt::Key_Enter);
    QCOMPARE(p.edits.size(), 1);
    QCOMPARE(p.edits[0].newText, QString());
    QCOMPARE(p.document.cfgLines().lines(), (std::vector<std::string>{"a.1 = 1", "a.3 = 3"}));
    QCOMPARE(p.model.rowCount(), 2);
    QCOMPARE(p.text(1), QStringLiteral("a.3 = 3"));
    QVERIFY(!p.document.saved());
}

// Rows are selected in the order 3, 0, 2, yet Ctrl+C copies them in row order, each followed by a
// line feed, the last one included.
void PreviewTest::copyGivesSelectedLinesEachEndingInLineFeed() {
    Preview p;
    for (const char* line : {"a.1 = 1", "a.2 = 2", "a.3 = 3", "a.4 = 4"}) p.document.addLine(line);
    p.view.selectionModel()->clear();
    for (int row : {3, 0, 2}) p.view.selectionModel()->select(p.model.index(row), QItemSelectionModel::Select);
    QTest::keyClick(&p.view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("a.1 = 1\na.3 = 3\na.4 = 4\n"));
}

// The conversion tab previews the template's lines apart from the version line, the comment and
// the blank line, two rows here. An edit there changes only the conversion preview lines, never
// the document, and survives switching to the Phone tab, which shows the document's one line, and
// back.
void PreviewTest::mainWindowEditsTheConversionLinesOnTab3() {
    TestProgramFolder folder;
    auto window = startMainWindow();
    window->document().addLine("account.1.label = a");
    window->document().setSaved(true);
    folder.writeFile("template.cfg", "#!version:1.0.0.1\n# note\n\naccount.1.user_name = 1\naccount.1.password = p\n");
    // The template is loaded into the conversion engine before the window fills its conversion
    // preview from it.
    ConversionEngine::Instance().LoadTemplatePreview(folder.path() / "template.cfg");
    window->findChild<QTabWidget*>(QStringLiteral("pageTabWidget"))->setCurrentIndex(int(Tab::Conversion));
    window->loadConversionPreview();
    CFontListBox* view = window->preview();
    QCOMPARE(window->previewModel()->rowCount(), 2);

    view->setCurrentIndex(window->previewModel()->index(1));
    view->selectionModel()->select(window->previewModel()->index(1), QItemSelectionModel::ClearAndSelect);
    QVERIFY(view->beginEdit());
    typeInto(view->editor(), QStringLiteral("account.1.password = q"));
    // endEdit(true) ends the edit with commit directly, without a key event.
    view->endEdit(true);
    QCOMPARE(window->conversionPreviewLines()[1], std::string("account.1.password = q"));
    QCOMPARE(window->document().cfgLines().lines(), std::vector<std::string>{"account.1.label = a"});

    // The edited preview is kept across tab changes.
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("pageTabWidget"));
    tabs->setCurrentIndex(int(Tab::Phone));
    QCOMPARE(window->previewModel()->rowCount(), 1);
    tabs->setCurrentIndex(int(Tab::Conversion));
    QCOMPARE(window->previewModel()->lineAt(1), std::string("account.1.password = q"));
}

// Each edit is made on row 0 of the list shown at the time and ends when another tab is clicked;
// the edited text must land in that list, the document first and then the conversion preview, and
// never in the list the new tab shows.
void PreviewTest::clickingAnotherTabCommitsTheEdit() {
    TestProgramFolder folder;
    auto window = startMainWindow();
    window->show();
    window->document().addLine("account.1.label = a");
    folder.writeFile("template.cfg", "#!version:1.0.0.1\naccount.1.password = p\n");
    ConversionEngine::Instance().LoadTemplatePreview(folder.path() / "template.cfg");
    window->loadConversionPreview();
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("pageTabWidget"));
    CFontListBox* view = window->preview();
    const auto editFirstRow = [&](const QString& text) {
        view->setCurrentIndex(window->previewModel()->index(0));
        view->selectionModel()->select(window->previewModel()->index(0), QItemSelectionModel::ClearAndSelect);
        QVERIFY(view->beginEdit());
        typeInto(view->editor(), text);
    };
    // A tab takes no focus when clicked; the edit still ends with commit, into the list it was made on.
    const auto clickTab = [&](Tab tab) {
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(int(tab)).center());
        QCOMPARE(tabs->currentIndex(), int(tab));
        QVERIFY(!view->isEditing());
    };

    editFirstRow(QStringLiteral("account.1.label = b"));
    clickTab(Tab::Conversion);
    QCOMPARE(window->document().cfgLines().lines(), std::vector<std::string>{"account.1.label = b"});
    QCOMPARE(window->conversionPreviewLines()[0], std::string("account.1.password = p"));

    editFirstRow(QStringLiteral("account.1.password = q"));
    clickTab(Tab::Phone);
    QCOMPARE(window->conversionPreviewLines()[0], std::string("account.1.password = q"));
    QCOMPARE(window->document().cfgLines().lines(), std::vector<std::string>{"account.1.label = b"});
}

void PreviewTest::editOfALineThatWentAwayIsSaid() {
    TestProgramFolder folder;
    auto window = startMainWindow();
    MessageBoxService& messages = window->messageBoxService();
    messages.setTestMode(true);
    window->document().load({"account.1.label = a", "account.1.password = p"});
    CFontListBox* view = window->preview();
    view->setCurrentIndex(window->previewModel()->index(1));
    view->selectionModel()->select(window->previewModel()->index(1), QItemSelectionModel::ClearAndSelect);
    QVERIFY(view->beginEdit());
    typeInto(view->editor(), QStringLiteral("account.1.password = q"));
    // The line goes away while its editor is open (another page rewrote the document).
    window->document().cfgLines().eraseAt(1);
    view->endEdit(true);
    QCOMPARE(window->document().cfgLines().lines(), std::vector<std::string>{"account.1.label = a"});
    QCOMPARE(messages.shownTexts(),
             QStringList{QStringLiteral("The edited line is no longer in the file; the edit was not applied: "
                                        "account.1.password = q")});

    // An edit that finds its line says nothing.
    messages.clearShown();
    view->setCurrentIndex(window->previewModel()->index(0));
    view->selectionModel()->select(window->previewModel()->index(0), QItemSelectionModel::ClearAndSelect);
    QVERIFY(view->beginEdit());
    typeInto(view->editor(), QStringLiteral("account.1.label = b"));
    view->endEdit(true);
    QCOMPARE(window->document().cfgLines().lines(), std::vector<std::string>{"account.1.label = b"});
    QVERIFY(messages.shownTexts().isEmpty());
}

QTEST_MAIN(PreviewTest)
#include "preview_test.moc"
