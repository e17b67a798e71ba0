/*
 * Checks that a dry run, where the engine writes through a DeviceFileOutput that records into a
 * DeviceFilePlan, plans what a real run then does. The plan's action for each file (Create,
 * Replace or Keep) is compared with the file names and contents found in the folder. Where a real
 * run follows, it gets the same queued answers, and its status, question texts, summary counts and
 * folder changes are compared with the dry run's. The dry run itself must leave the folder
 * snapshot as it was, and a folder that does not exist must not be created.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "conversionfixture.h"
#include "core/document/devicefileoutput.h"
#include "support/foldersnapshot.h"

namespace ordalis::test {
namespace {

namespace fs = std::filesystem;
using Plan = std::map<std::string, PlannedWrite>;

// Keys the plan by bare file name so it can be compared with the map changesBetween returns; two
// planned entries for one name would leave only the last action.
Plan actionsOf(const DeviceFilePlan& plan) {
    Plan actions;
    for (const PlannedFile& file : plan.files()) actions[file.path.filename().string()] = file.action;
    return actions;
}

// What a real run did to each file of the folder, in the plan's words.
Plan changesBetween(const std::map<std::string, std::string>& before, const fs::path& folder) {
    Plan changes;
    // A name absent from `before` counts as Create, one whose bytes still equal its earlier
    // content as Keep, and any other as Replace. Files removed since are not listed.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const auto old = before.find(name);
        if (old == before.end()) {
            changes[name] = PlannedWrite::Create;
        } else {
            changes[name] = readFile(entry.path()) == old->second ? PlannedWrite::Keep : PlannedWrite::Replace;
        }
    }
    return changes;
}

class ConversionDryRun : public ConversionTest {
protected:
    // The existing files of every case: two of the four MACs of the range.
    const std::map<std::string, std::string> existing{{"00aa00bbcc01.cfg", "old one\n"},
                                                      {"00aa00bbcc03.cfg", "old three\n"}};
    // Recreates the folder with exactly the two existing files, so every case starts from the same
    // state.
    void fill(const fs::path& folder) {
        fs::create_directories(folder);
        for (const auto& [name, bytes] : existing) writeFile(folder / name, bytes);
    }
};

// The plan is what the real run then does, answer for answer, and the dry run
// changes nothing in the folder.
TEST_F(ConversionDryRun, PlanListsWhatTheRealRunDoesUnderEveryOverwriteAnswer) {
    struct Case {
        std::vector<Answer> answers;
        Plan existingFiles;    // the plan for the two existing files; the others are created
    };
    // Answers are used one per existing file, in MAC order: {Yes, No} replaces ...01 and keeps
    // ...03, and a "ToAll" answer covers both files.
    const Case cases[] = {
        {{Answer::NoToAll}, {{"00aa00bbcc01.cfg", PlannedWrite::Keep}, {"00aa00bbcc03.cfg", PlannedWrite::Keep}}},
        {{Answer::YesToAll},
         {{"00aa00bbcc01.cfg", PlannedWrite::Replace}, {"00aa00bbcc03.cfg", PlannedWrite::Replace}}},
        {{Answer::Yes, Answer::No},
         {{"00aa00bbcc01.cfg", PlannedWrite::Replace}, {"00aa00bbcc03.cfg", PlannedWrite::Keep}}},
        {{Answer::No, Answer::Yes},
         {{"00aa00bbcc01.cfg", PlannedWrite::Keep}, {"00aa00bbcc03.cfg", PlannedWrite::Replace}}},
    };
    // The range ...01 to ...04 gives four files: two already exist and two are created in every
    // case.
    ASSERT_TRUE(engine.SetMacRange("00aa00bbcc01", "00aa00bbcc04"));
    // With a cipher key set, the real run enciphers its files, while the plan keeps the plain
    // text.
    engine.SetCipherKey("Abcdefgh12345678");
    for (const auto& c : cases) {
        fs::remove_all(out);
        fill(out);
        const std::string before = folderSnapshot(out);
        DeviceFilePlan plan;
        // Passing the plan makes the engine record each write instead of touching the folder; the
        // default-constructed output used later writes for real.
        engine.setOutput(DeviceFileOutput(&plan));
        // Each run gets a fresh interface holding the same answers, so both runs face the same
        // questions in the same order.
        QueuedUserInterface dryUi;
        for (const Answer answer : c.answers) dryUi.queueAnswer(answer);
        engine.setUserInterface(&dryUi);
        const int dryStatus = generate(kTemplate);
        const ConversionSummary drySummary = engine.summary();
        EXPECT_EQ(folderSnapshot(out), before);

        Plan expected = c.existingFiles;
        expected["00aa00bbcc02.cfg"] = PlannedWrite::Create;
        expected["00aa00bbcc04.cfg"] = PlannedWrite::Create;
        EXPECT_EQ(actionsOf(plan), expected);
        // The plan holds the plain text a file gets, before enciphering.
        for (const PlannedFile& file : plan.files()) {
            // A kept file gets no new content, so only created and replaced files are checked for
            // text.
            if (file.action == PlannedWrite::Keep) continue;
            ASSERT_TRUE(file.text.has_value());
            EXPECT_EQ(*file.text, kTemplateOut);
        }

        engine.setOutput(DeviceFileOutput());
        QueuedUserInterface realUi;
        for (const Answer answer : c.answers) realUi.queueAnswer(answer);
        engine.setUserInterface(&realUi);
        EXPECT_EQ(generate(kTemplate), dryStatus);
        EXPECT_EQ(changesBetween(existing, out), expected);
        // The real run must ask exactly the questions the dry run asked, word for word.
        EXPECT_EQ(realUi.texts(), dryUi.texts());
        EXPECT_EQ(engine.summary().written, drySummary.written);
        EXPECT_EQ(engine.summary().kept, drySummary.kept);
    }
}

TEST_F(ConversionDryRun, RowsOfOneMacMeetTheFileAnEarlierRowWouldHaveMade) {
    writeFile(work / "list.csv", "MAC,account,label\n00aa00bbcc05,1,first\n00aa00bbcc05,1,second\n");
    ASSERT_EQ(engine.LoadMacFile(work / "list.csv"), 3);
    fs::remove_all(out);    // a folder that does not exist yet stays missing
    DeviceFilePlan plan;
    engine.setOutput(DeviceFileOutput(&plan));
    // The single Yes answers the question the second row raises; without it the queue would be
    // empty when the question comes.
    ui.queueAnswer(Answer::Yes);
    EXPECT_EQ(generate(kTemplate, true), 0);
    EXPECT_FALSE(fs::exists(out));
    // The second row finds the first one's file and asks, as the real run does.
    ASSERT_EQ(ui.texts().size(), 1u);
    EXPECT_NE(ui.texts()[0].find("00aa00bbcc05.cfg has already been created"), std::string::npos);
    ASSERT_EQ(plan.files().size(), 1u);
    // The second row replaces a file that only the plan holds, so the entry stays one Create
    // holding the second row's values.
    EXPECT_EQ(plan.files()[0].action, PlannedWrite::Create);
    ASSERT_TRUE(plan.files()[0].text.has_value());
    EXPECT_NE(plan.files()[0].text->find("account.1.label=second\r\n"), std::string::npos);
}

TEST_F(ConversionDryRun, AFolderInTheWayFailsAsTheRealWriteDoes) {
    // A directory with the device file's name sits where the file would go.
    fs::create_directories(out / "00aa00bbcc01.cfg");
    ASSERT_TRUE(engine.AddListedMac("00aa00bbcc01"));
    DeviceFilePlan plan(PlanTexts::Dropped);
    engine.setOutput(DeviceFileOutput(&plan));
    ui.queueAnswer(Answer::YesToAll);
    // The write fails with status 1 and one failure counted, and no plan entry is added for it.
    EXPECT_EQ(generate(kTemplate), 1);
    EXPECT_EQ(engine.summary().failed, 1u);
    EXPECT_TRUE(plan.files().empty());
    EXPECT_TRUE(fs::is_directory(out / "00aa00bbcc01.cfg"));
}

TEST_F(ConversionDryRun, AFolderThatTakesNoFilesFailsAsTheRealRunDoes) {
    writeFile(out / "00aa00bbcc01.cfg", "old\n");
    const std::string folder = out.string();
    // "chattr +i" makes the folder immutable, so nothing in it can be created or replaced; where
    // that cannot be done, the test is skipped.
    if (std::system(("chattr +i '" + folder + "' 2>/dev/null").c_str()) != 0) {
        GTEST_SKIP() << "cannot make a folder immutable here";
    }
    // The destructor clears the flag even when a failed assertion ends the test early, so the
    // temporary folder can be removed.
    struct Unlock {
        std::string folder;
        ~Unlock() { (void)std::system(("chattr -i '" + folder + "'").c_str()); }
    } unlock{folder};
    ASSERT_TRUE(engine.SetMacRange("00aa00bbcc01", "00aa00bbcc02"));
    DeviceFilePlan plan;
    engine.setOutput(DeviceFileOutput(&plan));
    ui.queueAnswer(Answer::YesToAll);
    const int dryStatus = generate(kTemplate);
    EXPECT_TRUE(plan.files().empty());
    // Both MACs fail: ...01 exists but cannot be replaced, and ...02 cannot be created.
    EXPECT_EQ(engine.summary().failed, 2u);

    engine.setOutput(DeviceFileOutput());
    ui.queueAnswer(Answer::YesToAll);
    EXPECT_EQ(generate(kTemplate), dryStatus);
    EXPECT_EQ(engine.summary().failed, 2u);
    // The real run fails the same two files and leaves the existing file's bytes untouched.
    EXPECT_EQ(outFile("00aa00bbcc01"), "old\n");
}

}    // namespace
}    // namespace ordalis::test
