// The Configuration Conversion page on a throwaway program folder: its input
// rules and checks, runs on the worker thread compared with ordalis-cli
// generate, the overwrite answers, Cancel and the progress bar.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "gui/cfgconversiondlg.h"
#include "gui/message.h"
#include "gui/ordalisdlg.h"
#include "gui/previewmodel.h"
#include "support/guitestfolder.h"

using namespace ordalis;
using namespace ordalis::guitest;
namespace fs = std::filesystem;

namespace {

// Sixteen letters and digits, which is the key field's maxLength and the length the key check asks
// for; it is used as the key both on the page and in the matching ordalis-cli runs.
constexpr char kKey[] = "Abcdefgh12345678";
// A version line, a comment, and three key lines, one of them with an empty value; the files the
// page writes from it end every line with CRLF, as the expected bytes further down show.
constexpr char kTemplate[] =
    "#!version:1.0.0.1\n"
    "# a comment\n"
    "account.1.label = x\n"
    "account.1.display_name = \n"
    "account.2.label = y\n";
// Compared exactly, including the double space, against the text shown when a MAC field gets a
// non-hex character.
constexpr char kMacCharacters[] = "The character must be in 0~9  ,a~f or A~F";

std::string readBytes(const fs::path& path) {
    // Binary mode keeps CRLF line endings as they are, so page output and ordalis-cli output are
    // compared byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> folderFiles(const fs::path& folder) {
    // A std::map keeps its entries sorted by name, so two folders compare equal with == whatever
    // order the directory listing returns.
    std::map<std::string, std::string> files;
    // directory_iterator throws on a folder that does not exist, so a run that created nothing
    // yields an empty map instead.
    if (!fs::is_directory(folder)) return files;
    // Only the folder's top level is read, and entries are keyed by bare file name, so folders at
    // different paths can be compared.
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = readBytes(entry.path());
    return files;
}

// Runs ordalis-cli with the program folder as its home; its exit status.
int runCli(const QString& home, const QStringList& arguments) {
    QProcess process;
    // The build supplies ORDALIS_CLI_PATH; --home points the CLI at the same program folder the
    // window uses, and the test's own arguments follow.
    process.start(QStringLiteral(ORDALIS_CLI_PATH), QStringList{QStringLiteral("--home"), home} + arguments);
    // After 60 seconds this gives up and returns -1, so a stuck CLI fails the QCOMPARE with 0
    // instead of hanging the test.
    if (!process.waitForFinished(60000)) return -1;
    // stderr is printed only for a failing run, so a mismatch can be traced without noise on
    // success.
    if (process.exitCode() != 0) qWarning() << process.readAllStandardError();
    return process.exitCode();
}

}    // namespace

class CfgConversionDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and cleanup after it, so every test starts with
    // a fresh program folder, work folder and main window.
    void init();
    void cleanup();

    void openingState();
    void sequenceCounts_data();
    void sequenceCounts();
    void typedCharactersAreCleaned();
    void listingRules();
    void importFileCounts();
    void generateChecksInOrder();
    void fiveThousandFilesPassFiveThousandAndOneDoNot();
    void destinationIsNormalisedAndRemembered();
    void resetState();
    void templatePreviewInTheMainWindow();
    void enterAndEscDoNothing();
    void manualRunIsByteIdenticalToTheCli();
    void importRunIsByteIdenticalToTheCli();
    void encryptionRunIsByteIdenticalToTheCli();
    void overwriteAnswers_data();
    void overwriteAnswers();
    void cancelStopsTheRunBetweenTwoFiles();
    void progressReachesTheBar();
    void skippedRowsAreListedAfterTheRun();
    void unmatchedColumnsAndRepeatedMacsAreListedAfterTheRun();
    void chineseTexts();

private:
    // Looks a widget up by object name, searching the page once it is known and the whole window
    // before that.
    template <typename T>
    T* child(const char* name) const {
        // The page's own widgets (other pages use some of the same names).
        QObject* scope = page_ != nullptr ? static_cast<QObject*>(page_) : window_.get();
        T* widget = scope->findChild<T*>(QString::fromLatin1(name));
        // A missing widget ends the whole run with the widget's name, rather than letting a null
        // pointer crash later without context.
        if (widget == nullptr) qFatal("no widget %s", name);
        return widget;
    }
    QLineEdit* edit(const char* name) const { return child<QLineEdit>(name); }
    // Texts the page would show are recorded here, and answers queued with queueAnswer are handed
    // back in order; setTestMode(false) switches to real message boxes.
    MessageBoxService& messages() const { return window_->messageBoxService(); }
    QStringList shown() const { return messages().shownTexts(); }
    // Paths under the test's temporary work folder, which cleanup removes.
    QString work(const QString& name = {}) const { return QDir(work_->path()).filePath(name); }
    fs::path workPath(const QString& name) const { return fs::path(work(name).toStdString()); }
    void writeWork(const QString& name, const std::string& bytes) const {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before any field is pointed at it.
        std::ofstream(workPath(name), std::ios::binary) << bytes;
    }
    // The page's destination for a run into work/<name>: the folder the files land in.
    fs::path destination(const QString& name) {
        // The typed folder is created first, because a destination whose parent does not exist is
        // refused with "Invalid Destination path !".
        QDir().mkpath(work(name));
        edit("destinationLineEdit")->setText(work(name));
        return workPath(name) / "Deploy_Generation";
    }
    void useTemplate(const std::string& bytes = kTemplate) {
        writeWork(QStringLiteral("t.cfg"), bytes);
        // Setting the field's text is enough for the page to read the template; the main window's
        // preview updates from it.
        edit("templateLineEdit")->setText(work(QStringLiteral("t.cfg")));
    }
    // Clicks Generate and waits until the run (if one starts) has been reported.
    void generate() {
        // A real mouse click, so the page goes through the same slot a user triggers.
        QTest::mouseClick(child<QPushButton>("generateButton"), Qt::LeftButton);
        // QTRY_VERIFY_WITH_TIMEOUT keeps the event loop running while it polls, which lets the
        // worker's reports and message boxes be handled; when no run starts, running() is already
        // false and this returns at once.
        QTRY_VERIFY_WITH_TIMEOUT(!page_->running(), 60000);
    }
    void chooseImportFile(const QString& name) {
        // The radio button is clicked first, because the import field only takes a path while
        // Import File is chosen.
        child<QRadioButton>("importRadioButton")->click();
        edit("importFileLineEdit")->setText(work(name));
    }

    // The members are held in unique_ptrs so that cleanup can destroy them in a set order.
    std::unique_ptr<TestProgramFolder> folder_;
    std::unique_ptr<QTemporaryDir> work_;
    std::unique_ptr<COrdalisDlg> window_;
    // page_ does not own the page, which belongs to the window; while it is null, child() searches
    // the whole window.
    CCfgConVersionDlg* page_ = nullptr;
};

