// File > New, Open, Save, Save As, FTP Upload, Exit, the close box, Esc and the
// Language command as the main window runs them, with queued answers and file choices.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "gui/ftplogindlg.h"
#include "gui/ordalisdlg.h"
#include "gui/previewmodel.h"
#include "support/guitestfolder.h"
#include "support/windowprobes.h"

using namespace ordalis;
using namespace ordalis::guitest;

namespace {

// A template with a version header, a "##" note, a blank line, a "[section]" line, a ";" comment
// and a setting padded with spaces; the Open test expects only the two settings, trimmed, to reach
// the document.
const char* const kTemplate =
    "#!version:1.0.0.1\n## note\n\naccount.1.label = Front desk\n[section]\n; comment\n"
    "  linekey.1.type = 15  \n";

// The text each unsavedWorkQuestion row expects as the first message shown once the added line
// leaves unsaved work in the way of a command.
const QString kQuestion = QStringLiteral("Do you want to save your change?");

// The six ways unsavedWorkQuestion starts a command; the data table stores them as int, and the
// test casts them back.
enum class Command { New, Open, Exit, CloseBox, Escape, Language };

// The file name a save dialog's choice ends up as: ".cfg" is added to a path without any ".".
QString savedName(const QString& chosen) { return chosen.contains(u'.') ? chosen : chosen + QStringLiteral(".cfg"); }

// The document's setting lines as plain strings, so they can be compared with std::vector
// literals.
std::vector<std::string> lines(COrdalisDlg& window) { return window.document().cfgLines().lines(); }

}    // namespace

// Each slot builds its own program folder and main window, queues answers, paths or cancels before
// it triggers a command, then checks the dialog titles and message texts the window recorded while
// that command ran.
class FileCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void saveAsWritesAddsExtensionAndRemembersDevice();
    void saveWritesToTheKnownPathSilently();
    void openReadsATemplateAndRefusesOtherFiles();
    void unsavedWorkQuestion_data();
    void unsavedWorkQuestion();
    void noQuestionWithoutUnsavedWork();
    void languageFromChineseWritesEnglish();
    void ftpUploadHandsTheChosenFilesToTheDialog_data();
    void ftpUploadHandsTheChosenFilesToTheDialog();
};

// Save As writes the document, adds ".cfg" to a name without one, and stores the current device as
// the default in PhoneConfig.xml.
void FileCommandsTest::saveAsWritesAddsExtensionAndRemembersDevice() {
    TestProgramFolder folder;
    auto window = startMainWindow();
    chooseModel(*window, 0);    // Fir-10, same family
    window->document().addLine("linekey.1.type = 15");
    window->document().addLine("account.1.label = 前台");

    // "phone" has no extension, so savedName gives ".../phone.cfg" as the expected file and
    // current path.
    const QString chosen = folder.qpath(QStringLiteral("phone"));
    window->fileDialogs().queuePath(chosen);
    window->action(MenuCommand::SaveAs)->trigger();

    QCOMPARE(window->fileDialogs().titles(), QStringList{"Cfg File Save"});
    QCOMPARE(QString::fromStdString(window->fileCommands().currentPath()), savedName(chosen));
    QFile file(savedName(chosen));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The header line and its fixed "##" note come first; account.1.label is written before
    // linekey.1.type although it was added second, and a blank line separates the two settings.
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QStringLiteral("#!version:1.0.0.1\n## the file header \"#!version:1.0.0.1\" can not be edited or "
                            "deleted. ##\n\naccount.1.label = 前台\n\nlinekey.1.type = 15\n"));
    QVERIFY(window->document().saved());
    QCOMPARE(window->messageBoxService().shownTexts(), QStringList{"The file has saved at " + savedName(chosen)});
    // The device in use becomes the one to start with.
    QVERIFY(folder.readFile("resource/Autop/Image/PhoneConfig.xml").find("defaultDev=\"Fir-10\"") != std::string::npos);

    // A cancelled dialog writes nothing and says nothing.
    window->document().addLine("network.vlan = 2");
    // Clearing the recorded texts lets the empty check below see only what the cancelled Save As
    // shows.
    window->messageBoxService().clearShown();
    window->fileDialogs().queueCancel();
    window->action(MenuCommand::SaveAs)->trigger();
    // The line added before the cancel keeps the document unsaved, since nothing was written.
    QVERIFY(!window->document().saved());
    QVERIFY(window->messageBoxService().shownTexts().isEmpty());
}

