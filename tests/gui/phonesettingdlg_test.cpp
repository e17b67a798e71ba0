// The Phone Settings dialog: lists and defaults from the data files, the
// date-format rule, Add / Modify / Delete, both languages, keys.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "gui/ordalisdlg.h"
#include "gui/phonesettingdlg.h"
#include "support/guitestfolder.h"
#include "support/phonefixture.h"
#include "support/windowprobes.h"

using namespace ordalis;
using namespace ordalis::guitest;

namespace {

// Widgets are looked up by object name, so each test reaches the same combo boxes, line edit and
// buttons whatever language the dialog's texts are in.
QComboBox* list(const QWidget& dialog, const char* name) { return child<QComboBox>(dialog, name); }
QPushButton* button(const QWidget& dialog, const char* name) { return child<QPushButton>(dialog, name); }
QLineEdit* ntpEdit(const QWidget& dialog) { return child<QLineEdit>(dialog, "ntpServerLineEdit"); }

// A missing entry fails the test with the sought text as the message and returns before
// setCurrentIndex, so a typo never selects index -1 and clears the combo box.
void selectText(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
}

// Hiding and showing again lets a test check what the dialog displays when shown over the document
// as the earlier clicks left it, such as Modify staying up after Add.
void reopen(QDialog& dialog) {
    dialog.hide();
    dialog.show();
}

}    // namespace

// Each test builds its own program folder with the phone fixture and its own main window, so no
// document lines carry from one test to the next; each _data slot feeds rows to the test of the
// same name.
class PhoneSettingDlgTest : public QObject {
    Q_OBJECT

private slots:
    void opensWithTheDefaultsAndAddsEightLines();
    void toneSetPreselection_data();
    void toneSetPreselection();
    void dateFormats_data();
    void dateFormats();
    void modifyReplacesInPlace();
    void modifyAddsMissingLines();
    void deleteRemovesAllEightLines();
    void zoneNamesKeepTheirSpaces();
    void aLoneTimeZoneLineLeavesAddShown();
    void chineseTexts();
    void enterDoesNothingEscapeCloses();
};

// With no settings lines in the document the dialog shows the defaults from the data files, and
// Add writes all eight keys. Listed values are written as positions: Automatic is entry 2 of the
// summer time list and 24 Hour format is entry 1 of the time format list, while the zone entry +8
// China(Beijing) splits into the offset +8 and the name China(Beijing).
void PhoneSettingDlgTest::opensWithTheDefaultsAndAddsEightLines() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    CPhoneSettingDlg dialog(window.get());
    dialog.show();

    QCOMPARE(dialog.windowTitle(), QStringLiteral("Phone Settings"));
    QCOMPARE(entries(list(dialog, "languageComboBox")), (QStringList{"English", "Chinese_S", "French"}));
    QCOMPARE(entries(list(dialog, "timeZoneComboBox")),
             (QStringList{"+1 Oslo", "+8 China(Beijing)", "-5 United States-Eastern Time", "+8 Singapore"}));
    QCOMPARE(entries(list(dialog, "summerTimeComboBox")), (QStringList{"Disabled", "Enabled", "Automatic"}));
    QCOMPARE(entries(list(dialog, "timeFormatComboBox")), (QStringList{"12 Hour format", "24 Hour format"}));
    QCOMPARE(
        entries(list(dialog, "dateFormatComboBox")),
        (QStringList{"WWW MMM DD", "DD-MMM-YY", "YYYY-MM-DD", "DD/MM/YYYY", "MM/DD/YY", "DD MMM YYYY", "WWW DD MMM"}));
    QCOMPARE(entries(list(dialog, "toneSetComboBox")), (QStringList{"Custom", "Australia", "China"}));

    QCOMPARE(list(dialog, "languageComboBox")->currentText(), QStringLiteral("English"));
    QCOMPARE(list(dialog, "timeZoneComboBox")->currentText(), QStringLiteral("+8 China(Beijing)"));
    QCOMPARE(ntpEdit(dialog)->text(), QStringLiteral("pool.ntp.org"));
    QCOMPARE(list(dialog, "summerTimeComboBox")->currentText(), QStringLiteral("Automatic"));
    QCOMPARE(list(dialog, "timeFormatComboBox")->currentText(), QStringLiteral("24 Hour format"));
    QCOMPARE(list(dialog, "dateFormatComboBox")->currentText(), QStringLiteral("YYYY-MM-DD"));
    QCOMPARE(list(dialog, "toneSetComboBox")->currentText(), QStringLiteral("China"));
    QVERIFY(button(dialog, "addButton")->isVisible());
    QVERIFY(!button(dialog, "modifyButton")->isVisible());

    // Emitting clicked runs the button's slot without a mouse event. Once the eight lines exist
    // the dialog swaps Add for Modify, and the swap holds when it is shown again.
    emit button(dialog, "addButton")->clicked();
    QCOMPARE(documentLines(*window), (QStringList{
                                         "lang.gui = English",
                                         "local_time.date_format = 2",
                                         "local_time.ntp_server1 = pool.ntp.org",
                                         "local_time.summer_time = 2",
                                         "local_time.time_format = 1",
                                         "local_time.time_zone = +8",
                                         "local_time.time_zone_name = China(Beijing)",
                                         "voice.tone.country = China",
                                     }));
    QVERIFY(!button(dialog, "addButton")->isVisible());
    QVERIFY(button(dialog, "modifyButton")->isVisible());

    reopen(dialog);
    QVERIFY(button(dialog, "modifyButton")->isVisible());
}

