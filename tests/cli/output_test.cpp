// Where a command writes one file: "-" is standard output, and a special file
// given as output (a device, a FIFO, through a link too) is written into,
// never replaced. Special files are private stand-ins in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/opensslreference.h"
#include "support/runcommand.h"
#include "support/specialfiles.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;

// The key for in.enc at 467 and for decrypt --key.
constexpr const char* kKey = "Abcdefgh12345678";
const fs::path kGeneratorFixtures = fs::path(ORDALIS_SOURCE_DIR) / "tests" / "fixtures" / "generator";

// What format makes of in.cfg: CRLF becomes LF, the "; comment" line is dropped, a header note and
// a blank line are added, and the spaces around the key line are trimmed.
const std::string kFormatted =
    "#!version:1.0.0.1\n## the file header \"#!version:1.0.0.1\" can not be edited or deleted. ##\n\n"
    "account.1.label = Front desk\n";
// Enciphered into in.enc. decrypt gives it back still space-padded, as writers expects.
const std::string kPlain = "#!version:1.0.0.1\naccount.1.label = Desk\n";

class SingleFileOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The CRLF ends, comment line and outer spaces are what format removes to yield
        // kFormatted.
        test::writeFile(work / "in.cfg", "#!version:1.0.0.1\r\n; comment\r\n  account.1.label = Front desk  \r\n");
        test::writeFile(work / "in.enc", test::opensslEcb(test::spacePadded(kPlain), kKey, false));
    }

    test::RunResult run(std::vector<std::string> args) {
        args.insert(args.begin(), {ORDALIS_CLI_PATH, "--home", home.path().string()});
        return test::runCommand(args);
    }
    // The format and decrypt command lines writing to `output`, with the bytes they write.
    struct Writer {
        const char* name;
        std::vector<std::string> args;
        std::string bytes;
    };
    // Each writer's argument list ends with "-o output", so both commands can be pointed at the
    // same place.
    std::vector<Writer> writers(const std::string& output) const {
        return {
            {"format", {"format", (work / "in.cfg").string(), "-o", output}, kFormatted},
            {"decrypt",
             {"decrypt", "--key", kKey, (work / "in.enc").string(), "-o", output},
             test::spacePadded(kPlain)},
        };
    }

    test::TempFolder home;
    test::TempFolder work;
};

TEST_F(SingleFileOutputTest, DashIsStandardOutput) {
    for (const Writer& writer : writers("-")) {
        SCOPED_TRACE(writer.name);
        const auto result = run(writer.args);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, writer.bytes);
        EXPECT_EQ(result.err, "");
    }
    // gen-translator must also treat "-" as standard output. The XML document goes there alone,
    // and the summary goes to standard error.
    const auto generated = run({"gen-translator", "--table", (kGeneratorFixtures / "Res.csv").string(), "--header",
                                (kGeneratorFixtures / "GenerateRes.cfg").string(), "-o", "-"});
    ASSERT_EQ(generated.status, 0) << generated.err;
    EXPECT_TRUE(generated.out.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<autopTranslator"))
        << generated.out;
    EXPECT_TRUE(generated.out.ends_with("</autopTranslator>\n")) << "the document alone";
    EXPECT_NE(generated.err.find("5 objects, 12 items"), std::string::npos) << "the summary on standard error";
    // A relative "-" would have created this file in the current folder.
    EXPECT_FALSE(fs::exists(fs::current_path() / "-")) << "no file named -";
}

// The same fixture, run once for each special kind.
class SpecialOutputTest : public SingleFileOutputTest, public ::testing::WithParamInterface<test::SpecialKind> {};

TEST_P(SpecialOutputTest, IsWrittenIntoNeverReplaced) {
    const test::SpecialKind kind = GetParam();
    // Each pass uses a new folder and a new special file, so the direct and the linked case do not
    // share a node.
    for (const bool throughLink : {false, true}) {
        SCOPED_TRACE(throughLink ? "through a link" : "named directly");
        test::TempFolder folder;
        const fs::path node = folder / "out";
        test::SpecialFile special(node, kind);
        // Only a character device may be skipped when it cannot be made. A FIFO that cannot be
        // made fails the test.
        if (!special.made() && kind == test::SpecialKind::CharacterDevice) GTEST_SKIP() << "mknod is not allowed here";
        ASSERT_TRUE(special.made());
        const fs::path target = throughLink ? folder / "stdout" : node;
        // The link is named stdout and points at the node.
        if (throughLink) fs::create_symlink(node, target);

        std::string expected;
        // Both writers write to the same node in turn, so it receives both outputs in order,
        // because it is written into rather than replaced.
        for (const Writer& writer : writers(target.string())) {
            SCOPED_TRACE(writer.name);
            const auto result = run(writer.args);
            EXPECT_EQ(result.status, 0) << result.err;
            // isStill checks that the node is still of the same kind after each write.
            EXPECT_TRUE(special.isStill());
            expected += writer.bytes;
        }
        if (throughLink) {
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(target)));
        }
        // Only the node, plus the link when there is one: a leftover working file would raise the
        // count.
        const std::size_t entries = std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator());
        EXPECT_EQ(entries, throughLink ? 2u : 1u) << "no working file left";
        // What a character device received is not compared.
        if (kind != test::SpecialKind::CharacterDevice) {
            EXPECT_EQ(special.received(), expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialOutputTest,
                         ::testing::Values(test::SpecialKind::CharacterDevice, test::SpecialKind::Fifo),
                         [](const auto& tested) { return std::string(test::specialKindName(tested.param)); });

}    // namespace
}    // namespace ordalis
