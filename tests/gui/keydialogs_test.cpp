// The key dialogs (line, memory, programmable and expansion-module keys) on the
// fixture data set tests/fixtures/keydialogs: what the family shares as one
// table over the four dialogs, then what each member does differently, the
// menu and hot-spot openers, and one path on the delivered data set.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "core/base/language.h"
#include "core/base/programpaths.h"
#include "core/catalogue/phonedatacatalog.h"
#include "core/document/configdocument.h"
#include "gui/dsskeycfgdlg.h"
#include "gui/expkeycfgdlg.h"
#include "gui/keydialoglauncher.h"
#include "gui/linekeycfgdlg.h"
#include "gui/ordalisdlg.h"
#include "gui/programmablekeydlg.h"
#include "support/guitestfolder.h"
#include "support/windowprobes.h"

using namespace ordalis;
namespace fs = std::filesystem;

namespace {

// Selects which of the four key dialogs open() builds and which prefix prefixOf() returns; each
// row of the shared family table carries one value.
enum class Member { Line, Memory, Programmable, Expansion };

// Default device for open(); prefixOf() and the counts used by the tests below assume this
// device's keys.
const char* const kPine = "Pine-50";      // 2 accounts, 12 line keys, 3 memory keys, 2 modules of 4 keys
// Used only by the extension test, where this device writes the extension field under a different
// key name than Pine-50.
const char* const kBirch = "Birch-77";    // 1 account, 2 line keys

// Each test builds its own Fixture, so every test starts from a freshly loaded catalogue and an
// empty document; nothing written by one test is seen by another.
struct Fixture {
    // The catalogue reads the small fixture data set under the source tree, not the delivered one;
    // that data set is what gives Pine-50 and Birch-77 their counts.
    PhoneDataCatalog catalog{fs::path(ORDALIS_SOURCE_DIR) / "tests/fixtures/keydialogs"};
    ConfigDocument document;

    Fixture() { catalog.load(); }
    // Several tests switch to Chinese; resetting the language here keeps that switch from reaching
    // the next test, even when a test fails partway.
    ~Fixture() { setCurrentLanguage(Language::English); }

    // A snapshot of every document line in document order; tests compare it before and after
    // clicks to prove that nothing was written or removed.
    std::vector<std::string> lines() const { return document.cfgLines().lines(); }
    // Matches a whole line exactly, so "linekey.1.type = 15" is not found by "linekey.1.type = 1".
    bool has(const std::string& line) const { return document.cfgLines().findLastEqual(line).has_value(); }
    // The lines of one key (its prefix and a dot), in order.
    std::vector<std::string> linesOf(const std::string& prefix) const {
        // Filters lines by prefix plus a dot, so linesOf("linekey.1") keeps "linekey.1.type = 13"
        // but not "linekey.10.type = 5". The result keeps document order, and the exact vector
        // comparisons in the tests depend on that order.
        std::vector<std::string> found;
        for (const std::string& line : lines()) {
            if (line.starts_with(prefix + ".")) found.push_back(line);
        }
        return found;
    }
};

// A dialog as its opener makes it: the counts of the device, a key and a type position.
std::unique_ptr<CKeyCfgDlgBase> open(Member member, Fixture& fixture, const std::string& device = kPine,
                                     int keyPosition = 0, int defaultTypePosition = 0) {
    // Bundles the document the dialog writes into, the catalogue it reads keys and types from, and
    // the device name.
    KeyDialogContext context{fixture.document, fixture.catalog, device};
    // The fields are key position, default type position, key count and account count. Key count
    // starts at 0 and is filled in only for the line and memory dialogs; the programmable and
    // expansion dialogs are built with 0.
    KeyDialogStart start{keyPosition, defaultTypePosition, 0, fixture.catalog.accountNum(device)};
    switch (member) {
    case Member::Line:
        start.keyCount = fixture.catalog.lineKeyNum(device);
        return std::make_unique<CLineKeyCfgDlg>(std::move(context), start);
    case Member::Memory:
        start.keyCount = fixture.catalog.memoryKeyNum(device);
        return std::make_unique<CDssKeyCfgDlg>(std::move(context), start);
    case Member::Programmable: return std::make_unique<CProgrammableKeyDlg>(std::move(context), start);
    case Member::Expansion: return std::make_unique<CExpKeyCfgDlg>(std::move(context), start);
    }
    // Reached only for a value outside the four enumerators.
    return nullptr;
}

// The prefix of the key at a position of the list on Pine-50 (expansion keys: module 1).
std::string prefixOf(Member member, int position) {
    // Positions are zero-based and key numbers one-based: position 1 gives "linekey.2".
    const std::string number = std::to_string(position + 1);
    switch (member) {
    case Member::Line: return "linekey." + number;
    case Member::Memory: return "memorykey." + number;
    // Pine-50's programmable list holds the keys numbered 1 and 5 (see the programmable test), so
    // position 0 maps to key 1 and any other position to key 5. The spelling "programablekey" is
    // the key name the dialog writes.
    case Member::Programmable: return position == 0 ? "programablekey.1" : "programablekey.5";
    // Always module 1; the tests that address module 2 build those prefixes themselves.
    case Member::Expansion: return "expansion_module.1.key." + number;
    }
    return {};
}

// The lookup helpers find children by object name and return null when the dialog has no such
// widget. The memory-dialog checks rely on that null for the label field and the Account button.
QComboBox* combo(QWidget* dialog, const char* name) { return dialog->findChild<QComboBox*>(QString::fromLatin1(name)); }
QLineEdit* edit(QWidget* dialog, const char* name) { return dialog->findChild<QLineEdit*>(QString::fromLatin1(name)); }
QPushButton* button(QWidget* dialog, const char* name) {
    return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
}

// Types are chosen by their value in the item data, not by position, because the same value sits
// at different positions in different dialogs. In the expansion list, for example, value 13 is at
// position 2.
void selectType(QWidget* dialog, int value) {
    QComboBox* types = combo(dialog, "typeComboBox");
    const int position = types->findData(value);
    QVERIFY2(position >= 0, qPrintable(QStringLiteral("no type %1").arg(value)));
    types->setCurrentIndex(position);
}

QList<int> itemNumbers(QComboBox* box) {
    QList<int> numbers;
    for (int i = 0; i < box->count(); ++i) numbers << box->itemData(i).toInt();
    return numbers;
}

// Modify is shown (the key is configured), else Add.
bool showsModify(QWidget* dialog) {
    // Uses isHidden rather than isVisible because most dialogs here are never shown, and isVisible
    // is false for every child of an unshown window. The check is true only when Modify is not
    // hidden and Add is hidden.
    const bool modify = !button(dialog, "modifyButton")->isHidden();
    return modify && button(dialog, "addButton")->isHidden();
}

// English form of the prefix that marks configured keys in the key list; the Chinese form is
// checked on its own in marksAreKeyAware.
const QString kMark = QStringLiteral("Configured-");

// A copy of the built data set (build/bin/resource) as the program folder and
// the current folder while it lives.
class DeliveredDataSet {
public:
    // Stores the working folder before anything changes, so the destructor can restore it even
    // when setup stops early.
    DeliveredDataSet() : previousCurrent_(QDir::currentPath()) {
        const fs::path delivered = fs::path(ORDALIS_BINARY_DIR) / "bin";
        // If the temporary folder could not be made or the build has no PhoneConfig.xml, setup
        // stops with ready_ false. Nothing has been copied or changed at that point, and the tests
        // then skip.
        if (!home_.isValid() || !fs::exists(delivered / "resource/Autop/Image/PhoneConfig.xml")) return;
        const fs::path folder(home_.path().toStdString());
        // Tests work on a copy, so Add clicks on the delivered data set never reach the build
        // output.
        fs::copy(delivered / "resource", folder / "resource", fs::copy_options::recursive);
        // cipher.cfg is copied only when the build has one; its absence does not stop setup.
        if (fs::exists(delivered / "cipher.cfg")) fs::copy_file(delivered / "cipher.cfg", folder / "cipher.cfg");
        // Both the current folder and the program folder point at the copy before ready_ is set,
        // so a ready data set always has both in place.
        QDir::setCurrent(home_.path());
        setProgramFolder(folder);
        ready_ = true;
    }
    // The body runs before the members are destroyed, so the program folder is cleared and the old
    // working folder restored before home_ removes the temporary folder.
    ~DeliveredDataSet() {
        setProgramFolder({});
        QDir::setCurrent(previousCurrent_);
    }
    // Copying is disabled because one instance owns the change to the process-wide current folder
    // and program folder; a copy would restore them a second time.
    DeliveredDataSet(const DeliveredDataSet&) = delete;
    DeliveredDataSet& operator=(const DeliveredDataSet&) = delete;