// Rows pair a default for the [default] section with an optional tone line already in the
// document. Without a line the default picks by position in Custom,Australia,China: 2 gives China,
// 0 gives Custom, and 7 or no default at all falls back to the first entry, Custom. A line naming
// an entry wins over the default; one naming no entry, Atlantis, also lands on Custom.
void PhoneSettingDlgTest::toneSetPreselection_data() {
    QTest::addColumn<QString>("toneSetting");
    QTest::addColumn<QString>("toneLine");
    QTest::addColumn<QString>("selected");
    // Without a tone line the numeric default is a position in the list.
    QTest::newRow("default position 2") << "toneset=2"
                                        << ""
                                        << "China";
    QTest::newRow("default position 0") << "toneset=0"
                                        << ""
                                        << "Custom";
    QTest::newRow("default outside the list") << "toneset=7"
                                              << ""
                                              << "Custom";
    QTest::newRow("no default") << ""
                                << ""
                                << "Custom";
    QTest::newRow("line names an entry") << "toneset=2"
                                         << "voice.tone.country = Australia"
                                         << "Australia";
    QTest::newRow("line names no entry") << "toneset=2"
                                         << "voice.tone.country = Atlantis"
                                         << "Custom";
}

void PhoneSettingDlgTest::toneSetPreselection() {
    QFETCH(QString, toneSetting);
    QFETCH(QString, toneLine);
    QFETCH(QString, selected);
    TestProgramFolder folder;
    writePhoneFixture(folder);
    // Written after the fixture so that the dialog reads this three-entry tone list and the
    // default under test from phonesetting.cfg.
    folder.writeFile("resource/Autop/Config/phonesetting.cfg",
                     "[toneSet]\ncountry=Custom,Australia,China\n[default]\n" + toneSetting.toStdString() + "\n");
    auto window = startMainWindow();
    // The tone line is added before the dialog exists, so the preselection under test comes from
    // the document the dialog opens on.
    if (!toneLine.isEmpty()) window->document().addLine(toneLine.toStdString());
    CPhoneSettingDlg dialog(window.get());
    dialog.show();

    QCOMPARE(list(dialog, "toneSetComboBox")->currentText(), selected);
    // Any tone line, even one naming no entry, is enough to show Modify; with none, Add stays up.
    QCOMPARE(button(dialog, "modifyButton")->isVisible(), !toneLine.isEmpty());
}

