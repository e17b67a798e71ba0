/*
 * Checks the gen-translator command, which reads a CSV parameter table and a header cfg and writes
 * an XML translator document, by exit status, streams and the written file. generate() puts the
 * program path and subcommand before the arguments and gives no --home. Tests cover explicit
 * paths, the default files under a home's resource/Config, a missing header file, tables that are
 * refused without touching earlier output, an unwritable target and usage errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/runcommand.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(ORDALIS_SOURCE_DIR) / "tests" / "fixtures" / "generator";
// The exact first line a table must have; the same names in another order are refused.
constexpr const char* kHeaderLine = "M7,no_sup_devs,range,WidgetType,CmdDisplay\n";

test::RunResult generate(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {ORDALIS_CLI_PATH, "gen-translator"});
    return test::runCommand(arguments);
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(GenTranslatorCommand, WritesTheDocumentOfTheTable) {
    test::TempFolder folder;
    const test::RunResult result =
        generate({"--table", (kFixtures / "Res.csv").string(), "--header", (kFixtures / "GenerateRes.cfg").string(),
                  "-o", (folder / "OUT.xml").string()});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The counts come from the fixture table; one of its rows has no dotted key and is skipped
    // rather than refused.
    EXPECT_TRUE(contains(result.out, "5 objects, 12 items, 1 rows without a dotted key skipped")) << result.out;
    const std::string written = test::readFile(folder / "OUT.xml");
    EXPECT_TRUE(
        written.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                            "<autopTranslator version=\"1.0.0.3\" dev=\"Alder\">\n"
                            "\t<series name=\"Compact\">AX20/AX22</series>\n"))
        << written;
    EXPECT_TRUE(contains(written, "<cmb show=\"Mute, then answer\" value=\"5\" no_sup_devs=\"\" />"));
}

// Without --table, --header or -o, the command reads Res.csv and GenerateRes.cfg from the home's
// resource/Config and writes ResCsv.xml beside them.
TEST(GenTranslatorCommand, DefaultsToTheProgramFolderFiles) {
    test::TempFolder home;
    const fs::path config = home / "resource" / "Config";
    fs::create_directories(config);
    fs::copy_file(kFixtures / "Res.csv", config / "Res.csv");
    fs::copy_file(kFixtures / "GenerateRes.cfg", config / "GenerateRes.cfg");
    const test::RunResult result =
        test::runCommand({ORDALIS_CLI_PATH, "--home", home.path().string(), "gen-translator"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(contains(test::readFile(config / "ResCsv.xml"), "<object name=\"linekey\" range=\"1-27\""));
}

// A missing header file only warns, naming the file. The document is still written, with the
// root's version and dev attributes left empty.
TEST(GenTranslatorCommand, MissingHeaderFileWarnsAndLeavesRootAttributesEmpty) {
    test::TempFolder folder;
    test::writeFile(folder / "Res.csv", std::string(kHeaderLine) + "a.b,,,,\n");
    const test::RunResult result = generate({"--table", (folder / "Res.csv").string(), "--header",
                                             (folder / "none.cfg").string(), "-o", (folder / "OUT.xml").string()});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(contains(result.err, "none.cfg")) << result.err;
    EXPECT_TRUE(contains(test::readFile(folder / "OUT.xml"), "<autopTranslator version=\"\" dev=\"\">"));
}

// OUT.xml holds "earlier" before each run, so a refused table is shown to fail before anything is
// written. Each case gets a fresh folder.
TEST(GenTranslatorCommand, RefusedTablesFailAndKeepTheEarlierOutput) {
    struct Case {
        const char* name;
        const char* table;    // nullptr: no file
        const char* message;
    };
    const std::vector<Case> cases = {
        {"missing", nullptr, "Cannot open the parameter table"},
        {"empty", "", "is empty"},
        {"wrong header", "M7,range,no_sup_devs,WidgetType,CmdDisplay\na.b,,,,\n", "first line must be"},
        {"header only", kHeaderLine, "has no rows"},
        {"no dotted key", "M7,no_sup_devs,range,WidgetType,CmdDisplay\nplain,,,,\n", "dotted key"},
    };
    for (const Case& c : cases) {
        test::TempFolder folder;
        // A null table leaves no file at all, while "" writes an empty one, so missing and empty
        // take different paths.
        if (c.table) test::writeFile(folder / "Res.csv", c.table);
        test::writeFile(folder / "OUT.xml", "earlier");
        const test::RunResult result =
            generate({"--table", (folder / "Res.csv").string(), "-o", (folder / "OUT.xml").string()});
        EXPECT_EQ(result.status, 1) << c.name;
        EXPECT_TRUE(contains(result.err, c.message)) << c.name << ": " << result.err;
        EXPECT_EQ(test::readFile(folder / "OUT.xml"), "earlier") << c.name;
    }
}

TEST(GenTranslatorCommand, UnwritableOutputFailsAndUsageErrorsAreStatusTwo) {
    test::TempFolder folder;
    // The folders no/such are not created, so writing fails with status 1 instead of making them.
    const test::RunResult unwritable =
        generate({"--table", (kFixtures / "Res.csv").string(), "-o", (folder / "no" / "such" / "OUT.xml").string()});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_TRUE(contains(unwritable.err, "Cannot write")) << unwritable.err;

    // An unknown option and -o without its value are usage errors; --help exits 0 and lists
    // --table.
    EXPECT_EQ(generate({"--bogus"}).status, 2);
    EXPECT_EQ(generate({"-o"}).status, 2);
    const test::RunResult help = generate({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(contains(help.out, "--table")) << help.out;
}

}    // namespace
}    // namespace ordalis