void CfgConversionDlgTest::init() {
    // The program folder is created before startMainWindow, so the window starts with its files in
    // place.
    folder_ = std::make_unique<TestProgramFolder>();
    work_ = std::make_unique<QTemporaryDir>();
    window_ = startMainWindow();
    window_->findChild<QTabWidget*>(QStringLiteral("pageTabWidget"))->setCurrentIndex(int(Tab::Conversion));
    // page_ is cleared first, so the lookup below searches the new window and not a page left over
    // from the previous test.
    page_ = nullptr;
    page_ = child<CCfgConVersionDlg>("conversionPage");
}

void CfgConversionDlgTest::cleanup() {
    // page_ is cleared before the window that owns the page is destroyed, so no dangling pointer
    // is left behind.
    page_ = nullptr;
    // The window goes before the work and program folders are removed, while the files it may
    // refer to still exist.
    window_.reset();
    work_.reset();
    folder_.reset();
}

void CfgConversionDlgTest::openingState() {
    auto* mode = child<QComboBox>("modeComboBox");
    QCOMPARE(mode->count(), 2);
    QCOMPARE(mode->itemText(0), QStringLiteral(u"Unified Template \u2013 MAC(s) Generation"));
    QCOMPARE(mode->itemText(1), QStringLiteral(u"File \u2013 Encryption"));
    QCOMPARE(mode->currentIndex(), 0);
    // A MAC is 12 hex digits and the key is 16 characters; the fields' maxLength caps typing at
    // these lengths.
    QCOMPARE(edit("macFromLineEdit")->maxLength(), 12);
    QCOMPARE(edit("macToLineEdit")->maxLength(), 12);
    QCOMPARE(edit("keyLineEdit")->maxLength(), 16);
    QVERIFY(child<QRadioButton>("manualRadioButton")->isChecked());
    QVERIFY(edit("macFromLineEdit")->isEnabled());
    QVERIFY(!edit("importFileLineEdit")->isEnabled());
    QVERIFY(!child<QPushButton>("importBrowseButton")->isEnabled());
    // The unit count label starts at "0" before any range or list is entered.
    QCOMPARE(child<QLabel>("unitCountLabel")->text(), QStringLiteral("0"));
    QVERIFY(child<QProgressBar>("conversionProgressBar")->isHidden());
    QVERIFY(child<QPushButton>("cancelButton")->isHidden());
    // No cfgTool_config.txt: Deploy_Generation in the home folder.
    QCOMPARE(edit("destinationLineEdit")->text(), QDir::homePath() + QStringLiteral("/Deploy_Generation/"));
}

void CfgConversionDlgTest::sequenceCounts_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("count");
    // Hex 01 through 0a is 1 through 10, so the range holds 10 MACs.
    QTest::newRow("ten") << "00aa00bbcc01"
                         << "00aa00bbcc0a" << 10;
    // The ends are typed in reverse order, and the count is still 10.
    QTest::newRow("typed the other way round") << "00aa00bbcc0a"
                                               << "00aa00bbcc01" << 10;
    // The two ends differ only in letter case, so both name one MAC and the count is 1.
    QTest::newRow("one") << "00aa00bbcc01"
                         << "00AA00BBCC01" << 1;
    // The first six characters differ (00aa00 and 00ab00), so no sequence is counted.
    QTest::newRow("different first six") << "00aa00bbcc01"
                                         << "00ab00bbcc0a" << 0;
    // With an end of only 11 characters there is no sequence.
    QTest::newRow("one end short") << "00aa00bbcc01"
                                   << "00aa00bbcc0" << 0;
}

void CfgConversionDlgTest::sequenceCounts() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, count);
    edit("macFromLineEdit")->setText(from);
    edit("macToLineEdit")->setText(to);
    // The page's count and the label must agree for every data row.
    QCOMPARE(page_->sequenceCount(), std::size_t(count));
    QCOMPARE(child<QLabel>("unitCountLabel")->text(), QString::number(count));
    // None of these ranges shows a message, including the ones that count 0; the complaint only
    // comes when Generate is pressed.
    QVERIFY(shown().isEmpty());
}