    bool ready() const { return ready_; }

private:
    // Removed together with its contents when the object is destroyed.
    QTemporaryDir home_;
    QString previousCurrent_;
    bool ready_ = false;
};

}    // namespace

// Qt Test runs each private slot as a test, and a slot named X_data supplies the rows for slot X.
// The moc file included at the end provides the Q_OBJECT code for this class, which is declared in
// a .cpp file.
class KeyDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // The family, one table over the four dialogs.
    void family_data();
    void marksAreKeyAware();
    // The shared-family tests all forward to family_data, so each one runs once per dialog with
    // the same four rows.
    void marksAreKeyAware_data() { family_data(); }
    void addModifyDelete();
    void addModifyDelete_data() { family_data(); }
    void lineListKinds();
    void lineListKinds_data();
    void reopenSelectsWhatWasWritten();
    void reopenSelectsWhatWasWritten_data() { family_data(); }
    void enterAndEscape();
    void enterAndEscape_data() { family_data(); }
    void nothingWrittenWithoutKeyOrType();
    void nothingWrittenWithoutKeyOrType_data() { family_data(); }

    // Where the members differ.
    void hotSpotPreselectsKeyAndDefaultType_data();
    void hotSpotPreselectsKeyAndDefaultType();
    void fieldsOfTheLineAndMemoryKeys();
    void extensionKeyByDevice_data();
    void extensionKeyByDevice();
    void programmableKeysByIndexWithPhonebookAndHistory_data();
    void programmableKeysByIndexWithPhonebookAndHistory();
    void expansionModuleAndKeyAddressing_data();
    void expansionModuleAndKeyAddressing();
    void expansionTypeChangeLeavesFieldsEmpty();
    void expansionLeavesOutNamelessTypes();
    void deleteRemovesEveryLineOfTheKey();

    // Openers.
    void menuOpensTheDialogsWithTheDeviceCounts();
    void thirdLineKeyHotSpotOnTheDeliveredDataSet();
    void everyDeliveredModelAndHotSpot();
};

// The member column selects the dialog. The secondKey column is the unmarked text of the key
// list's second entry, which is "OK" for the programmable dialog because Pine-50's second
// programmable key carries that layout text.
void KeyDialogsTest::family_data() {
    QTest::addColumn<Member>("member");
    QTest::addColumn<QString>("secondKey");    // text of the list's second entry
    QTest::newRow("line") << Member::Line << QStringLiteral("linekey 2");
    QTest::newRow("memory") << Member::Memory << QStringLiteral("memorykey 2");
    QTest::newRow("programmable") << Member::Programmable << QStringLiteral("OK");
    QTest::newRow("expansion") << Member::Expansion << QStringLiteral("Key 2");
}

// Checks that the configured mark follows the document key by key, and that a key whose prefix
// only begins with another key's text does not get marked.
void KeyDialogsTest::marksAreKeyAware() {
    QFETCH(Member, member);
    QFETCH(QString, secondKey);
    Fixture fixture;
    // Configures the second key (position 1) as type 13, so only that entry should carry the mark.
    fixture.document.addLine(prefixOf(member, 1) + ".type = 13");
    // Key 10 (or 50): its lines contain the first key's prefix as text, yet are not that key's.
    fixture.document.addLine(prefixOf(member, 0) + "0.type = 5");
    // For the line dialog these two lines are "linekey.10.type = 5" and "linekey.10.value = 7";
    // they begin with "linekey.1" but not with "linekey.1.".
    fixture.document.addLine(prefixOf(member, 0) + "0.value = 7");

    auto dialog = open(member, fixture);
    QComboBox* keys = combo(dialog.get(), "keyComboBox");
    // The dialog opens on position 0, and that key is left unmarked despite the key-10 lines
    // above.
    QCOMPARE(keys->currentIndex(), 0);
    QVERIFY(!keys->itemText(0).startsWith(kMark));
    QCOMPARE(keys->itemText(1), kMark + secondKey);
    // An unconfigured key shows Add, not Modify.
    QVERIFY(!showsModify(dialog.get()));

    // Selecting the marked key switches the buttons to Modify and loads type 13 from the document.
    keys->setCurrentIndex(1);
    QVERIFY(showsModify(dialog.get()));
    QCOMPARE(combo(dialog.get(), "typeComboBox")->currentData().toInt(), 13);

    // In Chinese the mark is the translated one.
    setCurrentLanguage(Language::Chinese);
    // The language is read when the dialog is built, so this second dialog shows the translated
    // mark; the Fixture destructor switches back to English.
    auto chinese = open(member, fixture);
    QVERIFY(combo(chinese.get(), "keyComboBox")->itemText(1).startsWith(QStringLiteral("已配置-")));
}

