/*
 * Runs the program's generate, encrypt and csv-generate commands on temporary folders and checks
 * exit status, the exact text on standard output and error, and the files written. The fixture
 * copies the engine home fixture from the source tree into a temporary home and writes a small
 * template; run() adds the program path and --home to every call. Encrypted output is compared
 * with test::opensslEcb applied to test::spacePadded plaintext, so both the padding and the
 * encryption must match that reference byte for byte. Spreadsheet inputs are made with
 * /usr/bin/python3, and the .xls half of the workbook test is skipped when xlwt is missing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/opensslreference.h"
#include "support/runcommand.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::writeFile;
using Names = std::set<std::string>;

// Exactly 16 letters and digits, the form --key accepts; the bad-usage cases refuse a shorter key
// and one containing '-'.
constexpr char kKey[] = "Abcdefgh12345678";
// Written with \n line ends, while every generated file is expected with \r\n, so the tests also
// check that line ends are converted. Account 2 has only a label line, which lets tests show that
// values for lines the template lacks are dropped.
constexpr char kTemplate[] =
    "#!version:1.0.0.1\n"
    "account.1.label = x\n"
    "account.1.display_name = \n"
    "account.1.password = \n"
    "account.2.label = y\n";

// True only when the import exits with status 0; all output is thrown away.
bool haveXlwt() { return std::system("/usr/bin/python3 -c 'import xlwt' >/dev/null 2>&1") == 0; }

// Runs a Python script with /usr/bin/python3; true when it succeeded.
bool python(const fs::path& folder, const std::string& script) {
    // The scripts find their output path by replacing make.py in sys.argv[0], so the script must
    // be saved under exactly that name in the folder where the workbook belongs.
    writeFile(folder / "make.py", script);
    return std::system(("/usr/bin/python3 '" + (folder / "make.py").string() + "'").c_str()) == 0;
}

class GenerateCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copies the fixture's contents into the already existing temporary home folder.
        fs::copy(fs::path(ORDALIS_SOURCE_DIR) / "tests/fixtures/engine/home", home.path(), fs::copy_options::recursive);
        writeFile(work / "t.cfg", kTemplate);
    }
    // The program path and --home go in front of the test's arguments. input is passed to
    // runCommand unchanged; the ask case passes "a\n".
    test::RunResult run(std::vector<std::string> args, std::string input = {}) {
        args.insert(args.begin(), {ORDALIS_CLI_PATH, "--home", home.path().string()});
        return test::runCommand(args, std::move(input));
    }
    std::string path(const char* name) const { return (work / name).string(); }
    // Returns a set of plain file names, so comparisons ignore the order in which entries are
    // listed.
    Names namesIn(const fs::path& folder) const {
        Names names;
        for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
        return names;
    }
    std::string outFile(const std::string& mac) const { return readFile(out / (mac + ".cfg")); }

    test::TempFolder home;
    test::TempFolder work;
    // Two levels below work and never created by SetUp, so the first successful run also shows
    // that generate creates missing output folders.
    fs::path out = work / "deep" / "out";
};

TEST_F(GenerateCommandTest, ManualWayWritesRangeMacsAndListIntoTheFolder) {
    // The list mixes CRLF ends, a blank line, a line too short to be a MAC, a MAC followed by
    // words, and the same MAC again in lower case. The range 03-01 is given backwards and still
    // yields 01, 02 and 03. With the list (02 again, 20 once) and --mac 21 that makes five files,
    // and the short and blank lines produce no failure.
    writeFile(work / "macs.txt", "00aa00bbcc02\r\n\r\nshort\n00AA00BBCC20 desk in hall\n00aa00bbcc20\n");
    const auto result = run({"generate", "--template", path("t.cfg"), "--out", out.string(), "--range",
                             "00aa00bbcc03-00aa00bbcc01", "--list", path("macs.txt"), "--mac", "00aa00bbcc21"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "5 files written, 0 kept, 0 failed\nConvert Succeed!\n");
    // The listed MAC inside the range and the duplicate in another case are written once.
    EXPECT_EQ(namesIn(out), (Names{"00aa00bbcc01.cfg", "00aa00bbcc02.cfg", "00aa00bbcc03.cfg", "00AA00BBCC20.cfg",
                                   "00aa00bbcc21.cfg"}));
    // Nothing set any value, so the file is the template with each line end turned into \r\n.
    EXPECT_EQ(outFile("00aa00bbcc02"),
              "#!version:1.0.0.1\r\naccount.1.label = x\r\naccount.1.display_name = \r\naccount.1.password = \r\n"
              "account.2.label = y\r\n");
}

TEST_F(GenerateCommandTest, OverwriteAnswersForExistingFiles) {
    fs::create_directories(out);
    writeFile(out / "00aa00bbcc01.cfg", "old");
    const std::vector<std::string> args{
        "generate", "--template", path("t.cfg"), "--out", out.string(), "--range", "00aa00bbcc01-00aa00bbcc02"};
    auto keep = run(args);
    EXPECT_EQ(keep.status, 0) << keep.err;
    // Without --overwrite, an existing file is kept and counted, while the status stays 0.
    EXPECT_EQ(keep.out, "1 files written, 1 kept, 0 failed\nConvert Succeed!\n");
    EXPECT_EQ(outFile("00aa00bbcc01"), "old");
    // Asking without a terminal keeps the file.
    auto ask = args;
    ask.insert(ask.end(), {"--overwrite", "ask"});
    // By now 02 exists too, from the run above, so both files are kept.
    EXPECT_EQ(run(ask, "a\n").out, "0 files written, 2 kept, 0 failed\nConvert Succeed!\n");
    auto replace = args;
    replace.insert(replace.end(), {"--overwrite", "yes", "--key", kKey});
    const auto replaced = run(replace);
    EXPECT_EQ(replaced.out, "2 files written, 0 kept, 0 failed\nConvert Succeed!\n");
    const std::string plain =
        "#!version:1.0.0.1\r\naccount.1.label = x\r\naccount.1.display_name = \r\naccount.1.password = \r\n"
        "account.2.label = y\r\n";
    // The key both encrypts the output and is compared with the reference made from the plain
    // template text.
    EXPECT_EQ(outFile("00aa00bbcc01"), test::opensslEcb(test::spacePadded(plain), kKey, false));
    EXPECT_EQ(namesIn(out).size(), 2u);
}

// One row has a quoted cell containing a comma, one has a MAC that climbs out of the folder with
// "../", and one is short and carries non-ASCII bytes for account 2's display_name.
TEST_F(GenerateCommandTest, ImportFromCsvWithQuotedFieldsChineseTextAndHostileRows) {
    writeFile(work / "list.csv",
              "MAC,account,display_name,password\r\n"
              "00aa00bbccdd,1,\"Smith, John\",s3cret\r\n"
              "../../abcdef,1,evil,evil\r\n"
              "00aa00bbccde,2,\xC7\xB0\xCC\xA8\xB5\xE7\xBB\xB0\r\n");
    const auto result =
        run({"generate", "--template", path("t.cfg"), "--out", out.string(), "--import", path("list.csv")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(namesIn(out), (Names{"00aa00bbccdd.cfg", "00aa00bbccde.cfg"}));
    // The path row writes no file in out (checked above) and none in the folders above it.
    EXPECT_FALSE(fs::exists(work.path().parent_path() / "abcdef.cfg"));
    const std::string first = outFile("00aa00bbccdd");
    // A line that receives a value is rewritten as key=value without the template's spaces, while
    // untouched lines keep them.
    EXPECT_NE(first.find("account.1.display_name=Smith, John\r\n"), std::string::npos) << first;
    EXPECT_NE(first.find("account.1.password=s3cret\r\n"), std::string::npos) << first;
    // A short row: account 2 has no display_name line in the template, and no password cell.
    EXPECT_EQ(outFile("00aa00bbccde"),
              "#!version:1.0.0.1\r\naccount.1.label = x\r\naccount.1.display_name = \r\naccount.1.password = \r\n"
              "account.2.label = y\r\n");
}

// The .xlsx is a minimal zip of hand-written parts using inline strings; its account cell is the
// number 2 rather than text, and it must still select account 2.
TEST_F(GenerateCommandTest, ImportFromXlsAndXlsxWorkbooks) {
    ASSERT_TRUE(python(work.path(), R"(
import zipfile, sys
parts = {
  '[Content_Types].xml': '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
    '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
    '<Default Extension="xml" ContentType="application/xml"/></Types>',
  '_rels/.rels': '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
    '<Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>',
  'xl/workbook.xml': '<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
    'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Devices" sheetId="1" r:id="rId1"/></sheets></workbook>',
  'xl/_rels/workbook.xml.rels': '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
    '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>',
  'xl/worksheets/sheet1.xml': '<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
    '<row r="1"><c r="A1" t="inlineStr"><is><t>MAC</t></is></c><c r="B1" t="inlineStr"><is><t>account</t></is></c>'
    '<c r="C1" t="inlineStr"><is><t>label</t></is></c></row>'
    '<row r="2"><c r="A2" t="inlineStr"><is><t>00aa00bbcc01</t></is></c><c r="B2"><v>2</v></c>'
    '<c r="C2" t="inlineStr"><is><t>Smith, John</t></is></c></row></sheetData></worksheet>',
}
with zipfile.ZipFile(sys.argv[0].replace('make.py', 'list.xlsx'), 'w', zipfile.ZIP_DEFLATED) as z:
    for name, text in parts.items():
        z.writestr(name, text)
)"));
    auto result = run({"generate", "--template", path("t.cfg"), "--out", out.string(), "--import", path("list.xlsx")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(outFile("00aa00bbcc01").find("account.2.label=Smith, John\r\n"), std::string::npos);

    // The skip comes after the .xlsx checks, so those still count when xlwt is missing.
    if (!haveXlwt()) GTEST_SKIP() << "/usr/bin/python3 has no xlwt";
    ASSERT_TRUE(python(work.path(), R"(
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet('Devices')
for r, row in enumerate([['MAC', 'account', 'label'], ['00aa00bbcc02', 2.0, u'前台'], ['00aa00bbcc03', 1, 'Desk']]):
    for c, value in enumerate(row):
        sheet.write(r, c, value)
book.save(sys.argv[0].replace('make.py', 'list.xls'))
)"));
    result = run(
        {"generate", "--template", path("t.cfg"), "--out", out.string(), "--import", path("list.xls"), "--key", kKey});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "2 files written, 0 kept, 0 failed\nConvert Succeed!\n");
    const std::string plain =
        "#!version:1.0.0.1\r\naccount.1.label = x\r\naccount.1.display_name = \r\n"
        "account.1.password = \r\naccount.2.label=\xE5\x89\x8D\xE5\x8F\xB0\r\n";
    EXPECT_EQ(outFile("00aa00bbcc02"), test::opensslEcb(test::spacePadded(plain), kKey, false));
}

// The header row is row 1, so data rows are 2 to 7. Row 2 has ten hex digits, row 3 uses colons
// and row 4 has no MAC, which makes 3 skipped rows. Rows 5 and 6 share a MAC, so 5 writes and 6 is
// kept. Row 7 writes its file but puts a value in the misspelt column labl, which the template has
// no line for. That gives 2 written and 1 kept.
TEST_F(GenerateCommandTest, EveryRowOfTheImportIsAccountedForAndStrictRefusesWhatWasNotUsed) {
    writeFile(work / "list.csv",
              "MAC,account,labl,label\r\n"
              "1565f00002,1,a,b\r\n"
              "00:15:65:f0:00:03,1,a,b\r\n"
              ",1,a,b\r\n"
              "001565f00004,1,,One\r\n"
              "001565f00004,2,,Two\r\n"
              "001565f00005,1,typo,Five\r\n");
    const std::string list = path("list.csv");
    const std::vector<std::string> args = {"generate",   "--template", path("t.cfg"), "--out",
                                           out.string(), "--import",   list};
    auto result = run(args);
    ASSERT_EQ(result.status, 0) << result.err;
    // Without --overwrite yes the second row of 001565f00004 keeps the first row's file.
    EXPECT_EQ(result.out, "2 files written, 1 kept, 0 failed, 3 rows skipped\nConvert Succeed!\n");
    // The test expects the exact order: column warnings first, then the shared-MAC note, then the
    // skipped rows by number. Row 5's empty labl cell raises no warning.
    EXPECT_EQ(result.err,
              list + ": Column \"labl\" changed nothing in row 7: the template has no line account.1.labl\n" + list +
                  ": Rows 5, 6 all name the MAC 001565f00004: they write the same file 001565f00004.cfg, so a later "
                  "row's file replaces an earlier one when replacing is allowed\n" +
                  list + ": Row 2 (1565f00002): not a MAC address: 12 characters, each 0~9, a~f or A~F\n" + list +
                  ": Row 3 (00:15:65:f0:00:03): not a MAC address: 12 characters, each 0~9, a~f or A~F\n" + list +
                  ": Row 4: no MAC address\n");

    std::vector<std::string> strict = args;
    strict.push_back("--strict");
    // --strict turns those skipped rows and the unused column into status 1, and the message names
    // the flag.
    result = run(strict);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("--strict"), std::string::npos) << result.err;

    // Every row and column used: --strict changes nothing.
    writeFile(work / "list.csv", "MAC,account,label\r\n001565f00006,1,Six\r\n001565f00006,2,Six\r\n");
    strict.push_back("--overwrite");
    strict.push_back("yes");
    // Even with replacing allowed, two rows for one MAC still fail under --strict.
    result = run(strict);
    EXPECT_EQ(result.status, 1) << "one MAC in two rows";
    writeFile(work / "list.csv", "MAC,account,label\r\n001565f00006,1,Six\r\n001565f00007,2,Seven\r\n");
    result = run(strict);
    // Distinct MACs and only used columns: --strict passes and nothing is written to standard
    // error.
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
}

// Each case is run as generate followed by its arguments. Bad arguments give status 2 and unusable
// files give status 1, and each is checked by a part of its message. The key cases hold the
// wording that every command taking a key must share.
TEST_F(GenerateCommandTest, BadUsageAndFailuresTellThePagesMessages) {
    writeFile(work / "wrong.cfg", "account.1.label = x\n");
    writeFile(work / "header.csv", "Mac,account\n00aa00bbccdd,1\n");
    writeFile(work / "badlist.txt", "00aa00bbccdd\n00aa00bbccgg\n");
    const std::string t = path("t.cfg");
    const std::string o = out.string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"--template", t, "--out", o, "--range", "00aa00bbcc0g-00aa00bbcc01"},
         2,
         "The character must be in 0~9  ,a~f or A~F"},
        {{"--template", t, "--out", o, "--mac", "00aa00bbcc1"}, 2, "12 characters"},
        {{"--template", t, "--out", o, "--range", "00aa00bbcc01-00ab00bbcc01"}, 2, "first six"},
        // The wording of every command that takes a key.
        {{"--template", t, "--out", o, "--mac", "00aa00bbcc01", "--key", "short"},
         2,
         "--key: the key must be exactly 16 letters or digits"},
        {{"--template", t, "--out", o, "--mac", "00aa00bbcc01", "--key", "Abcdefgh-2345678"},
         2,
         "--key: the key must be exactly 16 letters or digits"},
        {{"--template", t, "--out", o}, 2, "--import"},
        {{"--template", t, "--out", o, "--mac", "00aa00bbcc01", "--import", path("header.csv")}, 2, "--import"},
        {{"--template", t, "--out", o, "--mac", "00aa00bbcc01", "--overwrite", "maybe"}, 2, "overwrite"},
        {{"--template", path("none.cfg"), "--out", o, "--mac", "00aa00bbcc01"}, 1, "Please import your cfg template!"},
        {{"--template", path("wrong.cfg"), "--out", o, "--mac", "00aa00bbcc01"},
         1,
         "Please select the right template cfg file."},
        {{"--template", t, "--out", o, "--import", path("none.csv")},
         1,
         "The Csv/Excel File Is Not Exist!\nPlease Check!"},
        {{"--template", t, "--out", o, "--import", path("header.csv")}, 1, "Invalid template, Please reselect"},
        {{"--template", t, "--out", o, "--list", path("badlist.txt")},
         1,
         "The character must be in 0~9  ,a~f or A~F (" + path("badlist.txt") + ", line 2)"},
        {{"--template", t, "--out", path("t.cfg"), "--mac", "00aa00bbcc01"}, 1, "Invalid Destination path !"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"generate"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto result = run(args);
        EXPECT_EQ(result.status, c.status) << c.message << "\n" << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    // Several cases name 00aa00bbcc01, and none of them may leave its file behind.
    EXPECT_FALSE(fs::exists(out / "00aa00bbcc01.cfg"));
}

TEST_F(GenerateCommandTest, EncryptIntoAFolderKeepsTheUsersFile) {
    writeFile(work / "phone.cfg", kTemplate);
    const auto first = run({"encrypt", "--key", kKey, "--out", out.string(), path("phone.cfg")});
    ASSERT_EQ(first.status, 0) << first.err;
    // The source file is read, never changed; the encrypted copy goes into the folder under the
    // same name.
    EXPECT_EQ(readFile(work / "phone.cfg"), kTemplate);
    EXPECT_EQ(readFile(out / "phone.cfg"), test::opensslEcb(test::spacePadded(kTemplate), kKey, false));
    // A file of that name is kept unless replacing is asked for.
    writeFile(out / "phone.cfg", "older");
    const auto kept = run({"encrypt", "--key", kKey, "--out", out.string(), path("phone.cfg")});
    // Unlike generate, a kept file makes encrypt exit with 1, and its summary has no success line.
    EXPECT_EQ(kept.status, 1);
    EXPECT_EQ(kept.out, "0 files written, 1 kept, 0 failed\n");
    EXPECT_EQ(readFile(out / "phone.cfg"), "older");
    const auto replaced =
        run({"encrypt", "--key", kKey, "--out", out.string(), "--overwrite", "yes", path("phone.cfg")});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_EQ(readFile(out / "phone.cfg"), test::opensslEcb(test::spacePadded(kTemplate), kKey, false));
    // Encrypting a file of the folder onto itself.
    writeFile(out / "inside.cfg", kTemplate);
    // The input is also the output path; with --overwrite yes it is replaced by its encrypted
    // form.
    const auto inside =
        run({"encrypt", "--key", kKey, "--out", out.string(), "--overwrite", "yes", (out / "inside.cfg").string()});
    EXPECT_EQ(inside.status, 0) << inside.err;
    EXPECT_EQ(readFile(out / "inside.cfg"), test::opensslEcb(test::spacePadded(kTemplate), kKey, false));
    // Only the two expected files remain, so no temporary or extra file is left in the folder.
    EXPECT_EQ(namesIn(out), (Names{"inside.cfg", "phone.cfg"}));
}

// The two rows for 00aa00bbccdd merge into one file, which counts as 2 rows written. Account 3 is
// beyond the 1 to 2 allowed for the model and counts as failed, while the non-MAC row counts as
// skipped. The expected file keeps the base's header and adds a fixed note under it. It drops the
// base's "# note" comment and writes keys in groups separated by blank lines, with empty cells as
// "key = ". The vlan.id column becomes network.vlan.id, and the base's own features.dnd line
// stays.
TEST_F(GenerateCommandTest, CsvGenerateWritesOneFilePerMacOverTheBase) {
    writeFile(work / "base.cfg", "#!version:1.0.0.1\n# note\naccount.1.label = base\nfeatures.dnd = 1\n");
    writeFile(work / "table.csv",
              "Mac,account,label,display_name,password,vlan.id\r\n"
              "00aa00bbccdd,1,Desk,\"Smith, John\",pw,7\r\n"
              "00aa00bbccdd,2,Second,,,\r\n"
              "00aa00bbccde,3,too many accounts,,,\r\n"
              "not-a-mac,1,x,,,\r\n");
    const auto result = run({"csv-generate", "--model", "nv-x", "--csv", path("table.csv"), "--base", path("base.cfg"),
                             "--out", out.string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "2 rows written, 1 failed, 1 skipped\nSave Success!\n");
    // Every row without a file is named on standard error, numbered as a spreadsheet shows the file.
    EXPECT_NE(result.err.find(path("table.csv") + ": Row 4 (00aa00bbccde): the account number must be from 1 to 2, "
                                                  "not \"3\"\n"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find(path("table.csv") + ": Row 5 (not-a-mac): not a MAC address"), std::string::npos)
        << result.err;
    EXPECT_EQ(namesIn(out), (Names{"00aa00bbccdd.cfg"}));
    EXPECT_EQ(outFile("00aa00bbccdd"),
              "#!version:1.0.0.1\n"
              "## the file header \"#!version:1.0.0.1\" can not be edited or deleted. ##\n"
              "\n"
              "account.1.display_name = Smith, John\n"
              "account.1.label = Desk\n"
              "account.1.password = pw\n"
              "account.2.display_name = \n"
              "account.2.label = Second\n"
              "account.2.password = \n"
              "\n"
              "features.dnd = 1\n"
              "\n"
              "network.vlan.id = 7\n");
}

// A row with an out-of-range account leaves the status at 0 on its own, turns it into 1 with
// --strict, and the same --strict run passes once that row is gone.
TEST_F(GenerateCommandTest, CsvGenerateStrictRefusesRowsWithoutAFile) {
    writeFile(work / "table.csv",
              "Mac,account,label,display_name,password,vlan.id\r\n"
              "00aa00bbccdd,1,Desk,,,\r\n"
              "00aa00bbccde,17,too many accounts,,,\r\n");
    std::vector<std::string> args = {"csv-generate",    "--model", "nv-x",      "--csv",
                                     path("table.csv"), "--out",   out.string()};
    auto result = run(args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "1 rows written, 1 failed\nSave Success!\n");
    EXPECT_EQ(result.err,
              path("table.csv") + ": Row 3 (00aa00bbccde): the account number must be from 1 to 2, not \"17\"\n");
    args.push_back("--strict");
    result = run(args);
    EXPECT_EQ(result.status, 1);
    writeFile(work / "table.csv", "Mac,account,label,display_name,password,vlan.id\r\n00aa00bbccdd,1,Desk,,,\r\n");
    result = run(args);
    EXPECT_EQ(result.status, 0) << result.err;
}

// Every run writes into out; each case adds --model and --csv, plus --base where one is tested.
// Both "nv-x" above and "NV-X10" here are accepted while "NV-Y" is not. An empty model is a usage
// error.
TEST_F(GenerateCommandTest, CsvGenerateFailures) {
    writeFile(work / "wrong.csv", "Mac,label\r\n00aa00bbccdd,x\r\n");
    writeFile(work / "none.csv", "Mac,account,label,display_name,password,vlan.id\r\n00aa00bbccdd,9,x,,,\r\n");
    writeFile(work / "bad.cfg", "account.1.label = x\n");
    writeFile(work / "ok.csv", "Mac,account,label,display_name,password,vlan.id\r\n00aa00bbccdd,1,x,,,\r\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"--model", "NV-X10", "--csv", path("wrong.csv")}, 1, "Load File error!"},
        {{"--model", "NV-X10", "--csv", path("missing.csv")}, 1, "Load File error!"},
        {{"--model", "NV-X10", "--csv", path("none.csv")}, 1, "Save failed!"},
        {{"--model", "NV-X10", "--csv", path("ok.csv"), "--base", path("bad.cfg")},
         1,
         "Please import the unified template!"},
        {{"--model", "NV-Y", "--csv", path("ok.csv")}, 2, "No device model matches"},
        {{"--model", "", "--csv", path("ok.csv")}, 2, "model"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"csv-generate", "--out", out.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto result = run(args);
        EXPECT_EQ(result.status, c.status) << c.message << "\n" << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

}    // namespace
}    // namespace ordalis