void CfgConversionDlgTest::typedCharactersAreCleaned() {
    QLineEdit* from = edit("macFromLineEdit");
    from->setFocus();
    // The "g" is refused: five characters remain, and exactly one message is shown.
    QTest::keyClicks(from, "00aa0g");
    QCOMPARE(from->text(), QStringLiteral("00aa0"));
    QCOMPARE(shown(), QStringList{kMacCharacters});

    messages().clearShown();
    QLineEdit* key = edit("keyLineEdit");
    // The hyphen is dropped from the key in the same way, with the key's own message.
    QTest::keyClicks(key, "Abc-d");
    QCOMPARE(key->text(), QStringLiteral("Abcd"));
    QCOMPARE(shown(), QStringList{QStringLiteral("Key characters must be :0 ~ 9, A ~ Z, a ~ z")});
    // The key is not shown on the screen.
    QCOMPARE(key->echoMode(), QLineEdit::Password);
}

void CfgConversionDlgTest::listingRules() {
    edit("macFromLineEdit")->setText(QStringLiteral("00aa00bbcc01"));
    edit("macToLineEdit")->setText(QStringLiteral("00aa00bbcc0a"));
    auto* listing = child<QPlainTextEdit>("listingTextEdit");
    // Inside the sequence: not listed; the same MAC in another case: once; short lines: passed over.
    listing->setPlainText(QStringLiteral("00aa00bbcc05\n00aa00bbcc20\n00AA00BBCC20\nshort\n00aa00bbcc21 desk\n"));
    QCOMPARE(page_->listingCount(), std::size_t(2));
    QCOMPARE(page_->totalCount(), std::size_t(12));
    QVERIFY(shown().isEmpty());

    // A line that is no MAC stops the count where it stands and is told.
    listing->setPlainText(QStringLiteral("00aa00bbcc20\n00aa00bbcc2g\n00aa00bbcc22\n"));
    // The bad line shows the MAC character message once, and the total is left reading 12.
    QCOMPARE(shown(), QStringList{kMacCharacters});
    QCOMPARE(page_->totalCount(), std::size_t(12));

    // Generate does not drop it silently.
    useTemplate();
    destination("out");
    messages().clearShown();
    generate();
    // Generate names the offending line after a newline; the message is compared exactly,
    // including its full-width comma.
    QCOMPARE(shown(), QStringList{QStringLiteral("This MAC is invalid，please input 12 characters that must be in "
                                                 "0~9  ,a~f or A~F\n00aa00bbcc2g")});
    // The refused run makes no Deploy_Generation folder.
    QVERIFY(!fs::exists(workPath("out") / "Deploy_Generation"));

    // A sequence typed after the listing takes its MACs out of the listing's count.
    listing->setPlainText(QStringLiteral("00aa00bbcc33\n00aa00bbcc40\n"));
    // The new range 01 to 35 takes in 33, so of the listing only 40 is counted; hex 35 is 53 MACs,
    // and 53 + 1 = 54.
    edit("macToLineEdit")->setText(QStringLiteral("00aa00bbcc35"));
    QCOMPARE(page_->listingCount(), std::size_t(1));
    QCOMPARE(page_->totalCount(), std::size_t(0x35 + 1));
}

void CfgConversionDlgTest::importFileCounts() {
    // A header with MAC and two data rows gives 2 units.
    writeWork(QStringLiteral("list.csv"), "MAC,account,label\n00aa00bbcc01,1,a\n00aa00bbcc02,2,b\n");
    // The same kind of file with an upper-case ending counts 0.
    writeWork(QStringLiteral("LIST.CSV"), "MAC,account,label\n00aa00bbcc01,1,a\n");
    // A header that spells "Mac" in any other case is refused as an invalid template.
    writeWork(QStringLiteral("wrong.csv"), "Mac,account\n00aa00bbcc01,1\n");
    // The field takes a path only while Import File is chosen.
    QVERIFY(!edit("importFileLineEdit")->isEnabled());
    chooseImportFile(QStringLiteral("list.csv"));
    QVERIFY(edit("importFileLineEdit")->isEnabled());
    QVERIFY(!edit("macFromLineEdit")->isEnabled());
    QCOMPARE(page_->totalCount(), std::size_t(2));
    edit("importFileLineEdit")->setText(work(QStringLiteral("LIST.CSV")));    // the ending in exact case only
    QCOMPARE(page_->totalCount(), std::size_t(0));
    edit("importFileLineEdit")->setText(work(QStringLiteral("wrong.csv")));
    QCOMPARE(page_->totalCount(), std::size_t(0));
    QCOMPARE(shown(), QStringList{QStringLiteral("Invalid template, Please reselect\n")});
    // Browse fills the field.
    window_->fileDialogs().queuePath(work(QStringLiteral("list.csv")));
    QTest::mouseClick(child<QPushButton>("importBrowseButton"), Qt::LeftButton);
    QCOMPARE(page_->totalCount(), std::size_t(2));
    // Back to Manual: the fields are cleared and the import forgotten.
    child<QRadioButton>("manualRadioButton")->click();
    QVERIFY(edit("importFileLineEdit")->text().isEmpty());
    QCOMPARE(page_->totalCount(), std::size_t(0));
}