// Runs Add, Modify and Delete on the first key of each dialog and checks that a neighbouring key
// sharing the text prefix is never touched.
void KeyDialogsTest::addModifyDelete() {
    QFETCH(Member, member);
    QFETCH(QString, secondKey);
    Fixture fixture;
    const std::string prefix = prefixOf(member, 0);
    // For the line dialog this is "linekey.10.type = 5", which begins with the text of key 1.
    const std::string neighbour = prefix + "0.type = 5";
    fixture.document.addLine(neighbour);

    auto dialog = open(member, fixture);
    QWidget* window = dialog.get();
    selectType(window, 13);    // Speed Dial: value, label, Line
    edit(window, "valueLineEdit")->setText(QStringLiteral("2001"));
    QLineEdit* label = edit(window, "labelLineEdit");
    // The memory dialog has no label field, so the label is typed, and expected, only where the
    // field exists.
    if (label) label->setText(QStringLiteral("Desk"));
    combo(window, "lineComboBox")->setCurrentIndex(1);    // Line 2
    QTest::mouseClick(button(window, "addButton"), Qt::LeftButton);

    // The exact order of the expected lines matters because linesOf keeps document order; the
    // label line comes first when the dialog has one.
    std::vector<std::string> expected{prefix + ".line = 2", prefix + ".type = 13", prefix + ".value = 2001"};
    if (label) expected.insert(expected.begin(), prefix + ".label = Desk");
    QCOMPARE(fixture.linesOf(prefix), expected);
    QVERIFY(fixture.has(neighbour));
    // After Add, the first entry starts with the mark and the buttons switch to Modify.
    QCOMPARE(combo(window, "keyComboBox")->itemText(0).left(kMark.size()), kMark);
    QVERIFY(showsModify(window));

    edit(window, "valueLineEdit")->setText(QStringLiteral("2002"));
    QTest::mouseClick(button(window, "modifyButton"), Qt::LeftButton);
    // The value line is at index 3 when a label line precedes it, else at index 2.
    expected[label ? 3 : 2] = prefix + ".value = 2002";
    QCOMPARE(fixture.linesOf(prefix), expected);
    // Modify leaves exactly one mark on the entry, so it does not prefix the text again.
    QCOMPARE(combo(window, "keyComboBox")->itemText(0).count(kMark), 1);
    QVERIFY(showsModify(window));

    // Delete removes every line of key 1 but keeps the neighbour, and the entry returns to
    // unmarked with Add shown.
    QTest::mouseClick(button(window, "deleteButton"), Qt::LeftButton);
    QVERIFY(fixture.linesOf(prefix).empty());
    QVERIFY(fixture.has(neighbour));
    QVERIFY(!combo(window, "keyComboBox")->itemText(0).startsWith(kMark));
    QVERIFY(!showsModify(window));
}

void KeyDialogsTest::lineListKinds_data() {
    QTest::addColumn<Member>("member");
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("accountLines");
    QTest::addColumn<QStringList>("phonebooks");
    const QStringList english{"Line 1", "Line 2"};
    const QStringList chinese{"线路 1", "线路 2"};
    const QStringList booksEnglish{"XML Phonebook 0", "XML Phonebook 1", "XML Phonebook 2"};
    const QStringList booksChinese{"XML电话簿 0", "XML电话簿 1", "XML电话簿 2"};
    // Builds eight rows, one per dialog and language, named like "line English".
    for (auto [member, name] :
         {std::pair{Member::Line, "line"}, std::pair{Member::Memory, "memory"},
          std::pair{Member::Programmable, "programmable"}, std::pair{Member::Expansion, "expansion"}}) {
        QTest::addRow("%s English", name) << member << Language::English << english << booksEnglish;
        QTest::addRow("%s Chinese", name) << member << Language::Chinese << chinese << booksChinese;
    }
}

// Account lines for line_string "line", else the translated stem with 0 to
// line_max_index - 1; the same keys are written in either language.
void KeyDialogsTest::lineListKinds() {
    QFETCH(Member, member);
    QFETCH(Language, language);
    QFETCH(QStringList, accountLines);
    QFETCH(QStringList, phonebooks);
    Fixture fixture;
    setCurrentLanguage(language);
    auto dialog = open(member, fixture);
    QWidget* window = dialog.get();
    QComboBox* lines = combo(window, "lineComboBox");

    // Type 15 lists Pine-50's two accounts with item numbers 1 and 2, and the first one is
    // selected.
    selectType(window, 15);    // Line
    QCOMPARE(guitest::entries(lines), accountLines);
    QCOMPARE(itemNumbers(lines), (QList<int>{1, 2}));
    QCOMPARE(lines->currentIndex(), 0);
    QVERIFY(lines->isEnabled());

    // Type 21 replaces the list with three phonebooks numbered from 0, so the number written is
    // the item data, not position plus 1.
    selectType(window, 21);    // XML Group
    QCOMPARE(guitest::entries(lines), phonebooks);
    QCOMPARE(itemNumbers(lines), (QList<int>{0, 1, 2}));
    QCOMPARE(lines->currentIndex(), 0);
    // Picking index 2 writes "xml_phonebook = 2" and no ".line" key at all; Match::Key checks for
    // the key name whatever its value.
    lines->setCurrentIndex(2);
    QTest::mouseClick(button(window, "addButton"), Qt::LeftButton);
    const std::string prefix = prefixOf(member, 0);
    QVERIFY(fixture.has(prefix + ".xml_phonebook = 2"));
    QVERIFY(fixture.has(prefix + ".type = 21"));
    QVERIFY(!fixture.document.cfgLines().containsKey(prefix + ".line", Match::Key));

    selectType(window, 5);    // DND: no Line list
    // The list is emptied and disabled, not just disabled.
    QCOMPARE(lines->count(), 0);
    QVERIFY(!lines->isEnabled());
}

