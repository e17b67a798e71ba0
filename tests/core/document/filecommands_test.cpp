/*
 * Checks FileCommands, which runs New, Open, Save and Save As over a ConfigDocument, asking
 * questions through a queued user interface and getting paths from a host. FakeHost answers each
 * file dialog from a queue, records dialog titles and page resets, and acts as a CSV grid whose
 * row count and save result a test sets. Before unsaved work is dropped, "Do you want to save your
 * change?" is asked: Yes saves the document and the grid, and Cancel, a closed box or a cancelled
 * save dialog stops the command. The saved flag and the current path decide whether Save writes
 * directly or goes through Save As.
 */
#include "core/document/filecommands.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "recordingobserver.h"
#include "support/queueduserinterface.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The preamble the writer puts before the lines, used to predict whole files.
const std::string kHeader =
    "#!version:1.0.0.1\n## the file header \"#!version:1.0.0.1\" can not be edited or deleted. ##\n\n";

// The window around the document: dialogs answer from queues (none = cancelled).
class FakeHost final : public FileCommandHost {
public:
    // Each dialog records its kind and title, so tests can check which dialogs appeared.
    std::optional<std::string> chooseOpenPath(const std::string& title) override {
        dialogs.push_back("open:" + title);
        return next(openPaths);
    }
    std::optional<std::string> chooseSavePath(const std::string& title) override {
        dialogs.push_back("save:" + title);
        // The hook runs while the save dialog is "open", letting a test change files between the
        // template check and the read.
        if (onSaveDialog) onSaveDialog();
        return next(savePaths);
    }
    // The tests treat 2 rows as a grid without data rows and 3 as a grid with data.
    std::size_t csvRowCount() const override { return csvRows; }
    bool saveCsvFile() override {
        ++csvSaves;
        return csvSaveResult;
    }
    void setDefaultDevice() override { ++defaultDeviceSaves; }
    // New passes true, and Open passes false.
    void resetPages(bool resetCsvPage) override { resets.push_back(resetCsvPage); }

    std::deque<std::optional<std::string>> openPaths;
    std::deque<std::optional<std::string>> savePaths;
    std::function<void()> onSaveDialog;
    std::size_t csvRows = 0;
    bool csvSaveResult = true;
    int csvSaves = 0;
    int defaultDeviceSaves = 0;
    Lines dialogs;
    std::vector<bool> resets;

private:
    // An empty queue answers like a cancelled dialog.
    static std::optional<std::string> next(std::deque<std::optional<std::string>>& queue) {
        if (queue.empty()) return std::nullopt;
        auto value = queue.front();
        queue.pop_front();
        return value;
    }
};

class FileCommandsTest : public ::testing::Test {
protected:
    FileCommandsTest() { document.setObserver(&preview); }

    std::string path(std::string_view name) const { return (folder / name).string(); }
    void writeTemplate(std::string_view name, std::string_view body) {
        test::writeFile(folder / name, kHeader + std::string(body));
    }
    // An unsaved document with one line.
    void edit(std::string line = "account.1.label = x") { document.addLine(std::move(line)); }

    test::TempFolder folder;
    ConfigDocument document;
    test::RecordingObserver preview;
    FakeHost host;
    test::QueuedUserInterface ui;
    // Declared after document, host and ui, so those members are already constructed when their
    // references are taken.
    FileCommands commands{document, host, ui};
};

// A saved document is emptied without a question; the path is cleared and the pages are reset,
// including the CSV page.
TEST_F(FileCommandsTest, NewEmptiesADocumentThatIsSaved) {
    document.load({"a.b = 1"});
    commands.setCurrentPath(path("old.cfg"));
    EXPECT_TRUE(commands.newDocument());
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(document.cfgLines().empty());
    EXPECT_TRUE(preview.rows.empty());
    EXPECT_TRUE(document.saved());
    EXPECT_EQ(commands.currentPath(), "");
    EXPECT_EQ(host.resets, std::vector<bool>{true});
}

