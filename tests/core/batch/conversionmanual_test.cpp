/*
 * Tests the manual MAC generation way, in which a MAC range set with SetMacRange and MACs added
 * with AddListedMac each become one .cfg file written from a template through the fixture's
 * generate helper. The fixture shares an engine, a ui that records the boxes it shows and replies
 * with queued answers, and a work and out folder. Tests that loop over cases empty out first, so
 * the set from outNames holds only that case's files. After each run the tests read back the
 * summary counters, the break flag and the row report to check writing, keeping, failing,
 * stopping, cancelling and enciphering.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "conversionfixture.h"
#include "support/opensslreference.h"

namespace ordalis::test {
namespace {

using Names = std::set<std::string>;

// Range ends may come in either order and both are included. When the first six characters differ,
// the count comes from the last six: 000009 to 00000a gives 2 files. Both files take the first six
// of 11aa00000009, whose last six are the lower.
TEST_F(ConversionTest, RangeWritesOneCopyPerMacWhicheverWayItIsTyped) {
    struct Case {
        std::string start, end;
        Names files;
    };
    const Case cases[] = {
        {"00aa00bbcc01", "00aa00bbcc03", {"00aa00bbcc01.cfg", "00aa00bbcc02.cfg", "00aa00bbcc03.cfg"}},
        {"00aa00bbcc03", "00aa00bbcc01", {"00aa00bbcc01.cfg", "00aa00bbcc02.cfg", "00aa00bbcc03.cfg"}},
        // The last six characters come out in lower case, the first six as typed.
        {"00AA00BB9A10", "00AA00BB9A11", {"00AA00bb9a10.cfg", "00AA00bb9a11.cfg"}},
        // Different first six: the count of the last six, all under the lower end.
        {"11aa00000009", "00bb0000000a", {"11aa00000009.cfg", "11aa0000000a.cfg"}},
        // Carry across hexadecimal digits.
        {"00aa0000fffe", "00aa00010000", {"00aa0000fffe.cfg", "00aa0000ffff.cfg", "00aa00010000.cfg"}},
    };
    // Each case empties out first, so outNames and the written count cover only that case's run.
    for (const auto& c : cases) {
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        ASSERT_TRUE(engine.SetMacRange(c.start, c.end)) << c.start;
        EXPECT_EQ(generate(kTemplate), 0) << c.start;
        EXPECT_EQ(outNames(), c.files) << c.start;
        // No per-MAC value reaches the text, so every file holds the same converted template.
        for (const auto& name : c.files) EXPECT_EQ(readFile(out / name), kTemplateOut) << name;
        // In the carry case the range fffe, ffff, 10000 gives 3 written files.
        EXPECT_EQ(engine.summary().written, c.files.size());
    }
}

TEST_F(ConversionTest, RangeWithAnEndThatIsNoMacIsCleared) {
    // A failed SetMacRange leaves no range behind: the count is 0 and the start is empty.
    EXPECT_FALSE(engine.SetMacRange("00aa00bbcc01", "00aa00bbcc0g"));
    EXPECT_EQ(engine.rangeCount(), 0u);
    EXPECT_TRUE(engine.rangeStart().empty());
    // A start of 11 characters is rejected in the same way.
    EXPECT_FALSE(engine.SetMacRange("00aa00bbcc0", "00aa00bbcc01"));
    // Nothing to do is a failure.
    EXPECT_EQ(generate(kTemplate), 1);
    EXPECT_TRUE(outNames().empty());
}

TEST_F(ConversionTest, RangeFirstThenListedMacsWithOneProgressTotal) {
    // The two range MACs come first, then the listed ones, and progress counts all of them: 2 + 2
    // = 4.
    ASSERT_TRUE(engine.SetMacRange("00aa00bbcc01", "00aa00bbcc02"));
    EXPECT_TRUE(engine.AddListedMac("00aa00bbcc10"));
    EXPECT_FALSE(engine.AddListedMac("00AA00BBCC10"));    // listed already, in any case
    // Eleven characters is no MAC.
    EXPECT_FALSE(engine.AddListedMac("00aa00bbcc1"));
    // This string has 12 characters, but they are not all hex digits, so it is refused.
    EXPECT_FALSE(engine.AddListedMac("../../x/abcd"));
    EXPECT_TRUE(engine.AddListedMac("00aa00bbcc11"));
    // The lookup ignores case, just as the duplicate check above does.
    EXPECT_TRUE(engine.IsListedMac("00AA00BBCC11"));
    EXPECT_EQ(generate(kTemplate), 0);
    EXPECT_EQ(outNames(), (Names{"00aa00bbcc01.cfg", "00aa00bbcc02.cfg", "00aa00bbcc10.cfg", "00aa00bbcc11.cfg"}));
    EXPECT_EQ(ui.progressTotal, 4u);
    EXPECT_EQ(ui.progressDone, 4u);
}

// Conversion drops a leading UTF-8 mark and leading empty lines, ends every line with CRLF (adding
// one to a last line that had none), and keeps inner blank lines, spaces and non-ASCII bytes as
// they are.
TEST_F(ConversionTest, TemplateLinesKeepTheirBytesWithoutMarkAndLeadingEmptyLines) {
    ASSERT_TRUE(engine.AddListedMac("00aa00bbccdd"));
    struct Case {
        std::string templ, expected;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF#!version:1.0.0.1\na.b = 1\n", "#!version:1.0.0.1\r\na.b = 1\r\n"},
        {"\n\r\n#!version:1.0.0.1\r\na.b = 1\r\n\r\n  x.y =  2 ",
         "#!version:1.0.0.1\r\na.b = 1\r\n\r\n  x.y =  2 \r\n"},
        {"#!version:1.0.0.1\na.b = \xE5\x89\x8D\xE5\x8F\xB0\n",
         "#!version:1.0.0.1\r\na.b = \xE5\x89\x8D\xE5\x8F\xB0\r\n"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        EXPECT_EQ(generate(c.templ), 0);
        EXPECT_EQ(outFile("00aa00bbccdd"), c.expected);
    }
}

// The template is refused when its first line does not start with "#!version:" at column 0,
// including when it is empty. The message appears once per run, and all 3 MACs of the range count
// as failed.
TEST_F(ConversionTest, WrongTemplateIsToldOnceAndFailsTheRun) {
    ASSERT_TRUE(engine.SetMacRange("00aa00bbcc01", "00aa00bbcc03"));
    for (const std::string_view bad :
         {std::string_view("account.1.label = x\n"), std::string_view(""), std::string_view("  #!version:1.0.0.1\n")}) {
        // The shown boxes and the break flag left by the last iteration are cleared, so each bad
        // template is judged on its own.
        ui.shown.clear();
        engine.ClearBreakFlag();
        EXPECT_EQ(generate(bad), 1);
        EXPECT_EQ(ui.texts(), (std::vector<std::string>{"Please select the right template cfg file."}));
        EXPECT_TRUE(engine.breakFlag());
        EXPECT_EQ(engine.summary().failed, 3u);
        EXPECT_TRUE(outNames().empty());
    }
    // A template that cannot be read fails without a word and writes nothing.
    ui.shown.clear();
    // When Run is given a template path that does not exist, it returns 1 without any box.
    EXPECT_EQ(engine.Run(RunKind::MacGeneration, work / "missing.cfg", {}, out, false), 1);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(outNames().empty());
}

// The destination folder does not exist, so the single listed MAC's file fails and the run returns
// 1.
TEST_F(ConversionTest, UnwritableDestinationFailsTheManualRun) {
    ASSERT_TRUE(engine.AddListedMac("00aa00bbccdd"));
    writeFile(templatePath, kTemplate);
    EXPECT_EQ(engine.Run(RunKind::MacGeneration, templatePath, {}, work / "no" / "such", false), 1);
    EXPECT_EQ(engine.summary().failed, 1u);
    // The report names the device whose file failed.
    EXPECT_EQ(describeRowReport(engine.rowReport()), "00aa00bbccdd: the file cannot be written");
    EXPECT_TRUE(engine.rowReport().hasProblems());
}

// Existing files at the 1st, 2nd and 4th MAC of a five-MAC range.
class ConversionOverwrite : public ConversionTest {
protected:
    // The existing files make the run ask at 01, 02 and 04, in that order, while 03 and 05 are
    // new.
    void SetUp() override {
        ConversionTest::SetUp();
        ASSERT_TRUE(engine.SetMacRange("00aa00bbcc01", "00aa00bbcc05"));
        for (const char* mac : {"00aa00bbcc01", "00aa00bbcc02", "00aa00bbcc04"}) {
            writeFile(out / (std::string(mac) + ".cfg"), "old");
        }
    }
    // Counts only the boxes that were questions, leaving out plain messages.
    std::size_t questions() const {
        std::size_t n = 0;
        for (const auto& shown : ui.shown) n += shown.question ? 1 : 0;
        return n;
    }
};

// The answers Yes, No, Yes go to 01, 02 and 04. That gives 4 written (01, 03, 04, 05) and 1 kept
// (02).
TEST_F(ConversionOverwrite, QuestionNamesTheFileInTheFourButtonBox) {
    ui.queueAnswer(Answer::Yes);
    ui.queueAnswer(Answer::No);
    ui.queueAnswer(Answer::Yes);
    EXPECT_EQ(generate(kTemplate), 0);
    ASSERT_EQ(ui.shown.size(), 3u);
    EXPECT_EQ(ui.shown[0].text, "00aa00bbcc01.cfg has already been created.\n Do you want to overwrite?");
    EXPECT_EQ(ui.shown[0].buttons, Buttons::YesYesToAllNoNoToAll);
    EXPECT_EQ(outFile("00aa00bbcc01"), kTemplateOut);
    EXPECT_EQ(outFile("00aa00bbcc02"), "old");
    EXPECT_EQ(outFile("00aa00bbcc04"), kTemplateOut);
    EXPECT_EQ(engine.summary().written, 4u);
    EXPECT_EQ(engine.summary().kept, 1u);
    EXPECT_EQ(engine.lastAnswer(), OverwriteAnswer::NoFile);    // the answers end with the run
}

// Yes replaces 01, and NoToAll keeps 02 and then 04 without another question, so there are 2
// questions and 2 kept. New files are still written, enciphered with the key.
TEST_F(ConversionOverwrite, NoToAllKeepsLaterExistingFilesUnencipheredAndStillWritesNewOnes) {
    engine.SetCipherKey("0123456789abcdef");
    ui.queueAnswer(Answer::Yes);
    ui.queueAnswer(Answer::NoToAll);
    EXPECT_EQ(generate(kTemplate), 0);
    EXPECT_EQ(questions(), 2u);
    const std::string cipher = enciphered(kTemplateOut, "0123456789abcdef");
    EXPECT_EQ(outFile("00aa00bbcc01"), cipher);
    EXPECT_EQ(outFile("00aa00bbcc02"), "old");
    EXPECT_EQ(outFile("00aa00bbcc03"), cipher);
    EXPECT_EQ(outFile("00aa00bbcc04"), "old");
    EXPECT_EQ(outFile("00aa00bbcc05"), cipher);
    EXPECT_EQ(engine.summary().kept, 2u);
}

// A single YesToAll at 01 answers 02 and 04 as well, so only one question is asked.
TEST_F(ConversionOverwrite, YesToAllReplacesEveryLaterFileWithoutAsking) {
    ui.queueAnswer(Answer::YesToAll);
    EXPECT_EQ(generate(kTemplate), 0);
    EXPECT_EQ(questions(), 1u);
    for (const char* mac : {"00aa00bbcc01", "00aa00bbcc02", "00aa00bbcc04", "00aa00bbcc05"}) {
        EXPECT_EQ(outFile(mac), kTemplateOut) << mac;
    }
    // No working file is left beside the targets.
    EXPECT_EQ(outNames().size(), 5u);
}

// Closing the first box stops the run before anything is written. Even 01 keeps "old", all 5 MACs
// count as stopped, and the break flag is set.
TEST_F(ConversionOverwrite, ClosingTheBoxStopsTheRunWithoutWritingLaterFiles) {
    ui.queueAnswer(Answer::Closed);
    EXPECT_EQ(generate(kTemplate), 0);    // the Manual way does not fail for the user's cancel
    EXPECT_TRUE(engine.breakFlag());
    EXPECT_EQ(questions(), 1u);
    EXPECT_EQ(outNames(), (Names{"00aa00bbcc01.cfg", "00aa00bbcc02.cfg", "00aa00bbcc04.cfg"}));
    EXPECT_EQ(outFile("00aa00bbcc01"), "old");
    EXPECT_EQ(engine.summary().stopped, 5u);
    // The next run asks again.
    engine.ClearBreakFlag();
    ui.queueAnswer(Answer::NoToAll);
    EXPECT_EQ(generate(kTemplate), 0);
    EXPECT_EQ(engine.summary().written, 2u);
}

// Files written with a key must equal the enciphering of the plain file written with an empty key.
// Both templates are tried, and they give plain texts of different lengths.
TEST_F(ConversionTest, EnciphersEveryFileAsEncipherFileInPlaceDoes) {
    const std::string key = "Ab3dEf7hIj1lMn0p";
    for (const std::string_view templ : {kTemplate, std::string_view("#!version:1.0.0.1\n12345678901234\n")}) {
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        engine.SetCipherKey(key);
        ASSERT_TRUE(engine.SetMacRange("00aa00bbcc01", "00aa00bbcc02"));
        EXPECT_EQ(generate(templ), 0);
        // An empty key turns enciphering off, so 03 is written plain and serves as the reference.
        engine.SetCipherKey("");
        ASSERT_TRUE(engine.SetMacRange("00aa00bbcc03", "00aa00bbcc03"));
        EXPECT_EQ(generate(templ), 0);
        const std::string plain = outFile("00aa00bbcc03");
        EXPECT_EQ(outFile("00aa00bbcc01"), enciphered(plain, key));
        EXPECT_EQ(outFile("00aa00bbcc02"), enciphered(plain, key));
        // And as an independent AES implementation does.
        EXPECT_EQ(outFile("00aa00bbcc01"), opensslEcb(spacePadded(plain), key, false));
    }
}

}    // namespace
}    // namespace ordalis::test

namespace ordalis::test {
namespace {

// The box answers No for the existing 02. The cancel ends the run, which then returns 1, with 01
// and 03 written, 02 kept, and nothing later written.
TEST_F(ConversionTest, CancelStopsBetweenTwoFilesAndCountsWhatWasDone) {
    writeFile(out / "00aa00bbcc02.cfg", "old");
    ASSERT_TRUE(engine.SetMacRange("00aa00bbcc01", "00aa00bbcc05"));
    EXPECT_TRUE(engine.AddListedMac("00aa00bbcc10"));
    CancellingUserInterface cancelling(engine, 3);
    engine.setUserInterface(&cancelling);
    EXPECT_EQ(generate(kTemplate), 1);
    // Files 1 and 3 written, 2 kept (the box answers No); neither 4, 5 nor the listed MAC.
    EXPECT_EQ(outNames(), (std::set<std::string>{"00aa00bbcc01.cfg", "00aa00bbcc02.cfg", "00aa00bbcc03.cfg"}));
    EXPECT_EQ(readFile(out / "00aa00bbcc02.cfg"), "old");
    EXPECT_EQ(readFile(out / "00aa00bbcc03.cfg"), kTemplateOut);
    const ConversionSummary& summary = engine.summary();
    EXPECT_TRUE(summary.cancelled);
    EXPECT_EQ(summary.written, 2u);
    EXPECT_EQ(summary.kept, 1u);
    EXPECT_EQ(summary.failed, 0u);
    EXPECT_EQ(describeSummary(summary), "2 files written, 1 kept, 0 failed");

    // A cancel asked for before the run stops it before its first file.
    engine.setUserInterface(&ui);
    // A cancel requested before the run starts stops it before its first file.
    engine.RequestCancel();
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    EXPECT_EQ(generate(kTemplate), 1);
    EXPECT_TRUE(outNames().empty());
    EXPECT_TRUE(engine.summary().cancelled);
}

}    // namespace
}    // namespace ordalis::test