// The inner scope destroys the first dialog before the second opens, so the second can only learn
// the key from the document.
void KeyDialogsTest::reopenSelectsWhatWasWritten() {
    QFETCH(Member, member);
    Fixture fixture;
    {
        auto dialog = open(member, fixture);
        selectType(dialog.get(), 16);    // BLF: value, label, Line, extension
        edit(dialog.get(), "valueLineEdit")->setText(QStringLiteral("sip:2003@pbx"));
        // The text holds an "=", and reopening must return all of it, "*97=1", not just the part
        // before or after that sign.
        edit(dialog.get(), "extensionLineEdit")->setText(QStringLiteral("*97=1"));
        combo(dialog.get(), "lineComboBox")->setCurrentIndex(1);
        QTest::mouseClick(button(dialog.get(), "addButton"), Qt::LeftButton);
    }
    const std::string prefix = prefixOf(member, 0);
    // For Pine-50 the extension field is written under pickup_value; the Birch-77 row of
    // extensionKeyByDevice shows the other key name.
    QVERIFY(fixture.has(prefix + ".pickup_value = *97=1"));

    // A menu opening asks for the first type; the document's type wins.
    auto dialog = open(member, fixture);
    QWidget* window = dialog.get();
    QVERIFY(combo(window, "keyComboBox")->itemText(0).startsWith(kMark));
    QVERIFY(showsModify(window));
    QCOMPARE(combo(window, "typeComboBox")->currentData().toInt(), 16);
    QCOMPARE(edit(window, "valueLineEdit")->text(), QStringLiteral("sip:2003@pbx"));
    QCOMPARE(edit(window, "extensionLineEdit")->text(), QStringLiteral("*97=1"));    // all after the first "="
    QCOMPARE(combo(window, "lineComboBox")->currentData().toInt(), 2);

    // Selecting another key and coming back loads the key again.
    combo(window, "keyComboBox")->setCurrentIndex(1);
    QVERIFY(!showsModify(window));
    QCOMPARE(edit(window, "valueLineEdit")->text(), QString());
    combo(window, "keyComboBox")->setCurrentIndex(0);
    QCOMPARE(combo(window, "lineComboBox")->currentData().toInt(), 2);
    QCOMPARE(edit(window, "valueLineEdit")->text(), QStringLiteral("sip:2003@pbx"));
}

void KeyDialogsTest::enterAndEscape() {
    QFETCH(Member, member);
    Fixture fixture;
    // Only the expansion dialog closes on Return or Enter; the other three stay open, and every
    // dialog closes on Escape.
    const bool enterCloses = member == Member::Expansion;
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        // A fresh dialog for each key, shown and exposed so that the focus and key events reach
        // the value field.
        auto dialog = open(member, fixture);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        selectType(dialog.get(), 13);
        edit(dialog.get(), "valueLineEdit")->setFocus();
        QTest::keyClick(edit(dialog.get(), "valueLineEdit"), static_cast<Qt::Key>(key));
        const bool closes = key == Qt::Key_Escape || enterCloses;
        QCOMPARE(dialog->isVisible(), !closes);
        // None of the three keys writes a line, not even Enter on the expansion dialog where it
        // closes the window.
        QVERIFY(fixture.lines().empty());
    }
}

// An empty key list (no layout, no keys) or an empty type list: the buttons
// write and remove nothing.
void KeyDialogsTest::nothingWrittenWithoutKeyOrType() {
    // Covers three cases where the buttons must do nothing: an empty key list, a key position
    // beyond the list, and an empty type list.
    QFETCH(Member, member);
    Fixture fixture;
    // Pre-existing lines that a wrongly aimed delete could remove; comparing against before
    // catches that.
    fixture.document.addLine("linekey.1.type = 15");
    fixture.document.addLine("expansion_module.1.key.1.type = 15");
    const std::vector<std::string> before = fixture.lines();
    // "Unknown-1" is not in the catalogue, so the key list is empty and keyPrefix is an empty
    // string.
    auto dialog = open(member, fixture, "Unknown-1");
    QWidget* window = dialog.get();
    QCOMPARE(combo(window, "keyComboBox")->count(), 0);
    QCOMPARE(dialog->keyPrefix(), std::string());
    // click() is called on every button, including those the dialog hides, so every action is
    // tried.
    for (const char* name : {"addButton", "modifyButton", "deleteButton"}) button(window, name)->click();
    QCOMPARE(fixture.lines(), before);

    // A key position beyond the list (a hot spot the device has no key for) selects no other key.
    auto beyond = open(member, fixture, kPine, 40);
    QCOMPARE(combo(beyond.get(), "keyComboBox")->currentIndex(), -1);
    QVERIFY(!showsModify(beyond.get()));
    for (const char* name : {"addButton", "modifyButton", "deleteButton"}) button(beyond.get(), name)->click();
    QCOMPARE(fixture.lines(), before);

    // Keys but no type for the device (a catalogue without types): nothing either.
    const PhoneDataCatalog empty;
    // Start values: key position 0, type position 0, 3 keys and 1 account, so the key list is not
    // empty while the type list is.
    CLineKeyCfgDlg lineKeys(KeyDialogContext{fixture.document, empty, kPine}, KeyDialogStart{0, 0, 3, 1});
    QCOMPARE(combo(&lineKeys, "typeComboBox")->count(), 0);
    QVERIFY(!edit(&lineKeys, "valueLineEdit")->isEnabled());
    // add and modify are called directly rather than through the buttons; they write nothing
    // either.
    lineKeys.add();
    lineKeys.modify();
    QCOMPARE(fixture.lines(), before);
}

void KeyDialogsTest::hotSpotPreselectsKeyAndDefaultType_data() {
    QTest::addColumn<Member>("member");
    QTest::addColumn<int>("keyPosition");
    QTest::addColumn<int>("defaultType");
    QTest::addColumn<int>("kind");
    // Position 4 for type 15 on the line-key row counts only supported types, so a hidden type
    // ahead of it does not shift the index.
    QTest::addColumn<int>("typePosition");    // among the supported types: "Hidden" is not counted
    QTest::addColumn<QString>("typeLine");
    QTest::newRow("third line key") << Member::Line << 2 << 15 << kLineKeyKind << 4 << "linekey.3.type = 15";
    QTest::newRow("second memory key") << Member::Memory << 1 << 13 << kMemoryKeyKind << 2 << "memorykey.2.type = 13";
    QTest::newRow("OK key") << Member::Programmable << 1 << 21 << kProgramKeyKind << 5 << "programablekey.5.type = 21";
}

