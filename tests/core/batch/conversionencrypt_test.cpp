/*
 * Tests the FileEncryption run, which copies one file to a target path and enciphers the copy with
 * the engine's cipher key. Results are compared with what EncipherFileInPlace makes of the same
 * bytes. Each test checks that the source keeps its content and that a target of the same name is
 * replaced only after a Yes answer. The failure cases check that an error leaves the user's file
 * as it was.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "conversionfixture.h"

namespace ordalis::test {
namespace {

constexpr char kKey[] = "0123456789abcdef";

class ConversionEncrypt : public ConversionTest {
protected:
    void SetUp() override {
        ConversionTest::SetUp();
        engine.SetCipherKey(kKey);
        writeFile(source, kPlain);
    }
    int encrypt(const std::filesystem::path& from, const std::filesystem::path& to) {
        // The target path is passed as the second path and the fixture's folder as the output
        // folder; the last argument is the import-mode flag, off here.
        return engine.Run(RunKind::FileEncryption, from, to, out, false);
    }
    std::set<std::string> namesIn(const std::filesystem::path& folder) const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    static constexpr std::string_view kPlain = "#!version:1.0.0.1\naccount.1.label = x\n";
    std::filesystem::path source = work / "phone.cfg";
};

TEST_F(ConversionEncrypt, CopiesIntoTheFolderAndEnciphersTheCopy) {
    EXPECT_EQ(encrypt(source, out / "phone.cfg"), 0);
    EXPECT_EQ(readFile(out / "phone.cfg"), enciphered(kPlain, kKey));
    EXPECT_EQ(readFile(source), kPlain);
    EXPECT_EQ(namesIn(out), (std::set<std::string>{"phone.cfg"}));
    // With no file in the way, the run asks no question.
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(ConversionEncrypt, AsksBeforeReplacingAFileOfTheSameName) {
    writeFile(out / "phone.cfg", "older");
    // A No keeps the old file and counts it as kept, but the run still returns 1.
    ui.queueAnswer(Answer::No);
    EXPECT_EQ(encrypt(source, out / "phone.cfg"), 1);
    EXPECT_EQ(readFile(out / "phone.cfg"), "older");
    EXPECT_EQ(engine.summary().kept, 1u);
    // Closing the box also keeps the file and sets the engine's break flag.
    ui.queueAnswer(Answer::Closed);
    EXPECT_EQ(encrypt(source, out / "phone.cfg"), 1);
    EXPECT_TRUE(engine.breakFlag());
    EXPECT_EQ(readFile(out / "phone.cfg"), "older");
    ui.queueAnswer(Answer::Yes);
    EXPECT_EQ(encrypt(source, out / "phone.cfg"), 0);
    EXPECT_EQ(readFile(out / "phone.cfg"), enciphered(kPlain, kKey));
    // Three runs found the file in the way, so three questions were shown.
    EXPECT_EQ(ui.shown.size(), 3u);
    EXPECT_EQ(ui.shown[0].text, "phone.cfg has already been created.\n Do you want to overwrite?");
}

TEST_F(ConversionEncrypt, SourceInsideTheFolderIsEncipheredOntoItself) {
    const auto inside = out / "phone.cfg";
    writeFile(inside, kPlain);
    ui.queueAnswer(Answer::Yes);
    // The source and target are the same path, and the Yes answers the overwrite question for it.
    EXPECT_EQ(encrypt(inside, inside), 0);
    EXPECT_EQ(readFile(inside), enciphered(kPlain, kKey));
    EXPECT_EQ(namesIn(out), (std::set<std::string>{"phone.cfg"}));    // no "_bak" or working file left
}

TEST_F(ConversionEncrypt, FailureNeverLosesTheUsersFile) {
    // A missing source, an empty target and a target in a missing folder each give 1, and none of
    // them touches the source.
    EXPECT_EQ(encrypt(work / "missing.cfg", out / "missing.cfg"), 1);
    EXPECT_EQ(encrypt(source, {}), 1);
    EXPECT_EQ(encrypt(source, work / "no" / "such" / "phone.cfg"), 1);
    EXPECT_EQ(readFile(source), kPlain);

    // The source inside a folder where nothing can be created, enciphered onto
    // itself: the run fails and the file is as it was.
    const auto locked = work / "locked";
    std::filesystem::create_directories(locked);
    writeFile(locked / "phone.cfg", kPlain);
    const std::string folder = locked.string();
    if (std::system(("chattr +i '" + folder + "' 2>/dev/null").c_str()) != 0) {
        GTEST_SKIP() << "cannot make a folder immutable here";
    }
    struct Unlock {
        std::string folder;
        ~Unlock() { (void)std::system(("chattr -i '" + folder + "'").c_str()); }
    } unlock{folder};
    // Yes is queued so the run gets past the question and reaches the write, which then fails and
    // is counted once.
    ui.queueAnswer(Answer::Yes);
    EXPECT_EQ(engine.Run(RunKind::FileEncryption, locked / "phone.cfg", locked / "phone.cfg", locked, false), 1);
    EXPECT_EQ(readFile(locked / "phone.cfg"), kPlain);
    EXPECT_EQ(engine.summary().failed, 1u);
}

}    // namespace
}    // namespace ordalis::test