TEST_F(FileCommandsTest, TheQuestionDecidesWhatNewDoes) {
    struct Case {
        const char* name;
        Answer answer;
        std::optional<std::string> savePath;
        bool proceeds;
        bool fileWritten;
    };
    const Case cases[] = {
        {"cancel", Answer::Cancel, std::nullopt, false, false},
        {"box closed", Answer::Closed, std::nullopt, false, false},
        {"no", Answer::No, std::nullopt, true, false},
        {"yes, saved", Answer::Yes, "saved.cfg", true, true},
        // Yes but the save dialog cancelled: the work is not dropped.
        {"yes, save cancelled", Answer::Yes, std::nullopt, false, false},
    };
    // Each case uses its own document, host and interface, so no queued answer or path carries
    // over into the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigDocument doc;
        FakeHost fake;
        test::QueuedUserInterface answers;
        FileCommands file(doc, fake, answers);
        doc.addLine("account.1.label = x");
        file.setCurrentPath(path("before.cfg"));
        answers.queueAnswer(c.answer);
        if (c.savePath) fake.savePaths.push_back(path(*c.savePath));
        // Removed first, so a file written by an earlier case does not count.
        fs::remove(folder / "saved.cfg");

        EXPECT_EQ(file.newDocument(), c.proceeds);
        ASSERT_FALSE(answers.shown.empty());
        EXPECT_EQ(answers.shown[0].text, "Do you want to save your change?");
        EXPECT_TRUE(answers.shown[0].question);
        EXPECT_EQ(answers.shown[0].buttons, Buttons::YesNoCancel);
        EXPECT_EQ(fs::exists(folder / "saved.cfg"), c.fileWritten);
        // Going ahead always leaves an empty, saved document; stopping keeps the line and the old
        // path.
        EXPECT_EQ(doc.cfgLines().empty(), c.proceeds);
        EXPECT_EQ(doc.saved(), c.proceeds);
        if (c.proceeds) {
            EXPECT_EQ(file.currentPath(), "");
        } else {
            EXPECT_EQ(file.currentPath(), path("before.cfg"));
        }
    }
}

TEST_F(FileCommandsTest, NothingToSaveMeansNoQuestion) {
    document.addLine("account.1.label = x");
    // The document is unsaved but empty, and the grid has only 2 rows, so there is nothing to save
    // and no question is asked.
    document.eraseLineAt(0);    // unsaved, but empty
    host.csvRows = 2;           // a grid without data rows
    EXPECT_TRUE(commands.askSaveChanges());
    EXPECT_TRUE(ui.shown.empty());

    // With CSV data only, Yes saves the grid and asks for no cfg file.
    host.csvRows = 3;
    ui.queueAnswer(Answer::Yes);
    EXPECT_TRUE(commands.askSaveChanges());
    EXPECT_EQ(host.csvSaves, 1);
    EXPECT_TRUE(host.dialogs.empty());

    host.csvSaveResult = false;
    ui.queueAnswer(Answer::Yes);
    // A failed grid save makes the command fail.
    EXPECT_FALSE(commands.askSaveChanges());
}

TEST_F(FileCommandsTest, YesSavesDocumentAndGrid) {
    edit();
    host.csvRows = 5;
    // "doc" has no extension, so the file is written as doc.cfg, and the grid is saved as well.
    host.savePaths.push_back(path("doc"));
    ui.queueAnswer(Answer::Yes);
    EXPECT_TRUE(commands.askSaveChanges());
    EXPECT_EQ(test::readFile(folder / "doc.cfg"), kHeader + "account.1.label = x\n");
    EXPECT_EQ(host.csvSaves, 1);
    EXPECT_TRUE(document.saved());
}

TEST_F(FileCommandsTest, OpenReplacesTheDocumentWithTheFileLines) {
    writeTemplate("a.cfg", "z.key = 1\n[s]\n; c\n  a.key = 2  \n");
    edit();
    ui.queueAnswer(Answer::No);
    host.openPaths.push_back(path("a.cfg"));
    // The question is answered No, so the edit is dropped. The file's lines come in file order
    // without sorting, with the "[s]" and ";" lines dropped and the indented line trimmed. The
    // document is saved, takes the file's path, and the CSV page is not reset.
    EXPECT_TRUE(commands.open());
    EXPECT_EQ(host.dialogs, Lines{"open:Open"});
    EXPECT_EQ(document.cfgLines().lines(), (Lines{"z.key = 1", "a.key = 2"}));    // file order
    EXPECT_EQ(preview.rows, document.cfgLines().lines());
    EXPECT_TRUE(preview.highlight.empty());
    EXPECT_TRUE(document.saved());
    EXPECT_EQ(commands.currentPath(), path("a.cfg"));
    EXPECT_EQ(host.resets, std::vector<bool>{false});
}

TEST_F(FileCommandsTest, OpenRejectedLeavesEverythingAsItWas) {
    test::writeFile(folder / "plain.txt", "key = 1\n");
    writeTemplate("t.cfg", "a.b = 1\n");
    edit();
    commands.setCurrentPath(path("mine.cfg"));

    // Dialog cancelled, not a template, question cancelled.
    host.openPaths = {std::nullopt, path("plain.txt"), path("missing.cfg"), path("t.cfg")};
    ui.queueAnswer(Answer::Cancel);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(commands.open());
    EXPECT_EQ(ui.texts(), (Lines{"Please import the unified template!", "Please import the unified template!",
                                 "Do you want to save your change?"}));
    EXPECT_EQ(document.cfgLines().lines(), Lines{"account.1.label = x"});
    EXPECT_FALSE(document.saved());
    EXPECT_EQ(commands.currentPath(), path("mine.cfg"));
    EXPECT_TRUE(host.resets.empty());

    // Save afterwards goes to the path the document had; the rejected file is untouched.
    EXPECT_TRUE(commands.save());
    EXPECT_EQ(test::readFile(folder / "mine.cfg"), kHeader + "account.1.label = x\n");
    EXPECT_EQ(test::readFile(folder / "plain.txt"), "key = 1\n");
}