// For Fir20 a stored date_format is a position in the seven-entry list: 5 picks DD MMM YYYY, and
// 8, past the last index 6, falls back to the first entry, WWW MMM DD. For Alder140 the
// three-entry list stores format values instead: 8 picks DD/MM/YY, while 3 and 12 match no entry
// and fall back to MM/DD/YY. With nothing stored both models take the default as a position, 2
// giving YYYY-MM-DD and YY/MM/DD respectively.
void PhoneSettingDlgTest::dateFormats_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("storedLine");
    QTest::addColumn<QString>("selected");
    QTest::newRow("default") << int(Fir20) << ""
                             << "YYYY-MM-DD";
    QTest::newRow("stored 5") << int(Fir20) << "local_time.date_format = 5"
                              << "DD MMM YYYY";
    QTest::newRow("stored 8: not offered") << int(Fir20) << "local_time.date_format = 8"
                                           << "WWW MMM DD";
    QTest::newRow("Alder-1 default position") << int(Alder140) << ""
                                              << "YY/MM/DD";
    QTest::newRow("Alder-1 stored 8") << int(Alder140) << "local_time.date_format = 8"
                                      << "DD/MM/YY";
    QTest::newRow("Alder-1 stored 3: below 7") << int(Alder140) << "local_time.date_format = 3"
                                               << "MM/DD/YY";
    QTest::newRow("Alder-1 stored 12: beyond") << int(Alder140) << "local_time.date_format = 12"
                                               << "MM/DD/YY";
}

void PhoneSettingDlgTest::dateFormats() {
    QFETCH(int, model);
    QFETCH(QString, storedLine);
    QFETCH(QString, selected);
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    // Choosing the model before the dialog is built decides which date list the dialog offers,
    // seven entries for Fir20 or three for Alder140.
    chooseModel(*window, model);
    if (!storedLine.isEmpty()) window->document().addLine(storedLine.toStdString());
    CPhoneSettingDlg dialog(window.get());
    dialog.show();
    QComboBox* dates = list(dialog, "dateFormatComboBox");

    QCOMPARE(dates->currentText(), selected);
    if (model == Alder140) {
        QCOMPARE(entries(dates), (QStringList{"MM/DD/YY", "DD/MM/YY", "YY/MM/DD"}));
        // The value written is the format's, not its position.
        selectText(dates, "DD/MM/YY");
        // Add is used when nothing was stored, Modify when a date line already exists; either way
        // the line must read 8, the value of DD/MM/YY rather than its position 1, and reopening
        // maps 8 back to that entry.
        emit button(dialog, storedLine.isEmpty() ? "addButton" : "modifyButton")->clicked();
        QVERIFY(documentLines(*window).contains("local_time.date_format = 8"));
        reopen(dialog);
        QCOMPARE(dates->currentText(), QStringLiteral("DD/MM/YY"));
    }
}

void PhoneSettingDlgTest::modifyReplacesInPlace() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    CPhoneSettingDlg dialog(window.get());
    dialog.show();
    emit button(dialog, "addButton")->clicked();
    window->document().setSaved(true);

    ntpEdit(dialog)->setText("ntp.example.org");
    emit button(dialog, "modifyButton")->clicked();
    const QStringList lines = documentLines(*window);
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines.at(2), QStringLiteral("local_time.ntp_server1 = ntp.example.org"));
    QVERIFY(!window->document().saved());
    QVERIFY(button(dialog, "modifyButton")->isVisible());
}

// A single lang.gui line is enough to show Modify and to preselect French. Modify then writes the
// seven missing keys from the dialog's values beside it, giving eight lines with the language line
// still first.
void PhoneSettingDlgTest::modifyAddsMissingLines() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    window->document().addLine("lang.gui = French");
    CPhoneSettingDlg dialog(window.get());
    dialog.show();

    QCOMPARE(list(dialog, "languageComboBox")->currentText(), QStringLiteral("French"));
    QVERIFY(button(dialog, "modifyButton")->isVisible());
    emit button(dialog, "modifyButton")->clicked();
    const QStringList lines = documentLines(*window);
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines.front(), QStringLiteral("lang.gui = French"));
}

