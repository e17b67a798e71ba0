/*
 * Tests MacFileGenerator, which writes one "<mac>.cfg" file per MAC address into an output folder
 * from CSV rows. The fixture loads the small column model kModel, collects the column titles for
 * device "NV-T9" and puts "Mac" before them; row() then fills a value vector in that header order.
 * A file merges three sources: the shared ConfigDocument, any existing file for that MAC and the
 * row, with the row winning over the file and the file over the document. The tests check the
 * written bytes, account checks, unsafe names, and that compose gives the same result as
 * reference::composeMacFile.
 */
#include "core/document/macfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "core/catalogue/csvcolumnconfig.h"
#include "core/document/cfgfile.h"
#include "macfilereference.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

using Texts = std::vector<std::string>;
using test::readFile;
using test::writeFile;

// The account object spans accounts 1 to 6, and its nested codec object yields both a codec column
// and an enable column, which are joined into keys such as account.1.codec.2.enable.
constexpr char kModel[] = R"(<?xml version="1.0"?>
<CSVconfig>
	<series name="Small">NV-S1</series>
	<object name="account" range="1-6">
		<item name="label"/>
		<item name="user_name"/>
		<item name="sip_server.1.address"/>
		<object name="codec" range="1-4"><item name="enable"/></object>
		<item name="password" no_sup_devs="Small"/>
	</object>
	<object name="network"><item name="vlan.id"/></object>
</CSVconfig>
)";

class MacFileTest : public ::testing::Test {
protected:
    // The model has to load before columns can be collected, and the output folder has to exist
    // before any generation.
    void SetUp() override {
        writeFile(folder / "CSVcfg.xml", kModel);
        ASSERT_TRUE(model.LoadCsvConfig(folder / "CSVcfg.xml"));
        std::filesystem::create_directories(out);
        Texts titles;
        ASSERT_TRUE(model.CollectColumns("NV-T9", titles));
        headers = {"Mac"};
        headers.insert(headers.end(), titles.begin(), titles.end());
    }

    // One row with the account column (1) and the given values by column title.
    Texts row(std::string mac, std::string account, std::vector<std::pair<std::string, std::string>> cells = {}) {
        // Every cell starts empty; index 1 is the account cell, matching the default accountColumn
        // of 1.
        Texts values(headers.size());
        values[0] = std::move(mac);
        values[1] = std::move(account);
        for (auto& [title, value] : cells) {
            const auto at = std::find(headers.begin(), headers.end(), title);
            values[static_cast<std::size_t>(at - headers.begin())] = value;
        }
        return values;
    }

    // A new generator is made on each call, so only the document and the files on disk carry over
    // between calls; six accounts matches the model's range 1-6.
    bool generate(const Texts& values, int accountColumn = 1, std::string device = "NV-T9", int accounts = 6) {
        MacFileGenerator generator(document, model, std::move(device), accounts);
        return generator.generate(out, accountColumn, values, headers, headers.size());
    }

    // Reads back the file written for the MAC in the output folder.
    std::string file(std::string_view mac) const { return readFile(out / (std::string(mac) + ".cfg")); }

    test::TempFolder folder;
    std::filesystem::path out = folder / "out";
    CsvColumnConfig model;
    ConfigDocument document;
    Texts headers;    // Mac, account, label, user_name, sip_server.1.address, codec, enable, password, vlan.id
};

TEST_F(MacFileTest, RowLinesMergedWithTheDocumentInCfgFormat) {
    document.load({"network.vlan.id = 5", "account.1.label = doc", "account.2.label = two", "features.dnd = 0"});
    // The document is marked unsaved first, so the check at the end shows that generation leaves
    // it marked saved.
    document.setSaved(false);
    EXPECT_TRUE(
        generate(row("00aa00bbccdd", "1",
                     {{"label", "Desk"}, {"user_name", "2001"}, {"codec", "2"}, {"enable", "1"}, {"vlan.id", "7"}})));
    // The row's vlan.id 7 replaces the document's 5, and label Desk replaces "doc". Empty password
    // and sip_server cells are written as "key = ", and account.2.label comes from the document.
    // Lines are sorted, with an empty line between the account, features and network groups.
    EXPECT_EQ(file("00aa00bbccdd"), std::string(kCfgHeader) +
                                        "account.1.codec.2.enable = 1\n"
                                        "account.1.label = Desk\n"
                                        "account.1.password = \n"
                                        "account.1.sip_server.1.address = \n"
                                        "account.1.user_name = 2001\n"
                                        "account.2.label = two\n"
                                        "\n"
                                        "features.dnd = 0\n"
                                        "\n"
                                        "network.vlan.id = 7\n");
    EXPECT_TRUE(document.saved());
}