void CfgConversionDlgTest::generateChecksInOrder() {
    // Each step pairs an input change with the single message the next Generate must show; every
    // step clears the previous failure and sets up the next, so the steps prove the order of the
    // checks.
    struct Step {
        std::function<void()> change;
        QString message;
    };
    const fs::path out = destination(QStringLiteral("out"));
    // Only the start of the range is set, so the first step's template message comes up even
    // though the end is empty.
    edit("macFromLineEdit")->setText(QStringLiteral("00aa00bbcc01"));
    const Step steps[] = {
        {[] {}, QStringLiteral("Please import your cfg template!")},
        {[this] {
             // This template is a single key line with no version or comment line, and it is
             // rejected at the last step.
             writeWork(QStringLiteral("wrong.cfg"), "account.1.label = x\n");
             edit("templateLineEdit")->setText(work(QStringLiteral("wrong.cfg")));
             // The key is 15 characters; its message comes ahead of the template-content message,
             // so the key length is checked first.
             edit("keyLineEdit")->setText(QStringLiteral("Abcdefgh1234567"));
         },
         QStringLiteral("Please enter 16 characters for the password!")},
        {[this] {
             // Once the key is cleared it is no longer checked in this mode, and the range check
             // is the next to fail.
             edit("keyLineEdit")->clear();
             edit("macToLineEdit")->setText(QStringLiteral("00ab00bbcc01"));
         },
         QStringLiteral("Both ends of the range must share their first six characters.")},
        {[this] { edit("macToLineEdit")->setText(QStringLiteral("00aa00bbcc02")); },
         QStringLiteral("Please select the right template cfg file.")},
    };
    for (const Step& step : steps) {
        messages().clearShown();
        step.change();
        generate();
        QCOMPARE(shown(), QStringList{step.message});
    }
    // None of the four refused runs wrote a file.
    QVERIFY(folderFiles(out).empty());

    // File – Encryption needs a key; a missing parent folder cannot be made.
    auto* mode = child<QComboBox>("modeComboBox");
    mode->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which QComboBox sends only on user interaction, so
    // it is emitted by hand to run the page's mode handler.
    emit mode->activated(1);
    useTemplate();
    messages().clearShown();
    generate();
    QCOMPARE(shown(), QStringList{QStringLiteral("AES Key Is Empty!")});
    edit("keyLineEdit")->setText(QString::fromLatin1(kKey));
    // The parent folder "no" does not exist, so the destination is refused.
    edit("destinationLineEdit")->setText(work(QStringLiteral("no/such")));
    messages().clearShown();
    generate();
    QCOMPARE(shown(), QStringList{QStringLiteral("Invalid Destination path !")});

    // Nothing to do in Import File without a list: told, and the run fails.
    mode->setCurrentIndex(0);
    emit mode->activated(0);
    destination(QStringLiteral("out"));
    chooseImportFile(QStringLiteral("none.csv"));
    messages().clearShown();
    generate();
    // Import File with no such CSV shows two messages: the missing file, then the failure of the
    // run.
    QCOMPARE(shown(), (QStringList{QStringLiteral("The Csv/Excel File Is Not Exist!\nPlease Check!"),
                                   QStringLiteral("Convert Fail!")}));
}

void CfgConversionDlgTest::fiveThousandFilesPassFiveThousandAndOneDoNot() {
    useTemplate();
    const fs::path out = destination(QStringLiteral("out"));
    // Hex 1389 is 5001, so the range from 1 to 1389 is 5001 MACs and is refused before anything is
    // written.
    edit("macFromLineEdit")->setText(QStringLiteral("00aa00000001"));
    edit("macToLineEdit")->setText(QStringLiteral("00aa00001389"));
    QCOMPARE(page_->totalCount(), std::size_t(5001));
    generate();
    QCOMPARE(shown(), QStringList{QStringLiteral("Too much file! The number should be less than 5000 !")});
    QVERIFY(!fs::exists(out));

    // 5000: the window keeps answering while the worker writes.
    edit("macToLineEdit")->setText(QStringLiteral("00aa00001388"));
    messages().clearShown();
    int ticks = 0;
    // The zero-interval timer fires once for each turn of the event loop; more than one tick
    // during generate shows the window kept handling events while the worker wrote.
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(0);
    generate();
    ticker.stop();
    QCOMPARE(shown(), QStringList{QStringLiteral("Convert Succeed!")});
    QCOMPARE(folderFiles(out).size(), std::size_t(5000));
    QVERIFY(ticks > 1);
    QCOMPARE(child<QPlainTextEdit>("runReportTextEdit")->toPlainText(),
             QStringLiteral("5000 files written, 0 kept, 0 failed"));
}

void CfgConversionDlgTest::destinationIsNormalisedAndRemembered() {
    useTemplate();
    edit("macFromLineEdit")->setText(QStringLiteral("00aa00bbcc01"));
    edit("macToLineEdit")->setText(QStringLiteral("00aa00bbcc01"));
    // The program folder's cfgTool_config.txt is where the page keeps the destination folder.
    const QString config = folder_->qpath(QStringLiteral("cfgTool_config.txt"));
    struct Case {
        QString typed, shown;
        bool remembered;
    };
    // b already holds its Deploy_Generation folder before the run.
    QDir().mkpath(work(QStringLiteral("b/Deploy_Generation")));
    // Typing "a" or "a/" both end up at a/Deploy_Generation/; typing a path that already ends in
    // Deploy_Generation gets only the trailing slash, not a second Deploy_Generation.
    const Case cases[] = {
        {work(QStringLiteral("a")), work(QStringLiteral("a/Deploy_Generation/")), true},
        {work(QStringLiteral("a/")), work(QStringLiteral("a/Deploy_Generation/")), false},    // made already
        {work(QStringLiteral("b/Deploy_Generation")), work(QStringLiteral("b/Deploy_Generation/")), false},
    };
    // a exists, but its Deploy_Generation does not until the first case's run creates it.
    QDir().mkpath(work(QStringLiteral("a")));
    for (const Case& c : cases) {
        // The config is removed every round, so "remembered" reflects only this case's run; only
        // the run that created the folder writes it.
        QFile::remove(config);
        edit("destinationLineEdit")->setText(c.typed);
        messages().clearShown();
        // From the second case on, the earlier case's file may already exist, so Yes To All
        // answers any overwrite question.
        messages().queueAnswer(Answer::YesToAll);
        generate();
        QCOMPARE(edit("destinationLineEdit")->text(), c.shown);
        QVERIFY2(QFileInfo::exists(c.shown + QStringLiteral("00aa00bbcc01.cfg")), qPrintable(c.shown));
        QCOMPARE(QFileInfo::exists(config), c.remembered);
        if (c.remembered) {
            // The remembered file holds a single "dst_filePath = " line with the normalised
            // folder.
            QCOMPARE(QString::fromStdString(folder_->readFile("cfgTool_config.txt")),
                     QStringLiteral("dst_filePath = ") + c.shown);
        }
    }
    // A new page starts from the remembered folder.
    folder_->writeFile("cfgTool_config.txt", "dst_filePath = /srv/prov/Deploy_Generation/");
    // A page built on its own reads the remembered folder when it is constructed.
    CCfgConVersionDlg fresh;
    QCOMPARE(fresh.findChild<QLineEdit*>(QStringLiteral("destinationLineEdit"))->text(),
             QStringLiteral("/srv/prov/Deploy_Generation/"));
}