// The extra key shares the local_time.time_zone prefix, so Delete must remove by whole key: after
// Add there are 1 + 8 = 9 lines, and Delete leaves only the extra one and brings Add back.
void PhoneSettingDlgTest::deleteRemovesAllEightLines() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    window->document().addLine("local_time.time_zone_extra = kept");
    CPhoneSettingDlg dialog(window.get());
    dialog.show();
    emit button(dialog, "addButton")->clicked();
    QCOMPARE(documentLines(*window).size(), 9);

    emit button(dialog, "deleteButton")->clicked();
    QCOMPARE(documentLines(*window), QStringList{"local_time.time_zone_extra = kept"});
    QVERIFY(button(dialog, "addButton")->isVisible());
    QVERIFY(!button(dialog, "modifyButton")->isVisible());
}

// The chosen entry splits after its offset: -5 goes to time_zone, and United States-Eastern Time,
// inner spaces kept, goes to time_zone_name. Reopening must join both lines back into the same
// entry.
void PhoneSettingDlgTest::zoneNamesKeepTheirSpaces() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    CPhoneSettingDlg dialog(window.get());
    dialog.show();

    selectText(list(dialog, "timeZoneComboBox"), "-5 United States-Eastern Time");
    emit button(dialog, "addButton")->clicked();
    const QStringList lines = documentLines(*window);
    QVERIFY(lines.contains("local_time.time_zone = -5"));
    QVERIFY(lines.contains("local_time.time_zone_name = United States-Eastern Time"));

    reopen(dialog);
    QCOMPARE(list(dialog, "timeZoneComboBox")->currentText(), QStringLiteral("-5 United States-Eastern Time"));
}

// The offset -5 alone matches one entry, which is preselected, but a time_zone line with no name
// beside it is not enough to swap Add for Modify; compare the lone lang.gui line, which does show
// Modify.
void PhoneSettingDlgTest::aLoneTimeZoneLineLeavesAddShown() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    window->document().addLine("local_time.time_zone = -5");
    CPhoneSettingDlg dialog(window.get());
    dialog.show();

    QCOMPARE(list(dialog, "timeZoneComboBox")->currentText(), QStringLiteral("-5 United States-Eastern Time"));
    QVERIFY(button(dialog, "addButton")->isVisible());
}

// The main window is started in Chinese, and the dialog's title, labels and buttons follow it. The
// labels are compared in the order findChildren returns them.
void PhoneSettingDlgTest::chineseTexts() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow(Language::Chinese);
    CPhoneSettingDlg dialog(window.get());
    dialog.show();

    QCOMPARE(dialog.windowTitle(), QString::fromUtf8("话机配置"));
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    QCOMPARE(labels, (QStringList{"语言", "时区", "优先NTP服务器", "夏令时", "时间格式", "日期格式", "信号音设置"}));
    QCOMPARE(button(dialog, "addButton")->text(), QString::fromUtf8("添加"));
    QCOMPARE(button(dialog, "modifyButton")->text(), QString::fromUtf8("修改"));
    QCOMPARE(button(dialog, "deleteButton")->text(), QString::fromUtf8("删除"));
    // These lists read the same in both languages.
    QCOMPARE(entries(list(dialog, "summerTimeComboBox")), (QStringList{"Disabled", "Enabled", "Automatic"}));
    QCOMPARE(entries(list(dialog, "timeFormatComboBox")), (QStringList{"12 Hour format", "24 Hour format"}));
}

// Waiting for exposure makes sure the key clicks reach a shown window. Return in the NTP field or
// on Add neither closes the dialog nor writes a line, while Escape closes it, still without
// writing anything.
void PhoneSettingDlgTest::enterDoesNothingEscapeCloses() {
    TestProgramFolder folder;
    writePhoneFixture(folder);
    auto window = startMainWindow();
    CPhoneSettingDlg dialog(window.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* ntp = ntpEdit(dialog);
    ntp->setFocus();

    QTest::keyClick(ntp, Qt::Key_Return);
    QTest::keyClick(button(dialog, "addButton"), Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QVERIFY(documentLines(*window).isEmpty());
    QTest::keyClick(ntp, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QVERIFY(documentLines(*window).isEmpty());
}

QTEST_MAIN(PhoneSettingDlgTest)
#include "phonesettingdlg_test.moc"