TEST_F(MacFileTest, AccountValueMustBeAnAccountOfTheDevice) {
    // Rejected are zero, a leading zero, non-numbers, an empty cell, a number above 6, a negative,
    // a decimal and a number too large for any integer.
    for (const char* account : {"0", "01", "x", "", "7", "-1", "1.0", "99999999999999999999"}) {
        EXPECT_FALSE(generate(row("00aa00bbccdd", account, {{"label", "Desk"}}))) << account;
    }
    // A device without catalogue entry has no accounts.
    EXPECT_FALSE(generate(row("00aa00bbccdd", "1"), 1, "NV-T9", 0));
    // None of the rejected rows left a file behind.
    EXPECT_TRUE(std::filesystem::is_empty(out));
    // 6 is the top of the account range and is accepted.
    EXPECT_TRUE(generate(row("00aa00bbccdd", "6")));
    // Without an account column any row is taken.
    EXPECT_TRUE(generate(row("00aa00bbccde", "x"), -1));
}

TEST_F(MacFileTest, ExistingFileLinesWinOverTheDocumentAndLoseToRowValues) {
    document.load({"account.1.label = doc", "account.1.user_name = doc"});
    // The existing file holds a version line, "#" and ";" comment lines, a key in other letter
    // case, a line with a dot but no "=", one with neither, and an empty line.
    writeFile(out / "00aa00bbccdd.cfg",
              "#!version:1.0.0.1\n"
              "  # note\n"
              "; other note\n"
              "Account.1.Label = old\n"
              "account.1.user_name = kept\n"
              "bare.line.without.equals\n"
              "noequalsnodot\n"
              "\n");
    headers = {"Mac", "account", "label"};
    EXPECT_TRUE(generate({"00aa00bbccdd", "1", "new"}));
    // The row's label replaces "Account.1.Label = old" despite the different case, and the file's
    // user_name beats the document's. Of the lines without "=", only the one with a dot is kept.
    // The version line, comments and empty line are dropped.
    EXPECT_EQ(file("00aa00bbccdd"), std::string(kCfgHeader) +
                                        "account.1.label = new\n"
                                        "account.1.user_name = kept\n"
                                        "\n"
                                        "bare.line.without.equals\n");
    // An empty row value keeps what the file has; with nothing there it is written empty.
    headers = {"Mac", "account", "label", "user_name", "sip_server.1.address"};
    // On the second run the file from the first run is the existing file.
    EXPECT_TRUE(generate({"00aa00bbccdd", "1", "", "", ""}));
    const std::string again = file("00aa00bbccdd");
    EXPECT_NE(again.find("account.1.label = new\n"), std::string::npos) << again;
    EXPECT_NE(again.find("account.1.user_name = kept\n"), std::string::npos) << again;
    EXPECT_NE(again.find("account.1.sip_server.1.address = \n"), std::string::npos) << again;
}

TEST_F(MacFileTest, DocumentLinesComparedByWholeKey) {
    document.load({"account.1.label = doc", "account.1.label_x = long", "memo.note = account.1.user_name",
                   "account.1.label = duplicate"});
    headers = {"Mac", "account", "label", "user_name"};
    // This empty label is written even though the document holds "account.1.label = doc", so an
    // empty row cell overrides the document but not an existing file.
    EXPECT_TRUE(generate({"00aa00bbccdd", "1", "", "2001"}));    // an empty label adds "account.1.label = "
    headers = {"Mac", "account"};
    // A second MAC whose row has no value columns, so everything comes from the document.
    EXPECT_TRUE(generate({"00aa00bbccde", "1"}));
    EXPECT_NE(file("00aa00bbccdd").find("account.1.label = \n"), std::string::npos);
    const std::string written = file("00aa00bbccde");
    // Neither a longer key nor a value holding the key stops a document line;
    // of two document lines with one key only the first comes in.
    EXPECT_NE(written.find("account.1.label = doc\n"), std::string::npos) << written;
    EXPECT_NE(written.find("account.1.label_x = long\n"), std::string::npos) << written;
    EXPECT_NE(written.find("memo.note = account.1.user_name\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("duplicate"), std::string::npos) << written;
}

TEST_F(MacFileTest, UnknownColumnEndsTheRow) {
    headers = {"Mac", "account", "label", "nonsense", "user_name"};
    // Reading stops at "nonsense", so user_name 2001 is not written, though it follows in the row.
    EXPECT_TRUE(generate({"00aa00bbccdd", "2", "Desk", "x", "2001"}));
    EXPECT_EQ(file("00aa00bbccdd"), std::string(kCfgHeader) + "account.2.label = Desk\n");
}

TEST_F(MacFileTest, RowsOfOneMacAddUpInOneFile) {
    EXPECT_TRUE(generate(row("00aa00bbccdd", "1", {{"label", "one"}})));
    // The second row reads the file written by the first one and adds account 2 to it.
    EXPECT_TRUE(generate(row("00aa00bbccdd", "2", {{"label", "two"}})));
    const std::string written = file("00aa00bbccdd");
    EXPECT_NE(written.find("account.1.label = one\n"), std::string::npos);
    EXPECT_NE(written.find("account.2.label = two\n"), std::string::npos);
}

TEST_F(MacFileTest, NothingIsWrittenOutsideTheFolderOrOverAnUnreadableFile) {
    // Names that climb out of the folder, contain a separator or are empty are all refused.
    for (const char* mac : {"../escape", "..", "", "a/b", "a\\b"}) {
        EXPECT_FALSE(generate(row(mac, "1", {{"label", "x"}}))) << mac;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "escape.cfg"));
    // A folder with the file's name cannot be read as a file, so generation fails and the folder
    // is left in place.
    std::filesystem::create_directories(out / "00aa00bbccdd.cfg");
    EXPECT_FALSE(generate(row("00aa00bbccdd", "1", {{"label", "x"}})));
    EXPECT_TRUE(std::filesystem::is_directory(out / "00aa00bbccdd.cfg"));
    // An empty row is refused.
    EXPECT_FALSE(generate({}));
}

TEST_F(MacFileTest, ALinkToNothingIsLeftAlone) {
    // The name is taken, though nothing can be read there: no file is made
    // through the link, and the row says why.
    std::filesystem::create_symlink(out / "elsewhere.cfg", out / "00aa00bbccdd.cfg");
    MacFileGenerator generator(document, model, "NV-T9", 6);
    // generateRow reports a result value, which lets the dangling link be told apart from other
    // failures.
    EXPECT_EQ(generator.generateRow(out, 1, row("00aa00bbccdd", "1", {{"label", "x"}}), headers, headers.size()),
              MacFileResult::ExistingUnreadable);
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(out / "00aa00bbccdd.cfg")));
    EXPECT_FALSE(std::filesystem::exists(out / "elsewhere.cfg"));
}