TEST_F(FileCommandsTest, OpenOfAFileThatVanishesAfterTheCheck) {
    writeTemplate("gone.cfg", "a.b = 1\n");
    edit();
    ui.queueAnswer(Answer::Yes);
    host.savePaths.push_back(path("kept.cfg"));
    host.onSaveDialog = [this] { fs::remove(folder / "gone.cfg"); };
    // The save dialog deletes the file after it passed the check. The answer Yes saves the edit to
    // kept.cfg, the document is emptied, and the read then fails with a message. The path still
    // becomes the file that was asked for.
    EXPECT_FALSE(commands.openPath(path("gone.cfg")));
    EXPECT_EQ(ui.texts().back(), "Fail to open " + path("gone.cfg"));
    EXPECT_TRUE(document.cfgLines().empty());
    EXPECT_EQ(commands.currentPath(), path("gone.cfg"));
    EXPECT_EQ(test::readFile(folder / "kept.cfg"), kHeader + "account.1.label = x\n");
}

TEST_F(FileCommandsTest, SaveFollowsSavedAndCurrentPath) {
    // Saved: nothing happens, not even a dialog.
    EXPECT_TRUE(commands.save());
    EXPECT_TRUE(host.dialogs.empty());

    // No path yet: Save As.
    edit();
    host.savePaths.push_back(path("first.cfg"));
    EXPECT_TRUE(commands.save());
    EXPECT_EQ(host.dialogs, Lines{"save:Cfg File Save"});
    EXPECT_EQ(ui.texts(), Lines{"The file has saved at " + path("first.cfg")});
    EXPECT_TRUE(document.saved());

    // With a path: written there, without a message.
    edit("account.2.label = y");
    // With a path, the file is written in place and no message is added.
    EXPECT_TRUE(commands.save());
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(test::readFile(folder / "first.cfg"), kHeader + "account.1.label = x\naccount.2.label = y\n");

    // A write that fails is told and leaves the document unsaved.
    edit("account.3.label = z");
    // A path in a missing folder fails: "Save failed!" is shown and the document stays unsaved.
    commands.setCurrentPath(path("missing/first.cfg"));
    EXPECT_FALSE(commands.save());
    EXPECT_EQ(ui.texts().back(), "Save failed!");
    EXPECT_FALSE(document.saved());
}

TEST_F(FileCommandsTest, SaveAsNamesTheFileAndRemembersTheDevice) {
    fs::create_directory(folder / "cfg.d");
    const struct {
        std::string chosen;
        std::string written;
    } cases[] = {
        {path("phone"), path("phone.cfg")},
        {path("cfg.d") + "/phone", path("cfg.d") + "/phone"},
        {path("phone.txt"), path("phone.txt")},
    };
    for (const auto& c : cases) {
        // The index follows the save count, so each line is a new key that addLine accepts,
        // leaving the document unsaved for every Save As.
        edit("account." + std::to_string(host.defaultDeviceSaves + 1) + ".label = x");
        host.savePaths.push_back(c.chosen);
        EXPECT_TRUE(commands.saveAs());
        EXPECT_EQ(commands.currentPath(), c.written);
        EXPECT_TRUE(fs::is_regular_file(c.written)) << c.written;
        EXPECT_EQ(ui.texts().back(), "The file has saved at " + c.written);
    }
    // Each successful Save As calls setDefaultDevice once.
    EXPECT_EQ(host.defaultDeviceSaves, 3);

    // Cancelled: nothing changes.
    const std::string before = commands.currentPath();
    // The save queue is empty now, which answers as a cancelled dialog.
    EXPECT_FALSE(commands.saveAs());
    EXPECT_EQ(commands.currentPath(), before);
    EXPECT_EQ(host.defaultDeviceSaves, 3);

    // An empty document writes nothing and says nothing, but takes the path.
    ConfigDocument empty;
    FileCommands emptyCommands(empty, host, ui);
    const std::size_t messages = ui.shown.size();
    host.savePaths.push_back(path("empty.cfg"));
    // Save As on an empty document fails without writing or showing a message, yet it still takes
    // the chosen path and still calls setDefaultDevice, which is the fourth call.
    EXPECT_FALSE(emptyCommands.saveAs());
    EXPECT_EQ(emptyCommands.currentPath(), path("empty.cfg"));
    EXPECT_FALSE(fs::exists(folder / "empty.cfg"));
    EXPECT_EQ(ui.shown.size(), messages);
    EXPECT_EQ(host.defaultDeviceSaves, 4);
}

}    // namespace
}    // namespace ordalis