void FileCommandsTest::saveWritesToTheKnownPathSilently() {
    TestProgramFolder folder;
    auto window = startMainWindow();

    // Nothing to save: no dialog.
    window->action(MenuCommand::Save)->trigger();
    // An empty document gives Save nothing to write, so no dialog is opened.
    QVERIFY(window->fileDialogs().titles().isEmpty());

    // No path yet: Save runs Save As.
    window->document().addLine("account.1.label = a");
    const QString chosen = folder.qpath(QStringLiteral("first.cfg"));
    window->fileDialogs().queuePath(chosen);
    window->action(MenuCommand::Save)->trigger();
    // With no current path, Save opens the same "Cfg File Save" dialog that Save As uses, and that
    // path becomes current.
    QCOMPARE(window->fileDialogs().titles(), QStringList{"Cfg File Save"});
    QVERIFY(QFile::exists(chosen));

    // With a path: written there, no dialog, no message (here by the Save button).
    window->messageBoxService().clearShown();
    window->document().addLine("account.2.label = b");
    window->findChild<QPushButton*>(QStringLiteral("saveButton"))->click();
    // Still one title: the second save reused the known path without asking.
    QCOMPARE(window->fileDialogs().titles().size(), 1);
    QVERIFY(window->messageBoxService().shownTexts().isEmpty());
    QVERIFY(window->document().saved());
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("account.2.label = b\n"));
}

void FileCommandsTest::openReadsATemplateAndRefusesOtherFiles() {
    TestProgramFolder folder;
    // notes.txt differs from in.cfg both in its extension and in its missing version header, so
    // either can be what makes Open refuse it.
    folder.writeFile("in.cfg", kTemplate);
    folder.writeFile("notes.txt", "account.1.label = x\n");
    auto window = startMainWindow();

    window->fileDialogs().queuePath(folder.qpath(QStringLiteral("in.cfg")));
    window->action(MenuCommand::Open)->trigger();
    QCOMPARE(window->fileDialogs().titles(), QStringList{"Open"});
    // Header, comments, blank and section lines are dropped, and the padded setting arrives
    // trimmed.
    QCOMPARE(lines(*window), (std::vector<std::string>{"account.1.label = Front desk", "linekey.1.type = 15"}));
    // The preview shows one row for each of the two settings read.
    QCOMPARE(window->previewModel()->rowCount(), 2);
    QVERIFY(window->document().saved());
    QCOMPARE(QString::fromStdString(window->fileCommands().currentPath()), folder.qpath(QStringLiteral("in.cfg")));

    // Not a unified template: told, nothing changes.
    window->fileDialogs().queuePath(folder.qpath(QStringLiteral("notes.txt")));
    window->action(MenuCommand::Open)->trigger();
    QCOMPARE(window->messageBoxService().shownTexts(), QStringList{"Please import the unified template!"});
    // After the refusal the document keeps its two lines and in.cfg stays the current path.
    QCOMPARE(lines(*window).size(), std::size_t{2});
    QCOMPARE(QString::fromStdString(window->fileCommands().currentPath()), folder.qpath(QStringLiteral("in.cfg")));
}