TEST_F(MacFileTest, ValueWithALineBreakStaysOneLine) {
    EXPECT_TRUE(generate(row("00aa00bbccdd", "1", {{"label", "two\r\nlines"}})));
    // "\r" and "\n" each become one space, so "two\r\nlines" is written with two spaces and stays
    // on one line.
    EXPECT_NE(file("00aa00bbccdd").find("account.1.label = two  lines\n"), std::string::npos);
}

TEST_F(MacFileTest, SameBytesAsTheStepByStepComposition) {
    // A document with sections, duplicates, lines without "=" or dot, and
    // existing files with overlapping keys, across many rows.
    std::mt19937 random(7);
    // n gives a decimal string of a random number below the modulo.
    const auto n = [&random](unsigned modulo) { return std::to_string(random() % modulo); };
    const auto cat = [](std::initializer_list<std::string_view> parts) {
        std::string text;
        for (const std::string_view part : parts) text += part;
        return text;
    };
    Texts lines;
    // 120 document lines: labels of accounts 0 to 2, repeated user_name lines, lines without "="
    // or dot, section keys limited to 30 slots so that keys repeat, vlan lines, and keys written
    // with "=" and no spaces.
    for (int i = 0; i < 120; ++i) {
        const std::string section = cat({"s", n(5)});
        const std::string index = std::to_string(i);
        const std::string slot = std::to_string(i % 30);
        switch (random() % 6) {
        case 0: lines.push_back(cat({"account.", n(3), ".label = d", index})); break;
        case 1: lines.push_back(cat({"account.1.user_name = u", index})); break;
        case 2: lines.push_back(cat({"noequals", std::to_string(i % 4)})); break;
        case 3: lines.push_back(cat({section, ".key", slot, " = v"})); break;
        case 4: lines.push_back(cat({"network.vlan.id = ", index})); break;
        default: lines.push_back(cat({section, ".k", index, "=tight"})); break;
        }
    }
    document.load(lines);
    MacFileGenerator generator(document, model, "NV-T9", 6);
    for (int r = 0; r < 200; ++r) {
        Texts existing;
        for (int e = 0; e < static_cast<int>(random() % 6); ++e) {
            // Existing lines alternate between section keys that can match document keys and an
            // upper-case account.1.label that meets the row's label under a different case.
            existing.push_back(e % 2 ? std::string("ACCOUNT.1.LABEL = ex") : cat({"s", n(5), ".key", n(30), " = ex"}));
        }
        const std::string account = std::to_string(random() % 3 + 1);
        // The MAC ends in 10 to 59, so 50 names are reused across the 200 rows.
        const Texts values = row(cat({"00aa00bbcc", std::to_string(10 + r % 50)}), account,
                                 {{"label", random() % 3 ? cat({"L", std::to_string(r)}) : ""},
                                  {"user_name", random() % 2 ? "" : "U"},
                                  {"codec", std::to_string(random() % 4 + 1)},
                                  {"vlan.id", random() % 2 ? "9" : ""}});
        // Up to two trailing columns are dropped, so rows shorter than the headers are covered
        // too.
        const std::size_t count = headers.size() - random() % 3;
        // compose takes the existing lines as an argument, so the comparison reads no file from
        // disk.
        const auto fast = generator.compose(1, values, headers, count, existing);
        const auto plain =
            reference::composeMacFile(document.cfgLines(), model, "NV-T9", 6, 1, values, headers, count, existing);
        ASSERT_EQ(fast, plain) << "row " << r;
    }
}

}    // namespace
}    // namespace ordalis