void KeyDialogsTest::hotSpotPreselectsKeyAndDefaultType() {
    QFETCH(Member, member);
    QFETCH(int, keyPosition);
    QFETCH(int, defaultType);
    QFETCH(int, kind);
    QFETCH(int, typePosition);
    QFETCH(QString, typeLine);
    Fixture fixture;
    // The test first checks that the catalogue maps the default type value to this position, the
    // same conversion the openers do before building a dialog.
    QCOMPARE(fixture.catalog.keyTypeIndex(defaultType, kPine, kind), typePosition);
    {
        // The hot spot passes its key position and type position; the dialog selects both, still
        // shows Add, and Add writes the default type.
        auto dialog = open(member, fixture, kPine, keyPosition, typePosition);
        QCOMPARE(combo(dialog.get(), "keyComboBox")->currentIndex(), keyPosition);
        QCOMPARE(combo(dialog.get(), "typeComboBox")->currentIndex(), typePosition);
        QCOMPARE(combo(dialog.get(), "typeComboBox")->currentData().toInt(), defaultType);
        QVERIFY(!showsModify(dialog.get()));
        QTest::mouseClick(button(dialog.get(), "addButton"), Qt::LeftButton);
    }
    QVERIFY(fixture.has(typeLine.toStdString()));

    // A configured key takes its type from the document, not from the hot spot.
    const std::string prefix = typeLine.section(QStringLiteral(".type"), 0, 0).toStdString();
    // The optional is dereferenced directly because Add above wrote this key, as the previous
    // check confirmed.
    fixture.document.eraseLineAt(*fixture.document.cfgLines().findLine(prefix + ".type", Match::Key));
    fixture.document.addLine(prefix + ".type = 5");
    // The same hot spot opens again, but the key now holds type 5 in the document, and that type
    // wins over the hot spot's default.
    auto dialog = open(member, fixture, kPine, keyPosition, typePosition);
    QVERIFY(showsModify(dialog.get()));
    QCOMPARE(combo(dialog.get(), "typeComboBox")->currentData().toInt(), 5);
}

void KeyDialogsTest::fieldsOfTheLineAndMemoryKeys() {
    Fixture fixture;
    auto line = open(Member::Line, fixture);
    auto memory = open(Member::Memory, fixture);
    QCOMPARE(line->windowTitle(), QStringLiteral("Key Configuration:Line"));
    QCOMPARE(memory->windowTitle(), QStringLiteral("Key Configuration:Memory"));
    // Compared exactly: the line dialog's Add text has a trailing space and the memory dialog's
    // does not.
    QCOMPARE(button(line.get(), "addButton")->text(), QStringLiteral("Add "));
    QCOMPARE(button(memory.get(), "addButton")->text(), QStringLiteral("Add"));
    // Null results from the helpers: the memory dialog has no label field and no Account button.
    QVERIFY(!edit(memory.get(), "labelLineEdit"));
    QVERIFY(!button(memory.get(), "accountButton"));

    // The Account button follows account_edit (Line has it; the memory dialog
    // has no such button even where its type sets the flag).
    QPushButton* account = button(line.get(), "accountButton");
    // The Account button follows the chosen type's account_edit flag: it is off for Speed Dial
    // (13) and on for Line (15).
    selectType(line.get(), 13);
    QVERIFY(!account->isEnabled());
    selectType(line.get(), 15);
    QVERIFY(account->isEnabled());
    QVERIFY(edit(line.get(), "labelLineEdit")->isEnabled());
    // Line (15) enables the label but not the value.
    QVERIFY(!edit(line.get(), "valueLineEdit")->isEnabled());

    // The line-key dialog loads the key's values whatever type is chosen.
    fixture.document.addLine("linekey.1.type = 13");
    fixture.document.addLine("linekey.1.value = 2001");
    auto again = open(Member::Line, fixture);
    selectType(again.get(), 16);
    QCOMPARE(edit(again.get(), "valueLineEdit")->text(), QStringLiteral("2001"));

    setCurrentLanguage(Language::Chinese);
    auto chinese = open(Member::Line, fixture);
    // The Chinese strings are compared exactly as the dialogs should show them after the language
    // switch.
    QCOMPARE(chinese->windowTitle(), QStringLiteral("账号按键配置"));
    QCOMPARE(combo(chinese.get(), "keyComboBox")->itemText(1), QStringLiteral("账号键 2"));
    QCOMPARE(combo(chinese.get(), "typeComboBox")->itemText(2), QStringLiteral("快速拨号"));    // Speed Dial
    auto chineseMemory = open(Member::Memory, fixture);
    QCOMPARE(combo(chineseMemory.get(), "keyComboBox")->itemText(0), QStringLiteral("存储键 1"));
}

void KeyDialogsTest::extensionKeyByDevice_data() {
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("written");
    // The same extension typed into the same field is written as pickup_value for Pine-50 and as
    // extension for Birch-77.
    QTest::newRow("other device") << kPine << "linekey.1.pickup_value = 300";
    QTest::newRow("Birch device") << kBirch << "linekey.1.extension = 300";
}

void KeyDialogsTest::extensionKeyByDevice() {
    QFETCH(QString, device);
    QFETCH(QString, written);
    Fixture fixture;
    auto dialog = open(Member::Line, fixture, device.toStdString());
    selectType(dialog.get(), 16);    // BLF
    QVERIFY(edit(dialog.get(), "extensionLineEdit")->isEnabled());
    edit(dialog.get(), "extensionLineEdit")->setText(QStringLiteral("300"));
    QTest::mouseClick(button(dialog.get(), "addButton"), Qt::LeftButton);
    QVERIFY(fixture.has(written.toStdString()));
    QCOMPARE(fixture.linesOf("linekey.1").size(), std::size_t(5));    // type, value, label, line, extension

    // Reopening reads back "300" from whichever key name this device uses.
    auto reopened = open(Member::Line, fixture, device.toStdString());
    QCOMPARE(edit(reopened.get(), "extensionLineEdit")->text(), QStringLiteral("300"));
}

void KeyDialogsTest::programmableKeysByIndexWithPhonebookAndHistory_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("history");
    QTest::newRow("English") << Language::English << "Local History 1";
    QTest::newRow("Chinese") << Language::Chinese << "本地通话记录 1";
}