void CfgConversionDlgTest::resetState() {
    useTemplate();
    edit("keyLineEdit")->setText(QString::fromLatin1(kKey));
    edit("macFromLineEdit")->setText(QStringLiteral("00aa00bbcc01"));
    edit("macToLineEdit")->setText(QStringLiteral("00aa00bbcc03"));
    edit("destinationLineEdit")->setText(QStringLiteral("/elsewhere"));

    // With No, nothing changes: the range 01 to 03 still counts 3.
    messages().queueAnswer(Answer::No);
    QTest::mouseClick(child<QPushButton>("resetButton"), Qt::LeftButton);
    QCOMPARE(shown(), QStringList{QStringLiteral("Reset all information!")});
    QCOMPARE(messages().shown().last().buttons, Buttons::YesNoCancel);
    QCOMPARE(page_->totalCount(), std::size_t(3));

    messages().queueAnswer(Answer::Yes);
    QTest::mouseClick(child<QPushButton>("resetButton"), Qt::LeftButton);
    QCOMPARE(child<QComboBox>("modeComboBox")->currentIndex(), 0);
    QVERIFY(edit("templateLineEdit")->text().isEmpty());
    QVERIFY(edit("macFromLineEdit")->text().isEmpty());
    QVERIFY(edit("keyLineEdit")->text().isEmpty());
    // After the reset the destination goes back to the home default, because the program folder
    // has no cfgTool_config.txt.
    QCOMPARE(edit("destinationLineEdit")->text(), QDir::homePath() + QStringLiteral("/Deploy_Generation/"));
    QCOMPARE(page_->totalCount(), std::size_t(0));
    // The ways stay locked until a mode is chosen again.
    for (const char* name : {"manualRadioButton", "importRadioButton"}) QVERIFY(!child<QWidget>(name)->isEnabled());
    for (const char* name : {"macFromLineEdit", "macToLineEdit", "listingTextEdit", "importFileLineEdit"})
        QVERIFY(!child<QWidget>(name)->isEnabled());
    // Clearing the template also empties the main window's preview.
    QCOMPARE(window_->previewModel()->rowCount(), 0);

    auto* mode = child<QComboBox>("modeComboBox");
    mode->setCurrentIndex(1);
    emit mode->activated(1);
    // The encryption mode keeps the MAC fields locked; only the generation mode unlocks them
    // again.
    QVERIFY(!child<QWidget>("macFromLineEdit")->isEnabled());
    mode->setCurrentIndex(0);
    emit mode->activated(0);
    for (const char* name : {"manualRadioButton", "importRadioButton", "macFromLineEdit", "listingTextEdit"})
        QVERIFY(child<QWidget>(name)->isEnabled());
}

void CfgConversionDlgTest::templatePreviewInTheMainWindow() {
    useTemplate();
    // Comments left out; the lines in the main window's preview while the tab is shown.
    QCOMPARE(window_->previewModel()->lines(), &window_->conversionPreviewLines());
    // Of the template's five lines the version line and the comment are left out, leaving 3 rows.
    QCOMPARE(window_->previewModel()->rowCount(), 3);
    QCOMPARE(window_->previewModel()->index(0).data().toString(), QStringLiteral("account.1.label = x"));
    // A template path that does not exist empties the preview.
    edit("templateLineEdit")->setText(work(QStringLiteral("none.cfg")));
    QCOMPARE(window_->previewModel()->rowCount(), 0);
}

void CfgConversionDlgTest::enterAndEscDoNothing() {
    window_->show();
    // The test waits until the window is on screen, so the key events go through a real window.
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QLineEdit* from = edit("macFromLineEdit");
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Escape);
    QTest::keyClick(from, Qt::Key_Return);
    QVERIFY(window_->isVisible());
    QVERIFY(shown().isEmpty());
}