// Six commands times three answers give eighteen rows; enums go in as int because the columns are
// int.
void FileCommandsTest::unsavedWorkQuestion_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("answer");
    const QList<QPair<Command, const char*>> commands = {
        {Command::New, "New"},    {Command::Open, "Open"},
        {Command::Exit, "Exit"},  {Command::CloseBox, "close box"},
        {Command::Escape, "Esc"}, {Command::Language, "Language"},
    };
    for (const auto& [command, name] : commands) {
        for (Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
            const char* answerName = answer == Answer::Yes ? "Yes" : answer == Answer::No ? "No" : "Cancel";
            QTest::addRow("%s, %s", name, answerName) << int(command) << int(answer);
        }
    }
}

void FileCommandsTest::unsavedWorkQuestion() {
    QFETCH(int, command);
    QFETCH(int, answer);
    const auto which = static_cast<Command>(command);
    const auto reply = static_cast<Answer>(answer);

    TestProgramFolder folder;
    folder.writeFile("in.cfg", kTemplate);
    auto window = startMainWindow();
    int restarts = 0;
    // The handler counts calls instead of restarting; it always returns true, so a Language
    // command that goes on proceeds as if the restart worked.
    window->setRestartHandler([&restarts] { return ++restarts > 0; });
    // The window is shown so that isVisible can later tell whether the command closed it.
    window->show();
    window->document().addLine("network.vlan = 7");
    const QString savePath = folder.qpath(QStringLiteral("kept.cfg"));

    // Everything is queued before the command: for Open the file to open, then for Yes the save
    // target too.
    if (which == Command::Open) window->fileDialogs().queuePath(folder.qpath(QStringLiteral("in.cfg")));
    window->messageBoxService().queueAnswer(reply);
    if (reply == Answer::Yes) window->fileDialogs().queuePath(savePath);

    switch (which) {
    case Command::New: window->action(MenuCommand::New)->trigger(); break;
    case Command::Open: window->action(MenuCommand::Open)->trigger(); break;
    case Command::Exit: window->action(MenuCommand::Exit)->trigger(); break;
    case Command::CloseBox: window->close(); break;
    case Command::Escape: QTest::keyClick(window.get(), Qt::Key_Escape); break;
    case Command::Language: window->action(MenuCommand::Language)->trigger(); break;
    }

    QCOMPARE(window->messageBoxService().shownTexts().value(0), kQuestion);
    // Yes and No both let the command go on; only Cancel stops it.
    const bool goesOn = reply != Answer::Cancel;
    // Yes saves the work first, through Save As.
    QCOMPARE(QFile::exists(savePath), reply == Answer::Yes);
    if (reply == Answer::Yes) {
        QFile saved(savePath);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The added line is the last one written, so the save held the unsaved work.
        QVERIFY(saved.readAll().endsWith("network.vlan = 7\n"));
    }

    // Exit, the close box, Esc and Language end the window; New and Open keep it visible whatever
    // the answer.
    const bool closes =
        which == Command::Exit || which == Command::CloseBox || which == Command::Escape || which == Command::Language;
    QCOMPARE(window->isVisible(), !(closes && goesOn));
    // Only a Language command that goes on writes Language.ini and calls the restart handler,
    // exactly once.
    QCOMPARE(QFile::exists(folder.qpath(QStringLiteral("Language.ini"))), which == Command::Language && goesOn);
    QCOMPARE(restarts, which == Command::Language && goesOn ? 1 : 0);
    if (which == Command::Language && goesOn) {
        // The exact four bytes the Language command writes from an English start.
        QCOMPARE(folder.readFile("Language.ini"), std::string("\x04\x00\x00\x00", 4));
    }

    if (!goesOn) {
        // Cancel leaves the document as it was, unsaved.
        QCOMPARE(lines(*window), std::vector<std::string>{"network.vlan = 7"});
        QVERIFY(!window->document().saved());
    } else if (which == Command::New) {
        QVERIFY(lines(*window).empty());
        QVERIFY(window->document().saved());
        QVERIFY(window->fileCommands().currentPath().empty());
    } else if (which == Command::Open) {
        QCOMPARE(lines(*window), (std::vector<std::string>{"account.1.label = Front desk", "linekey.1.type = 15"}));
    }
}

