/*
 * Checks the cfg file functions. formatCfgFile turns lines into the header plus grouped lines, and
 * writeCfgFile writes those bytes; a failed write must leave the old file, the folder and no
 * temporary file behind, and a successful one keeps the old file's permissions. isUnifiedTemplate
 * looks for a version on the first line, and readCfgLines returns only the setting lines. Small
 * helpers build a LineList from strings, list stray files in a folder, and probe whether
 * permissions really stop writes for the current user. The last test saves, opens and saves again,
 * and expects identical bytes.
 */
#include "core/document/cfgfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The header line, the fixed notice line and a blank line; every formatted file begins with these.
const std::string kHeader =
    "#!version:1.0.0.1\n## the file header \"#!version:1.0.0.1\" can not be edited or deleted. ##\n\n";

// Lines are appended in the given order.
LineList listOf(const Lines& lines) {
    LineList list;
    for (const auto& line : lines) list.append(line);
    return list;
}

struct FormatCase {
    const char* name;
    Lines lines;
    // Expected text after kHeader.
    std::string body;    // what follows the header
};

// The cases show the grouping rule: a blank line separates lines whose text before the first dot
// differs, with or without spaces around "=". A line with no dot at all is left out. When such a
// line comes first, the output still starts with a blank line, but between two lines of one
// section it adds none. A dot in the value alone keeps the line.
TEST(FormatCfgFile, HeaderSectionsAndLinesWithoutDot) {
    const FormatCase cases[] = {
        {"sections",
         {"account.1.enable = 1", "account.1.label = Reception", "linekey.1.type = 15"},
         "account.1.enable = 1\naccount.1.label = Reception\n\nlinekey.1.type = 15\n"},
        {"same section", {"account.1.x = 1", "account.2.x = 1"}, "account.1.x = 1\naccount.2.x = 1\n"},
        {"only a line without dot", {"abc = 1"}, ""},
        {"dot in the value only", {"abc = 1.5"}, "abc = 1.5\n"},
        {"leading line without dot",
         {"abc = 1", "account.1.x = 1", "account.2.x = 2"},
         "\naccount.1.x = 1\naccount.2.x = 2\n"},
        {"dotless line between sections", {"a.1 = 1", "nodot", "a.2 = 1", "b.1 = 1"}, "a.1 = 1\na.2 = 1\n\nb.1 = 1\n"},
        {"no spaces", {"account.1.label=x", "network.dhcp=1"}, "account.1.label=x\n\nnetwork.dhcp=1\n"},
    };
    for (const auto& c : cases) {
        const auto bytes = formatCfgFile(listOf(c.lines));
        ASSERT_TRUE(bytes) << c.name;
        EXPECT_EQ(*bytes, kHeader + c.body) << c.name;
        // The form over lines a caller put together gives the same bytes.
        const std::vector<std::string_view> views(c.lines.begin(), c.lines.end());
        // The string_view overload must give the same optional, so equal bytes.
        EXPECT_EQ(formatCfgFile(views), bytes) << c.name;
    }
    // Empty input in either form gives no value rather than a header-only file.
    EXPECT_FALSE(formatCfgFile(LineList{}));
    EXPECT_FALSE(formatCfgFile(std::vector<std::string_view>{}));
}

TEST(WriteCfgFile, WritesTheFormattedBytesAndRefusesEmptyInput) {
    test::TempFolder folder;
    const LineList list = listOf({"account.1.label = x", "linekey.1.type = 15"});
    // The written file must hold exactly formatCfgFile's bytes. An empty path or an empty list
    // fails, and the empty list must not even create the file.
    ASSERT_TRUE(writeCfgFile(folder / "a.cfg", list));
    EXPECT_EQ(test::readFile(folder / "a.cfg"), *formatCfgFile(list));
    EXPECT_FALSE(writeCfgFile("", list));
    EXPECT_FALSE(writeCfgFile(folder / "b.cfg", LineList{}));
    EXPECT_FALSE(fs::exists(folder / "b.cfg"));
}

// Every file in the folder except the ones named: a failed save must not leave a temporary file.
Lines strayFiles(const fs::path& folder, const Lines& expected) {
    Lines stray;
    // Only one level is listed, so a folder named target.cfg counts as one entry, and any
    // temporary file left beside the target shows up as stray.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) stray.push_back(name);
    }
    return stray;
}