void KeyDialogsTest::programmableKeysByIndexWithPhonebookAndHistory() {
    QFETCH(Language, language);
    QFETCH(QString, history);
    Fixture fixture;
    setCurrentLanguage(language);
    auto dialog = open(Member::Programmable, fixture);
    QWidget* window = dialog.get();
    QComboBox* keys = combo(window, "keyComboBox");
    // The item data holds the key numbers 1 and 5, and keyPrefix is built from that number, so
    // position 1 gives "programablekey.5", not ".2".
    QCOMPARE(guitest::entries(keys), (QStringList{"Soft 1", "OK"}));    // the layout's texts, untranslated
    QCOMPARE(itemNumbers(keys), (QList<int>{1, 5}));
    keys->setCurrentIndex(1);
    QCOMPARE(dialog->keyPrefix(), std::string("programablekey.5"));

    QComboBox* lines = combo(window, "lineComboBox");
    // Type 26 turns the line list into a four-entry history list and sets lineKind to History.
    selectType(window, 26);    // Local History: not a phonebook
    QCOMPARE(lines->count(), 4);
    QCOMPARE(lines->itemText(1), history);
    QCOMPARE(dialog->lineKind(), CKeyCfgDlgBase::LineKind::History);
    lines->setCurrentIndex(1);
    QTest::mouseClick(button(window, "addButton"), Qt::LeftButton);
    // The history entry is written as "history_type = 1", along with an empty label line and no
    // line key.
    QCOMPARE(fixture.linesOf("programablekey.5"),
             (std::vector<std::string>{"programablekey.5.history_type = 1",
                                       "programablekey.5.label = ", "programablekey.5.type = 26"}));

    // Reopened on that key: the history entry is selected again.
    auto reopened = open(Member::Programmable, fixture, kPine, 1);
    QCOMPARE(combo(reopened.get(), "lineComboBox")->currentData().toInt(), 1);

    // Type 34 makes the list a phonebook list, and Modify writes "xml_phonebook = 1" while
    // removing the earlier history_type line. Modify therefore rewrites the key's lines rather
    // than adding to them.
    selectType(window, 34);    // Local Group: "Local Phonebook"
    QCOMPARE(dialog->lineKind(), CKeyCfgDlgBase::LineKind::Phonebook);
    lines->setCurrentIndex(1);
    QTest::mouseClick(button(window, "modifyButton"), Qt::LeftButton);
    QCOMPARE(fixture.linesOf("programablekey.5"),
             (std::vector<std::string>{"programablekey.5.label = ", "programablekey.5.type = 34",
                                       "programablekey.5.xml_phonebook = 1"}));

    // Switching to account lines writes "line = 2" (index 1) and drops xml_phonebook; key 1 is
    // never touched.
    selectType(window, 15);    // account lines
    lines->setCurrentIndex(1);
    QTest::mouseClick(button(window, "modifyButton"), Qt::LeftButton);
    QCOMPARE(fixture.linesOf("programablekey.5"),
             (std::vector<std::string>{"programablekey.5.label = ", "programablekey.5.line = 2",
                                       "programablekey.5.type = 15"}));
    QVERIFY(fixture.linesOf("programablekey.1").empty());
}

void KeyDialogsTest::expansionModuleAndKeyAddressing_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("modules");
    QTest::newRow("English") << Language::English << QStringList{"Expansion 1", "Expansion 2"};
    QTest::newRow("Chinese") << Language::Chinese << QStringList{"扩展台 1", "扩展台 2"};
}

void KeyDialogsTest::expansionModuleAndKeyAddressing() {
    QFETCH(Language, language);
    QFETCH(QStringList, modules);
    Fixture fixture;
    setCurrentLanguage(language);
    {
        auto dialog = open(Member::Expansion, fixture);
        QWidget* window = dialog.get();
        QComboBox* moduleList = combo(window, "moduleComboBox");
        QComboBox* keys = combo(window, "keyComboBox");
        QCOMPARE(guitest::entries(moduleList), modules);
        // Each Pine-50 module has four keys, and their texts are the same in both languages.
        QCOMPARE(guitest::entries(keys), (QStringList{"Key 1", "Key 2", "Key 3", "Key 4"}));
        moduleList->setCurrentIndex(1);
        keys->setCurrentIndex(2);
        // Module index 1 and key index 2 address "expansion_module.2.key.3".
        QCOMPARE(dialog->keyPrefix(), std::string("expansion_module.2.key.3"));
        selectType(window, 13);
        edit(window, "labelLineEdit")->setText(QStringLiteral("Sales"));
        QTest::mouseClick(button(window, "addButton"), Qt::LeftButton);
        QVERIFY(fixture.has("expansion_module.2.key.3.type = 13"));
        QVERIFY(fixture.has("expansion_module.2.key.3.label = Sales"));
        QVERIFY(fixture.has("expansion_module.2.key.3.line = 1"));
        // The suffix check avoids the mark text, which differs between the two language rows.
        QVERIFY(keys->itemText(2).endsWith(QStringLiteral("-Key 3")));

        // Module 1 has no configured key; its list starts at key 1.
        moduleList->setCurrentIndex(0);
        QCOMPARE(keys->currentIndex(), 0);
        QCOMPARE(guitest::entries(keys), (QStringList{"Key 1", "Key 2", "Key 3", "Key 4"}));
    }
    // A new dialog finds the module 2 key marked and loaded from the document alone.
    auto dialog = open(Member::Expansion, fixture);
    QWidget* window = dialog.get();
    combo(window, "moduleComboBox")->setCurrentIndex(1);
    QVERIFY(combo(window, "keyComboBox")->itemText(2).endsWith(QStringLiteral("-Key 3")));
    combo(window, "keyComboBox")->setCurrentIndex(2);
    QVERIFY(showsModify(window));
    QCOMPARE(combo(window, "typeComboBox")->currentData().toInt(), 13);
    QCOMPARE(edit(window, "labelLineEdit")->text(), QStringLiteral("Sales"));

    // Another key of the module starts from the first type again.
    combo(window, "keyComboBox")->setCurrentIndex(3);
    QVERIFY(!showsModify(window));
    QCOMPARE(combo(window, "typeComboBox")->currentIndex(), 0);
}

void KeyDialogsTest::expansionTypeChangeLeavesFieldsEmpty() {
    Fixture fixture;
    fixture.document.addLine("expansion_module.1.key.1.type = 13");
    fixture.document.addLine("expansion_module.1.key.1.value = 2001");
    fixture.document.addLine("expansion_module.1.key.1.label = Desk");
    auto dialog = open(Member::Expansion, fixture);
    QWidget* window = dialog.get();
    QCOMPARE(edit(window, "valueLineEdit")->text(), QStringLiteral("2001"));
    QCOMPARE(edit(window, "labelLineEdit")->text(), QStringLiteral("Desk"));

    // The expansion dialog loads stored values only while the chosen type equals the stored one,
    // so choosing 16 clears both fields.
    selectType(window, 16);    // BLF has the same fields, but the key holds Speed Dial
    QCOMPARE(edit(window, "valueLineEdit")->text(), QString());
    QCOMPARE(edit(window, "labelLineEdit")->text(), QString());
    selectType(window, 13);    // back to the stored type: loaded again
    QCOMPARE(edit(window, "valueLineEdit")->text(), QStringLiteral("2001"));
}