void FileCommandsTest::noQuestionWithoutUnsavedWork() {
    TestProgramFolder folder;
    auto window = startMainWindow();
    window->show();

    // Saved work, and an empty document: nothing is asked.
    window->document().addLine("network.vlan = 7");
    // Marking the work saved lets New run without asking.
    window->document().setSaved(true);
    window->action(MenuCommand::New)->trigger();
    QVERIFY(window->document().cfgLines().empty());
    window->document().addLine("network.vlan = 7");
    // Adding and erasing a line leaves the document unsaved but empty; Esc still closes without a
    // question, so an empty document counts as no work.
    window->document().eraseLineAt(0);
    QVERIFY(!window->document().saved());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(window->messageBoxService().shownTexts().isEmpty());
    QVERIFY(!window->isVisible());
}

// Started in Chinese with Language.ini already written, the Language command writes another four
// bytes, restarts once and closes, asking nothing since there is no unsaved work.
void FileCommandsTest::languageFromChineseWritesEnglish() {
    TestProgramFolder folder;
    folder.writeFile("Language.ini", std::string("\x04\x00\x00\x00", 4));
    auto window = startMainWindow(Language::Chinese);
    int restarts = 0;
    window->setRestartHandler([&restarts] { return ++restarts > 0; });
    window->show();
    window->action(MenuCommand::Language)->trigger();
    QCOMPARE(folder.readFile("Language.ini"), std::string("\x09\x00\x00\x00", 4));
    QCOMPARE(restarts, 1);
    QVERIFY(!window->isVisible());
    QVERIFY(window->messageBoxService().shownTexts().isEmpty());
}

// The file dialog title the FTP Upload command uses in each language.
void FileCommandsTest::ftpUploadHandsTheChosenFilesToTheDialog_data() {
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("title");
    QTest::newRow("English") << Language::English << QStringLiteral("FTP Upload(F)");
    QTest::newRow("Chinese") << Language::Chinese << QStringLiteral(u"FTP上传(F)");
}

void FileCommandsTest::ftpUploadHandsTheChosenFilesToTheDialog() {
    QFETCH(Language, language);
    QFETCH(QString, title);
    TestProgramFolder folder;
    auto window = startMainWindow(language);

    // Cancelled file dialog: no upload dialog.
    window->fileDialogs().queueCancel();
    window->action(MenuCommand::FtpUpload)->trigger();
    QCOMPARE(window->fileDialogs().titles(), QStringList{title});
    // A cancelled file choice creates no upload dialog at all.
    QVERIFY(!window->findChild<CFtpLoginDlg*>());

    // Chosen files: the upload dialog opens for them, in the dialog's order (cancelled here).
    const QStringList chosen{folder.qpath(QStringLiteral("b.cfg")), folder.qpath(QStringLiteral("a.csv"))};
    window->fileDialogs().queueChoice(chosen);
    QStringList handed;
    // The upload dialog is modal and blocks trigger(); a 5 ms timer polls for it, reads its file
    // list and rejects it so trigger() returns, stopping first so it runs only once.
    QTimer timer;
    connect(&timer, &QTimer::timeout, window.get(), [&handed, &timer] {
        if (auto* dialog = qobject_cast<CFtpLoginDlg*>(QApplication::activeModalWidget())) {
            timer.stop();
            handed = dialog->uploadFiles();
            dialog->reject();
        }
    });
    timer.start(5);
    window->action(MenuCommand::FtpUpload)->trigger();
    QCOMPARE(handed, chosen);
    // The rejected dialog stays a child of the window and started no upload.
    QVERIFY(!window->findChild<CFtpLoginDlg*>()->uploadRunning());
    QVERIFY(window->messageBoxService().shownTexts().isEmpty());
}

QTEST_MAIN(FileCommandsTest)
#include "filecommands_test.moc"