TEST(WriteCfgFile, AFailedSaveKeepsWhatWasThere) {
    test::TempFolder folder;
    const LineList list = listOf({"account.1.label = new"});

    // The target is a folder: it stays a folder with its content.
    fs::create_directory(folder / "target.cfg");
    test::writeFile(folder / "target.cfg" / "inside", "keep");
    // A folder in the target's place makes the write fail; its content and the folder list must
    // stay as they were.
    EXPECT_FALSE(writeCfgFile(folder / "target.cfg", list));
    EXPECT_EQ(test::readFile(folder / "target.cfg" / "inside"), "keep");
    EXPECT_EQ(strayFiles(folder.path(), {"target.cfg"}), Lines{});

    // The folder does not exist.
    EXPECT_FALSE(writeCfgFile(folder / "missing" / "a.cfg", list));
    // A missing parent folder fails the write and is not created.
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

// False for a user (root) whom file permissions do not stop.
bool folderRefusesWrites(const fs::path& folder) {
    const fs::path probe = folder / "probe";
    {
        // The stream is scoped so it is closed before the probe is removed. The error_code form of
        // remove does not throw if removal fails.
        std::ofstream attempt(probe);
        if (!attempt) return true;
    }
    std::error_code error;
    fs::remove(probe, error);
    return false;
}

TEST(WriteCfgFile, AFailedSaveInAReadOnlyFolderKeepsTheOldFile) {
    test::TempFolder folder;
    const fs::path sub = folder / "ro";
    fs::create_directory(sub);
    test::writeFile(sub / "phone.cfg", "old content\n");
    // Owner read and execute without write: the old file stays readable, but nothing new can be
    // created in the folder.
    fs::permissions(sub, fs::perms::owner_read | fs::perms::owner_exec);
    if (!folderRefusesWrites(sub)) {
        // Write permission is given back before skipping, so the folder's content can be removed
        // again.
        fs::permissions(sub, fs::perms::owner_all);
        GTEST_SKIP() << "this user can write into a read-only folder";
    }
    EXPECT_FALSE(writeCfgFile(sub / "phone.cfg", listOf({"account.1.label = new"})));
    // Write permission is restored before the checks, so the reads and the later removal of the
    // folder's content work.
    fs::permissions(sub, fs::perms::owner_all);
    EXPECT_EQ(test::readFile(sub / "phone.cfg"), "old content\n");
    EXPECT_EQ(strayFiles(sub, {"phone.cfg"}), Lines{});
}

TEST(WriteCfgFile, ReplacesAnExistingFileKeepingItsPermissions) {
    test::TempFolder folder;
    test::writeFile(folder / "phone.cfg", "old\n");
    // An unusual mode (owner read-write, group read) shows whether the replacement takes over the
    // old file's permissions rather than some default.
    fs::permissions(folder / "phone.cfg", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(writeCfgFile(folder / "phone.cfg", listOf({"a.b = c"})));
    EXPECT_EQ(test::readFile(folder / "phone.cfg"), kHeader + "a.b = c\n");
    // Masking with perms::all leaves only the permission bits to compare.
    EXPECT_EQ(fs::status(folder / "phone.cfg").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(strayFiles(folder.path(), {"phone.cfg"}), Lines{});
}

TEST(WriteCfgFile, TheLongestFileNamesCanBeSaved) {
    test::TempFolder folder;
    const std::string name = std::string(250, 'n') + ".cfg";    // 254 bytes, near the usual limit of 255
    const LineList list = listOf({"account.1.label = x"});
    ASSERT_TRUE(writeCfgFile(folder / name, list));
    // The second save replaces an existing file with a name this long; both saves must succeed and
    // leave only that one name.
    ASSERT_TRUE(writeCfgFile(folder / name, list));    // and replaced
    EXPECT_EQ(test::readFile(folder / name), kHeader + "account.1.label = x\n");
    EXPECT_EQ(strayFiles(folder.path(), {name}), Lines{});
}

TEST(IsUnifiedTemplate, FirstLineMustCarryAVersion) {
    test::TempFolder folder;
    // In every passing case, the first line, after an optional byte-order mark and before any CR,
    // starts with "#!version:" followed by some non-blank text. In the last case "#!version:" is
    // 10 bytes and is followed by 120 spaces, so "1" sits at offset 130, past the first 126 bytes,
    // and the file is rejected.
    const struct {
        const char* name;
        std::string content;
        bool expected;
    } cases[] = {
        {"plain", "#!version:1.0.0.1\nkey = 1\n", true},
        {"byte-order mark", "\xEF\xBB\xBF#!version:1.0.0.1\n", true},
        {"CR LF", "#!version:x\r\n", true},
        {"blank before the version", "#!version:   2\n", true},
        {"no version text", "#!version:\n", false},
        {"only blanks", "#!version: \t \r\n", false},
        {"other first line", "# comment\n#!version:1.0.0.1\n", false},
        {"leading space", " #!version:1\n", false},
        {"empty", "", false},
        {"version beyond the first 126 bytes", "#!version:" + std::string(120, ' ') + "1\n", false},
    };
    for (const auto& c : cases) {
        test::writeFile(folder / "t.cfg", c.content);
        EXPECT_EQ(isUnifiedTemplate(folder / "t.cfg"), c.expected) << c.name;
    }
    // A missing file and a folder both give false.
    EXPECT_FALSE(isUnifiedTemplate(folder / "missing.cfg"));
    EXPECT_FALSE(isUnifiedTemplate(folder.path()));
}

TEST(ReadCfgLines, KeepsTheLinesFileOpenKeeps) {
    test::TempFolder folder;
    // The header, the "##" line, blank and whitespace-only lines, "[section]" and the ";" line are
    // dropped. The indented "# indented note" is kept, trimmed. Other lines lose surrounding
    // blanks and the CR. Repeated keys and file order are kept, and a last line without a line
    // feed is still read.
    test::writeFile(folder / "a.cfg",
                    "#!version:1.0.0.1\n"
                    "## note\n"
                    "\n"
                    "[section]\n"
                    "; comment\n"
                    "  key = value  \r\n"
                    "  # indented note\n"
                    "   \t\n"
                    "z.dup = 1\n"
                    "a.first = 1\n"
                    "z.dup = 2\n"
                    "last.line = no line feed");
    EXPECT_EQ(*readCfgLines(folder / "a.cfg"), (Lines{"key = value", "# indented note", "z.dup = 1", "a.first = 1",
                                                      "z.dup = 2", "last.line = no line feed"}));
    // A missing file and a folder give no value.
    EXPECT_FALSE(readCfgLines(folder / "missing.cfg"));
    EXPECT_FALSE(readCfgLines(folder.path()));
}

TEST(ReadCfgLines, AByteOrderMarkDoesNotTurnTheHeaderIntoALine) {
    test::TempFolder folder;
    test::writeFile(folder / "bom.cfg", "\xEF\xBB\xBF#!version:1.0.0.1\naccount.1.label = x\n");
    // The byte-order mark must not hide the header, which would make it come back as a setting
    // line.
    EXPECT_EQ(*readCfgLines(folder / "bom.cfg"), Lines{"account.1.label = x"});
}

TEST(ReadCfgLines, LongLinesAreReadWhole) {
    test::TempFolder folder;
    const std::string url = "network.url = http://example.test/" + std::string(5000, 'u');
    test::writeFile(folder / "long.cfg", kHeader + url + "\nnext.key = 1\n");
    const auto lines = readCfgLines(folder / "long.cfg");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (Lines{url, "next.key = 1"}));
    ASSERT_TRUE(writeCfgFile(folder / "out.cfg", listOf(*lines)));
    // Written back, the lines gain a blank line between them because "network" and "next" are
    // different sections.
    EXPECT_EQ(test::readFile(folder / "out.cfg"), kHeader + url + "\n\nnext.key = 1\n");
}

TEST(CfgFile, ChineseValueSurvivesSaveOpenSave) {
    test::TempFolder folder;
    const std::string line = "account.1.label = \xE5\x89\x8D\xE5\x8F\xB0 Reception";    // 前台
    // The value holds non-ASCII UTF-8 bytes, which must pass through the write, the template
    // check, the read and the second write unchanged.
    ASSERT_TRUE(writeCfgFile(folder / "a.cfg", listOf({line})));
    const std::string first = test::readFile(folder / "a.cfg");
    EXPECT_EQ(first, kHeader + line + "\n");
    ASSERT_TRUE(isUnifiedTemplate(folder / "a.cfg"));
    const auto lines = readCfgLines(folder / "a.cfg");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, Lines{line});
    ASSERT_TRUE(writeCfgFile(folder / "b.cfg", listOf(*lines)));
    EXPECT_EQ(test::readFile(folder / "b.cfg"), first);
}

}    // namespace
}    // namespace ordalis