// The expansion-key list leaves out a type without a name (value 7, between
// N/A and the hidden type); a type is still written and found by its value.
void KeyDialogsTest::expansionLeavesOutNamelessTypes() {
    Fixture fixture;
    fixture.document.addLine("expansion_module.1.key.2.type = 13");
    auto dialog = open(Member::Expansion, fixture);
    QWidget* window = dialog.get();
    QComboBox* types = combo(window, "typeComboBox");
    // The list keeps the catalogue's order, not value order: Line (15) comes after BLF (16).
    QCOMPARE(guitest::entries(types), (QStringList{"N/A", "DND", "Speed Dial", "BLF", "Line", "XML Group"}));
    QCOMPARE(itemNumbers(types), (QList<int>{0, 5, 13, 16, 15, 21}));

    // Index 1 is DND, which is written as value 5 for key 1.
    types->setCurrentIndex(1);
    QTest::mouseClick(button(window, "addButton"), Qt::LeftButton);
    QVERIFY(fixture.has("expansion_module.1.key.1.type = 5"));

    // Switching between keys reselects each key's stored type.
    combo(window, "keyComboBox")->setCurrentIndex(1);
    QCOMPARE(types->currentText(), QStringLiteral("Speed Dial"));
    combo(window, "keyComboBox")->setCurrentIndex(0);
    QCOMPARE(types->currentText(), QStringLiteral("DND"));

    // A key holding the nameless type shows the first entry and loads nothing.
    fixture.document.addLine("expansion_module.1.key.3.type = 7");
    fixture.document.addLine("expansion_module.1.key.3.value = 99");
    combo(window, "keyComboBox")->setCurrentIndex(2);
    QVERIFY(showsModify(window));
    QCOMPARE(types->currentIndex(), 0);
    QCOMPARE(edit(window, "valueLineEdit")->text(), QString());
}

void KeyDialogsTest::deleteRemovesEveryLineOfTheKey() {
    Fixture fixture;
    // Six lines belong to linekey.3. The lines for linekey.30 and linekey.3x only begin with the
    // same text and must survive the delete.
    for (const char* line :
         {"linekey.3.type = 5", "linekey.3.xml_phonebook = 2", "linekey.3.line = 1", "linekey.3.label = Old",
          "linekey.3.value = 9", "linekey.3.pickup_value = 1", "linekey.30.type = 5", "linekey.3x.type = 5"}) {
        fixture.document.addLine(line);
    }
    // Key position 2 is linekey.3.
    auto dialog = open(Member::Line, fixture, kPine, 2);
    QVERIFY(showsModify(dialog.get()));
    QCOMPARE(combo(dialog.get(), "typeComboBox")->currentData().toInt(), 5);    // DND allows the label only
    QTest::mouseClick(button(dialog.get(), "deleteButton"), Qt::LeftButton);
    // Delete removes all six key-3 lines, including those DND does not show (xml_phonebook, line,
    // value, pickup_value), and leaves only the two look-alike keys.
    QCOMPARE(fixture.lines(), (std::vector<std::string>{"linekey.30.type = 5", "linekey.3x.type = 5"}));
    // The entry text is back to plain "linekey 3" with no mark.
    QCOMPARE(combo(dialog.get(), "keyComboBox")->itemText(2), QStringLiteral("linekey 3"));
    QVERIFY(!showsModify(dialog.get()));

    // The same on an expansion key with a phonebook line.
    fixture.document.addLine("expansion_module.2.key.1.type = 21");
    fixture.document.addLine("expansion_module.2.key.1.xml_phonebook = 1");
    fixture.document.addLine("expansion_module.2.key.10.type = 21");
    // The dialog opens on key position 0; switching to module index 1 puts key 1 of module 2 under
    // the Delete button.
    auto expansion = open(Member::Expansion, fixture);
    combo(expansion.get(), "moduleComboBox")->setCurrentIndex(1);
    QTest::mouseClick(button(expansion.get(), "deleteButton"), Qt::LeftButton);
    QVERIFY(fixture.linesOf("expansion_module.2.key.1").empty());
    // key.10 shares the text prefix "expansion_module.2.key.1" and is kept.
    QVERIFY(fixture.has("expansion_module.2.key.10.type = 21"));
}

// Configuration > Phone > Line Key, Memory Key and EXT Key on a started main
// window (the GUI fixture: Fir-20 has 3 line keys and 2 accounts, Oak-30 4
// memory keys and one module of 20 keys).
void KeyDialogsTest::menuOpensTheDialogsWithTheDeviceCounts() {
    guitest::TestProgramFolder folder;
    auto window = guitest::startMainWindow();
    struct Seen {
        QString dialog;
        int keys = -1;
        int modules = -1;
    };
    // The zero-delay timer is queued before the action is triggered, so it runs from the event
    // loop that serves the modal dialog. It records the dialog and rejects it, which lets the
    // trigger return. If no modal widget is active, the result keeps the empty name and -1 counts.
    auto openFromMenu = [&window](MenuCommand command) {
        Seen seen;
        QTimer::singleShot(0, window.get(), [&seen] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            seen.dialog = modal->objectName();
            if (auto* keys = combo(modal, "keyComboBox")) seen.keys = keys->count();
            // Only the expansion dialog has a module list; for the others, modules stays at -1.
            if (auto* modules = combo(modal, "moduleComboBox")) seen.modules = modules->count();
            // Reject closes the dialog without writing, which the empty document check below
            // confirms.
            qobject_cast<QDialog*>(modal)->reject();
        });
        window->action(command)->trigger();
        return seen;
    };

    QCOMPARE(QString::fromStdString(window->currentDevice()), QStringLiteral("Fir-20"));
    QVERIFY(window->action(MenuCommand::LineKey)->isEnabled());
    const Seen lineKeys = openFromMenu(MenuCommand::LineKey);
    QCOMPARE(lineKeys.dialog, QStringLiteral("lineKeyDialog"));
    QCOMPARE(lineKeys.keys, 3);
    QVERIFY(window->document().cfgLines().empty());

    // After the model is switched, the next openings must use Oak-30's counts: 4 memory keys, and
    // one module of 20 keys.
    guitest::chooseModel(*window, QStringLiteral("Oak-30"));
    QCOMPARE(QString::fromStdString(window->currentDevice()), QStringLiteral("Oak-30"));
    const Seen memoryKeys = openFromMenu(MenuCommand::MemoryKey);
    QCOMPARE(memoryKeys.dialog, QStringLiteral("memoryKeyDialog"));
    QCOMPARE(memoryKeys.keys, 4);
    QVERIFY(window->action(MenuCommand::ExtKey)->isEnabled());
    const Seen expansionKeys = openFromMenu(MenuCommand::ExtKey);
    QCOMPARE(expansionKeys.dialog, QStringLiteral("expansionKeyDialog"));
    QCOMPARE(expansionKeys.keys, 20);
    QCOMPARE(expansionKeys.modules, 1);
}