// Hex 0c down to 01 is 12 MACs, typed high end first and in mixed case; from the listing, 05 is
// inside the range and 20 is added, so the run writes 13 files.
void CfgConversionDlgTest::manualRunIsByteIdenticalToTheCli() {
    useTemplate();
    const fs::path out = destination(QStringLiteral("page"));
    edit("keyLineEdit")->setText(QString::fromLatin1(kKey));
    edit("macFromLineEdit")->setText(QStringLiteral("00AA00bbcc0c"));
    edit("macToLineEdit")->setText(QStringLiteral("00aa00bbcc01"));
    child<QPlainTextEdit>("listingTextEdit")->setPlainText(QStringLiteral("00aa00bbcc05\n00aa00bbcc20 hall\n"));
    generate();
    QCOMPARE(shown(), QStringList{QStringLiteral("Convert Succeed!")});

    // The CLI gets the same listing as a file and the range exactly as typed, joined by a hyphen.
    writeWork(QStringLiteral("macs.txt"), "00aa00bbcc05\n00aa00bbcc20 hall\n");
    QCOMPARE(runCli(folder_->qpath(),
                    {QStringLiteral("generate"), QStringLiteral("--template"), work(QStringLiteral("t.cfg")),
                     QStringLiteral("--out"), work(QStringLiteral("cli")), QStringLiteral("--range"),
                     QStringLiteral("00AA00bbcc0c-00aa00bbcc01"), QStringLiteral("--list"),
                     work(QStringLiteral("macs.txt")), QStringLiteral("--key"), QString::fromLatin1(kKey)}),
             0);
    const auto pageFiles = folderFiles(out);
    QCOMPARE(pageFiles.size(), std::size_t(13));
    // The page output and the CLI output must match in file names and in every byte.
    QVERIFY(pageFiles == folderFiles(workPath(QStringLiteral("cli"))));
    // The first file by name is not the plain version line, which shows the key changed the
    // output.
    QVERIFY(pageFiles.begin()->second != "#!version:1.0.0.1\r\n");    // enciphered
}

void CfgConversionDlgTest::importRunIsByteIdenticalToTheCli() {
    useTemplate();
    const fs::path out = destination(QStringLiteral("page"));
    // The rows cover a quoted field with a comma, an account number written 2.0, UTF-8 bytes, and
    // a row with only the MAC and the account.
    writeWork(QStringLiteral("list.csv"),
              "MAC,account,label,display_name\n"
              "00aa00bbcc01,1,Front,\"Smith, John\"\n"
              "00aa00bbcc02,2.0,Back,\xE5\x89\x8D\xE5\x8F\xB0\n"
              "00aa00bbcc03,2\n");
    chooseImportFile(QStringLiteral("list.csv"));
    QCOMPARE(page_->totalCount(), std::size_t(3));
    generate();
    QCOMPARE(shown(), QStringList{QStringLiteral("Convert Succeed!")});
    QCOMPARE(
        runCli(folder_->qpath(), {QStringLiteral("generate"), QStringLiteral("--template"),
                                  work(QStringLiteral("t.cfg")), QStringLiteral("--out"), work(QStringLiteral("cli")),
                                  QStringLiteral("--import"), work(QStringLiteral("list.csv"))}),
        0);
    const auto pageFiles = folderFiles(out);
    QCOMPARE(pageFiles.size(), std::size_t(3));
    QVERIFY(pageFiles == folderFiles(workPath(QStringLiteral("cli"))));
    // For 02, the account 2.0 is read as 2, so label replaces account.2.label and is written
    // without spaces around "="; the template has no account.2.display_name, so that column
    // changes nothing.
    QCOMPARE(QString::fromStdString(pageFiles.at("00aa00bbcc02.cfg")),
             QStringLiteral(u"#!version:1.0.0.1\r\n# a comment\r\naccount.1.label = x\r\n"
                            u"account.1.display_name = \r\naccount.2.label=Back\r\n"));
}

void CfgConversionDlgTest::encryptionRunIsByteIdenticalToTheCli() {
    useTemplate();
    const fs::path out = destination(QStringLiteral("page"));
    auto* mode = child<QComboBox>("modeComboBox");
    mode->setCurrentIndex(1);
    emit mode->activated(1);
    edit("keyLineEdit")->setText(QString::fromLatin1(kKey));
    generate();
    QCOMPARE(shown(), QStringList{QStringLiteral("Convert Succeed!")});
    // The CLI's encrypt command gets the same key and the template as its input file.
    QCOMPARE(
        runCli(folder_->qpath(), {QStringLiteral("encrypt"), QStringLiteral("--key"), QString::fromLatin1(kKey),
                                  QStringLiteral("--out"), work(QStringLiteral("cli")), work(QStringLiteral("t.cfg"))}),
        0);
    QVERIFY(folderFiles(out) == folderFiles(workPath(QStringLiteral("cli"))));
    // Encryption writes into the destination and leaves the source template unchanged.
    QCOMPARE(readBytes(workPath(QStringLiteral("t.cfg"))), std::string(kTemplate));    // the source stays
}

void CfgConversionDlgTest::overwriteAnswers_data() {
    // Answers are stored as ints and cast back to Answer when they are queued.
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QStringList>("replaced");    // of the existing files 02, 04, 05
    QTest::addColumn<bool>("laterNewWritten");    // 03 and 06
    QTest::addColumn<QString>("result");

    // The range 01 to 06 holds the existing files 02, 04 and 05; Yes To All is asked once, at 02,
    // and covers the rest.
    QTest::newRow("Yes To All") << QList<int>{int(Answer::YesToAll)} << 1 << QStringList{"02", "04", "05"} << true
                                << "Convert Succeed!";
    // No to 02, then No To All at 04, so 05 is never asked about and none of the old files is
    // replaced.
    QTest::newRow("No, then No To All") << QList<int>{int(Answer::No), int(Answer::NoToAll)} << 2 << QStringList{}
                                        << true << "Convert Succeed!";
    // Yes to 02, No to 04, Yes to 05: three questions, and only 02 and 05 are replaced.
    QTest::newRow("Yes, then No") << QList<int>{int(Answer::Yes), int(Answer::No), int(Answer::Yes)} << 3
                                  << QStringList{"02", "05"} << true << "Convert Succeed!";
    // Closing the box keeps that file and writes no later one; the Manual way still succeeds.
    QTest::newRow("box closed") << QList<int>{int(Answer::Closed)} << 1 << QStringList{} << false << "Convert Succeed!";
}