// On the delivered data set: the third line-key hot spot of the default model
// opens line key 3 with that hot spot's default type; Add writes it.
void KeyDialogsTest::thirdLineKeyHotSpotOnTheDeliveredDataSet() {
    // The data set is set up before the main window starts, so the window is built while the
    // copied folder is the program folder and the current folder.
    DeliveredDataSet dataSet;
    if (!dataSet.ready()) QSKIP("the data set is not built");
    auto window = guitest::startMainWindow();
    const PhoneDataCatalog& catalog = PhoneDataCatalog::Instance();
    const std::string device = window->currentDevice();
    QCOMPARE(device, catalog.defaultDevice());
    const DeviceLayout* layout = catalog.findLayout(device);
    QVERIFY(layout && layout->lineKeys.size() >= 3);
    // Index 2 is the third line-key hot spot; its default type is a type value.
    const int defaultType = layout->lineKeys[2].defaultType;

    HotSpotClick click;
    click.kind = HotSpotClick::Kind::LineKey;
    click.keyPosition = 2;
    // The hot spot carries a position in the supported type list, so the value is converted as the
    // real opener does.
    click.defaultTypePosition = catalog.keyTypeIndex(defaultType, device, kLineKeyKind);
    QString key;
    int type = -1;
    // The timer runs inside the opened dialog. It reads the selected key and type, then clicks Add
    // so the line is written before the dialog is rejected.
    QTimer::singleShot(0, window.get(), [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        key = combo(modal, "keyComboBox")->currentText();
        type = combo(modal, "typeComboBox")->currentData().toInt();
        button(modal, "addButton")->click();
        qobject_cast<QDialog*>(modal)->reject();
    });
    window->keyDialogs().openHotSpot(click);

    QCOMPARE(key, QStringLiteral("linekey 3"));
    QCOMPARE(type, defaultType);
    // The optional returned by findLastEqual converts to true only when that exact line exists.
    QVERIFY(window->document().cfgLines().findLastEqual("linekey.3.type = " + std::to_string(defaultType)));
}

// Every hot spot of every delivered model opens its dialog on its own key
// with its default type, and the menu's dialogs list the model's keys.
void KeyDialogsTest::everyDeliveredModelAndHotSpot() {
    DeliveredDataSet dataSet;
    if (!dataSet.ready()) QSKIP("the data set is not built");
    auto window = guitest::startMainWindow();
    const PhoneDataCatalog& catalog = PhoneDataCatalog::Instance();
    // The model list drives the loop; every entry is visited through chooseModel.
    QComboBox* models = window->findChild<QComboBox*>(QStringLiteral("modelComboBox"));
    QVERIFY(models->count() > 0);
    using Dialog = KeyDialogLauncher::Dialog;
    // Links a hot-spot kind to its launcher dialog, the type kind used for lookups, and a pointer
    // to the matching spot vector in DeviceLayout.
    struct Group {
        HotSpotClick::Kind kind;
        Dialog dialog;
        int typeKind;
        const std::vector<KeySpot> DeviceLayout::*spots;
    };
    const Group groups[] = {
        {HotSpotClick::Kind::LineKey, Dialog::LineKey, kLineKeyKind, &DeviceLayout::lineKeys},
        {HotSpotClick::Kind::MemoryKey, Dialog::MemoryKey, kMemoryKeyKind, &DeviceLayout::memoryKeys},
        {HotSpotClick::Kind::ProgrammableKey, Dialog::ProgrammableKey, kProgramKeyKind, &DeviceLayout::programKeys},
    };
    for (int model = 0; model < models->count(); ++model) {
        guitest::chooseModel(*window, model);
        const std::string device = window->currentDevice();
        const DeviceLayout* layout = catalog.findLayout(device);
        QVERIFY2(layout, device.c_str());

        for (const Group& group : groups) {
            // The pointer to member selects lineKeys, memoryKeys or programKeys from this model's
            // layout.
            const std::vector<KeySpot>& spots = layout->*group.spots;
            for (std::size_t position = 0; position < spots.size(); ++position) {
                HotSpotClick click;
                click.kind = group.kind;
                click.keyPosition = static_cast<int>(position);
                click.defaultTypePosition = catalog.keyTypeIndex(spots[position].defaultType, device, group.typeKind);
                // create builds the dialog for the click without running it, so its state can be
                // read directly.
                const auto dialog = window->keyDialogs().create(group.dialog, &click);
                const QString where = QStringLiteral("%1 %2 hot spot %3")
                                          .arg(QString::fromStdString(device), dialog->objectName())
                                          .arg(position);
                QVERIFY2(combo(dialog.get(), "keyComboBox")->currentIndex() == click.keyPosition, qPrintable(where));
                // Line and memory keys are numbered by position plus 1; programmable keys use the
                // number in the spot's index string, as with Pine-50's key 5.
                const std::string expected =
                    group.kind == HotSpotClick::Kind::LineKey ? "linekey." + std::to_string(position + 1)
                    : group.kind == HotSpotClick::Kind::MemoryKey
                        ? "memorykey." + std::to_string(position + 1)
                        : "programablekey." + std::to_string(std::atoi(spots[position].index.c_str()));
                QVERIFY2(dialog->keyPrefix() == expected, qPrintable(where));
                std::vector<DssKeyType> types;
                catalog.supportedKeyTypes(group.typeKind, device, types);
                // The expected type is the supported type at the hot spot's position. When the
                // model has no types, -1 stands in and the check passes on types.empty().
                const int expectedType =
                    types.empty() ? -1 : types[static_cast<std::size_t>(click.defaultTypePosition)].value;
                QVERIFY2(combo(dialog.get(), "typeComboBox")->currentData().toInt() == expectedType || types.empty(),
                         qPrintable(where));
            }
        }
        // The menu dialogs are checked only where the model enables their action, and their key
        // counts must equal the catalogue's.
        if (window->action(MenuCommand::LineKey)->isEnabled()) {
            QCOMPARE(combo(window->keyDialogs().create(Dialog::LineKey).get(), "keyComboBox")->count(),
                     catalog.lineKeyNum(device));
        }
        if (window->action(MenuCommand::MemoryKey)->isEnabled()) {
            QCOMPARE(combo(window->keyDialogs().create(Dialog::MemoryKey).get(), "keyComboBox")->count(),
                     catalog.memoryKeyNum(device));
        }
        if (window->action(MenuCommand::ExtKey)->isEnabled()) {
            const auto expansion = window->keyDialogs().create(Dialog::ExpansionKey);
            QCOMPARE(combo(expansion.get(), "moduleComboBox")->count(), catalog.expansionNum(device));
            QCOMPARE(combo(expansion.get(), "keyComboBox")->count(), catalog.expKeyNum(device));
        }
    }
}

// Creates the application object that the widgets need and runs every test slot.
QTEST_MAIN(KeyDialogsTest)
#include "keydialogs_test.moc"