void CfgConversionDlgTest::overwriteAnswers() {
    QFETCH(QList<int>, answers);
    QFETCH(int, questions);
    QFETCH(QStringList, replaced);
    QFETCH(bool, laterNewWritten);
    QFETCH(QString, result);

    useTemplate();
    const fs::path out = destination(QStringLiteral("out"));
    // The Deploy_Generation folder is made ahead of time and seeded with "old" files.
    fs::create_directories(out);
    for (const char* mac : {"00aa00bbcc02", "00aa00bbcc04", "00aa00bbcc05"})
        std::ofstream(out / (std::string(mac) + ".cfg"), std::ios::binary) << "old";
    edit("macFromLineEdit")->setText(QStringLiteral("00aa00bbcc01"));
    edit("macToLineEdit")->setText(QStringLiteral("00aa00bbcc06"));
    for (int answer : answers) messages().queueAnswer(static_cast<Answer>(answer));
    generate();

    QStringList expected;
    const QStringList existing{"02", "04", "05"};
    // The expected questions follow the existing files in order, up to the number asked.
    for (int i = 0; i < questions; ++i) {
        expected.append(
            QStringLiteral("00aa00bbcc%1.cfg has already been created.\n Do you want to overwrite?").arg(existing[i]));
    }
    expected.append(result);
    QCOMPARE(shown(), expected);
    // Each question offers the four-button set, Yes, Yes To All, No and No To All.
    for (int i = 0; i < questions; ++i) QCOMPARE(messages().shown().at(i).buttons, Buttons::YesYesToAllNoNoToAll);
    const auto files = folderFiles(out);
    for (const QString& mac : existing) {
        const std::string name = "00aa00bbcc" + mac.toStdString() + ".cfg";
        // A file counts as replaced exactly when its bytes are no longer "old".
        QCOMPARE(files.at(name) != "old", replaced.contains(mac));
    }
    // 01 comes before the first question, so it is written whatever the answers.
    QVERIFY(files.count("00aa00bbcc01.cfg") == 1);
    QCOMPARE(files.count("00aa00bbcc03.cfg") == 1, laterNewWritten);
    QCOMPARE(files.count("00aa00bbcc06.cfg") == 1, laterNewWritten);
}

void CfgConversionDlgTest::cancelStopsTheRunBetweenTwoFiles() {
    useTemplate();
    const fs::path out = destination(QStringLiteral("out"));
    fs::create_directories(out);
    std::ofstream(out / "00aa00bbcc03.cfg", std::ios::binary) << "old";
    edit("macFromLineEdit")->setText(QStringLiteral("00aa00bbcc01"));
    // Hex 01 to 10 is 16 MACs; 03 already exists.
    edit("macToLineEdit")->setText(QStringLiteral("00aa00bbcc10"));

    // The worker waits for the real overwrite box at file 3; while it is up,
    // the user presses Cancel, then answers No.
    messages().setTestMode(false);
    bool answered = false;
    auto* timer = new QTimer(window_.get());
    // The 10 ms timer polls for the overwrite box, because the box's exec() blocks the code that
    // opened it.
    connect(timer, &QTimer::timeout, window_.get(), [&] {
        auto* box = qobject_cast<CMessage*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        // The timer is stopped so the box is handled only once.
        timer->stop();
        QVERIFY(page_->running());
        QVERIFY(!child<QPushButton>("generateButton")->isEnabled());
        // Cancel is pressed while the question is still open, and the question is answered
        // afterwards.
        child<QPushButton>("cancelButton")->click();
        messages().setTestMode(true);    // the result message is recorded, not shown
        box->button(2)->click();         // "NO"
        answered = true;
    });
    timer->start(10);
    // A box left open (a failed step above) is closed, so exec() cannot hang.
    QTimer::singleShot(30000, window_.get(), [] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->reject();
    });
    generate();
    QVERIFY(answered);

    // The run stops after 01 and 02 are written and 03 is kept, and reports those counts with
    // "Convert Break!".
    QCOMPARE(shown(),
             (QStringList{QStringLiteral("00aa00bbcc03.cfg has already been created.\n Do you want to overwrite?"),
                          QStringLiteral("Convert Break!\n2 files written, 1 kept, 0 failed")}));
    const auto files = folderFiles(out);
    QCOMPARE(files.size(), std::size_t(3));
    QCOMPARE(files.at("00aa00bbcc03.cfg"), std::string("old"));
    // No key was given, so 02 is the template as plain text with CRLF line endings.
    QCOMPARE(files.at("00aa00bbcc02.cfg"), std::string("#!version:1.0.0.1\r\n# a comment\r\naccount.1.label = "
                                                       "x\r\naccount.1.display_name = \r\naccount.2.label = y\r\n"));
    QVERIFY(child<QPushButton>("cancelButton")->isHidden());
    QVERIFY(child<QPushButton>("generateButton")->isEnabled());
    QVERIFY(child<QProgressBar>("conversionProgressBar")->isHidden());

    // The next run goes through.
    messages().clearShown();
    // No To All at 01 keeps 01, 02 and 03 and writes the other 13, which makes 16 files in all.
    messages().queueAnswer(Answer::NoToAll);
    generate();
    QCOMPARE(shown().last(), QStringLiteral("Convert Succeed!"));
    QCOMPARE(folderFiles(out).size(), std::size_t(16));
}

void CfgConversionDlgTest::progressReachesTheBar() {
    useTemplate();
    destination(QStringLiteral("out"));
    edit("macFromLineEdit")->setText(QStringLiteral("00aa00bbcc01"));
    // Hex 01 to 40 is 64 files, enough for several progress updates.
    edit("macToLineEdit")->setText(QStringLiteral("00aa00bbcc40"));
    auto* bar = child<QProgressBar>("conversionProgressBar");
    QList<int> values;
    bool shownWhileRunning = false;
    // Every value change is recorded, along with whether the bar was visible at any of them.
    connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
        values.append(value);
        shownWhileRunning = shownWhileRunning || !bar->isHidden();
    });
    generate();
    QVERIFY(values.size() > 2);
    QCOMPARE(values.last(), 100);
    // The values never go down, end at 100, and the bar is hidden again after the run.
    QVERIFY(std::is_sorted(values.begin(), values.end()));
    QVERIFY(shownWhileRunning);
    QVERIFY(bar->isHidden());
}

void CfgConversionDlgTest::skippedRowsAreListedAfterTheRun() {
    useTemplate();
    const fs::path out = destination(QStringLiteral("out"));
    // Row 1 is the header; the blank fifth line is passed over without a report line but still
    // counts, so the MAC-less last row is Row 7.
    writeWork(QStringLiteral("list.csv"),
              "MAC,label\n00aa00bbcc01,a\n,nobody\n../../abcdef,evil\n\n00aa00bbcc02,b\n00aa00bbcc03\n");
    chooseImportFile(QStringLiteral("list.csv"));
    // Only 01 and 02 can be written, so the count is 2.
    QCOMPARE(page_->totalCount(), std::size_t(2));
    generate();
    QCOMPARE(shown(), QStringList{QStringLiteral("Convert Succeed!")});
    QCOMPARE(folderFiles(out).size(), std::size_t(2));
    auto* report = child<QPlainTextEdit>("runReportTextEdit");
    QVERIFY(!report->isHidden());
    QCOMPARE(report->toPlainText(),
             QStringLiteral("2 files written, 0 kept, 0 failed, 3 rows skipped\n"
                            "Row 3: no MAC address\n"
                            "Row 4 (../../abcdef): not a MAC address: 12 characters, each 0~9, a~f or A~F\n"
                            "Row 7 (00aa00bbcc03): no field after the MAC"));
}

void CfgConversionDlgTest::unmatchedColumnsAndRepeatedMacsAreListedAfterTheRun() {
    useTemplate();
    const fs::path out = destination(QStringLiteral("out"));
    writeWork(QStringLiteral("list.csv"),
              "MAC,account,labl\n00aa00bbcc01,1,typo\n00aa00bbcc02,x,b\n00aa00bbcc01,1,again\n");
    chooseImportFile(QStringLiteral("list.csv"));
    // The second row of 00aa00bbcc01 finds the first one's file.
    messages().queueAnswer(Answer::No);
    generate();
    QCOMPARE(shown(),
             (QStringList{QStringLiteral("00aa00bbcc01.cfg has already been created.\n Do you want to overwrite?"),
                          QStringLiteral("Convert Succeed!")}));
    // Row 3 is skipped, so only rows 2 and 4 are named under the unmatched column.
    QCOMPARE(child<QPlainTextEdit>("runReportTextEdit")->toPlainText(),
             QStringLiteral("1 files written, 1 kept, 0 failed, 1 rows skipped\n"
                            "Column \"labl\" changed nothing in rows 2, 4: the template has no line account.1.labl\n"
                            "Rows 2, 4 all name the MAC 00aa00bbcc01: they write the same file 00aa00bbcc01.cfg, so a "
                            "later row's file replaces an earlier one when replacing is allowed\n"
                            "Row 3 (00aa00bbcc02): the account number must be a whole number from 1, not \"x\""));
    QCOMPARE(folderFiles(out).size(), std::size_t(1));
}

void CfgConversionDlgTest::chineseTexts() {
    // page_ is cleared before the window goes, and the new window's page is looked up again; the
    // program and work folders stay.
    page_ = nullptr;
    window_.reset();
    window_ = startMainWindow(Language::Chinese);
    page_ = child<CCfgConVersionDlg>("conversionPage");
    QCOMPARE(child<QRadioButton>("manualRadioButton")->text(), QStringLiteral(u"手动配置"));
    QCOMPARE(child<QRadioButton>("importRadioButton")->text(), QStringLiteral(u"导入文件"));
    QCOMPARE(child<QPushButton>("generateButton")->text(), QStringLiteral(u"生成"));
    QCOMPARE(child<QPushButton>("cancelButton")->text(), QStringLiteral(u"取消"));
    // The mode names are the same in both languages.
    QCOMPARE(child<QComboBox>("modeComboBox")->itemText(1), QStringLiteral(u"File \u2013 Encryption"));

    useTemplate();
    destination(QStringLiteral("out"));
    edit("macFromLineEdit")->setText(QStringLiteral("00aa00bbcc01"));
    // The two ends differ in their first six characters, so the range message comes up in Chinese.
    edit("macToLineEdit")->setText(QStringLiteral("00ab00bbcc01"));
    generate();
    QCOMPARE(shown(), QStringList{QStringLiteral(u"范围两端的前六个字符必须相同。")});
    messages().clearShown();
    // 01 to 02 passes, and both the result message and the run report come out in Chinese.
    edit("macToLineEdit")->setText(QStringLiteral("00aa00bbcc02"));
    generate();
    QCOMPARE(shown(), QStringList{QStringLiteral(u"转换成功！")});
    QCOMPARE(child<QPlainTextEdit>("runReportTextEdit")->toPlainText(),
             QStringLiteral(u"已写入2个文件，保留0个，失败0个"));
}

// QTEST_MAIN creates the application object the widgets need and runs every private slot as a
// test, with its _data rows.
QTEST_MAIN(CfgConversionDlgTest)
#include "cfgconversiondlg_test.moc"
