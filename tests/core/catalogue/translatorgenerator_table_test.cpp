// Reading the parameter table: line splitting, header check, file failures.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/translatorgenerator.h"
#include "core/catalogue/translatorgenerator_table.h"
#include "support/tempfolder.h"

namespace ordalis {
namespace {

// The exact header line, newline included, that a table must begin with.
constexpr const char* kHeader = "M7,no_sup_devs,range,WidgetType,CmdDisplay\n";

struct SplitCase {
    const char* line;
    TableFields fields;
};

TEST(ParameterTableLine, SplitsIntoFiveTrimmedFields) {
    // Fields are trimmed of spaces, tabs, CR and LF. Missing fields come back empty, and anything
    // after the fifth field is dropped. A field that starts with a quote, after trimming, runs to
    // its closing quote, and a doubled quote inside it is one quote. An unclosed quote, or a quote
    // in the middle of a field, is kept as plain text.
    const std::vector<SplitCase> cases = {
        {"a.b,N(x),1-6,cmb,0:Off;1:On", {"a.b", "N(x)", "1-6", "cmb", "0:Off;1:On"}},
        {"  a.b ,\tY(x/y) , 1-2;3-4 ,edit,  \r\n", {"a.b", "Y(x/y)", "1-2;3-4", "edit", ""}},
        {"a.b", {"a.b", "", "", "", ""}},
        {"a.b,,", {"a.b", "", "", "", ""}},
        {"", {"", "", "", "", ""}},
        {",,,,", {"", "", "", "", ""}},
        // The fifth field ends at a fifth comma; the rest is dropped.
        {"a,b,c,d,e,f,g", {"a", "b", "c", "d", "e"}},
        // Quoted fields keep their commas; "" is one quote.
        {"a.b,\"N(x,y)\",1,cmb,\"0:Off, really;1:\"\"On\"\"\"",
         {"a.b", "N(x,y)", "1", "cmb", "0:Off, really;1:\"On\""}},
        {" \"a.b\" ,c", {"a.b", "c", "", "", ""}},
        // A quote that is never closed is plain text.
        {"a.b,\"open,c", {"a.b", "\"open", "c", "", ""}},
        // Quotes inside an unquoted field stay.
        {"a.b,x\"y\",c", {"a.b", "x\"y\"", "c", "", ""}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(splitTableLine(c.line), c.fields) << c.line;
    }
}

TEST(ParameterTableLine, AcceptsOnlyTheExactHeader) {
    // The check trims spaces and line ends and ignores extra columns, but names must match in case
    // and order, and all five are needed.
    EXPECT_TRUE(isTableHeader(splitTableLine("M7,no_sup_devs,range,WidgetType,CmdDisplay")));
    EXPECT_TRUE(isTableHeader(splitTableLine(" M7 , no_sup_devs,range,WidgetType,CmdDisplay,extra\r\n")));
    EXPECT_FALSE(isTableHeader(splitTableLine("m7,no_sup_devs,range,WidgetType,CmdDisplay")));
    EXPECT_FALSE(isTableHeader(splitTableLine("M7,no_sup_devs,WidgetType,range,CmdDisplay")));
    EXPECT_FALSE(isTableHeader(splitTableLine("M7,no_sup_devs,range,WidgetType")));
}

class ParameterTableFile : public ::testing::Test {
protected:
    // A row placed in the generator before each read, so a refused read can be seen to leave the
    // earlier rows in place.
    const ResCsvDataInfo earlier{.m7 = "keep.me", .noSupDevs = {}, .widgetType = {}, .range = {}, .cmdDisplay = {}};

    TableStatus read(std::string_view bytes) {
        test::writeFile(folder / "Res.csv", bytes);
        generator.setRows({earlier});
        return generator.ReadParameterTable(folder / "Res.csv");
    }
    // True only while the single seeded row is still the generator's entire row list.
    bool rowsUntouched() const { return generator.rows().size() == 1 && generator.rows()[0].m7 == "keep.me"; }

    test::TempFolder folder;
    TranslatorGenerator generator;
};

TEST_F(ParameterTableFile, RefusedTablesLeaveTheRowsAlone) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view bytes;
        TableStatus status;
    };
    // A file holding nothing, only a byte-order mark, or only a newline counts as Empty. The
    // header must be the very first line: a blank line or a data row before it, a
    // semicolon-separated header, or binary bytes all give BadHeader.
    const std::vector<Case> cases = {
        {"", TableStatus::Empty},
        {"\xEF\xBB\xBF", TableStatus::Empty},
        {"\n", TableStatus::Empty},
        {"M7;no_sup_devs;range;WidgetType;CmdDisplay\na.b\n", TableStatus::BadHeader},
        {"a.b,,,,\nM7,no_sup_devs,range,WidgetType,CmdDisplay\n", TableStatus::BadHeader},
        {"\nM7,no_sup_devs,range,WidgetType,CmdDisplay\n", TableStatus::BadHeader},
        {"\x00\x01\x02garbage\n"sv, TableStatus::BadHeader},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read(c.bytes), c.status) << c.bytes;
        // Loading the same refused file also fails and must not touch the rows.
        EXPECT_FALSE(generator.LoadParameterTable(folder / "Res.csv"));
        EXPECT_TRUE(rowsUntouched());
    }

    generator.setRows({earlier});
    // A missing file, a folder, and an empty path all report CannotOpen.
    EXPECT_EQ(generator.ReadParameterTable(folder / "missing.csv"), TableStatus::CannotOpen);
    EXPECT_EQ(generator.ReadParameterTable(folder.path()), TableStatus::CannotOpen);
    EXPECT_EQ(generator.ReadParameterTable({}), TableStatus::CannotOpen);
    EXPECT_TRUE(rowsUntouched());
}

TEST_F(ParameterTableFile, ReadsRowsInOrderWithBomAndCrLf) {
    // The byte-order mark and CR LF endings are removed, the blank line is skipped, and the last
    // line is read without a newline. A key with no dot stays a row at this stage, since skipping
    // happens only when the document is built. That makes four rows from five data lines.
    ASSERT_EQ(read("\xEF\xBB\xBFM7,no_sup_devs,range,WidgetType,CmdDisplay\r\n"
                   "account.X.label,,1-6,edit,\r\n"
                   "\r\n"
                   "account.X.enable,N(T20/T22),1-6,cmb,0:Off;1:On\r\n"
                   "noDot,,,,\r\n"
                   "last.key,Y(T20),,cmb,\"a,b;c\""),
              TableStatus::Loaded);
    const std::vector<ResCsvDataInfo>& rows = generator.rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].m7, "account.X.label");
    EXPECT_EQ(rows[0].range, "1-6");
    EXPECT_EQ(rows[0].widgetType, "edit");
    EXPECT_EQ(rows[1].noSupDevs, "N(T20/T22)");
    EXPECT_EQ(rows[1].cmdDisplay, "0:Off;1:On");
    EXPECT_EQ(rows[2].m7, "noDot");
    EXPECT_EQ(rows[3].cmdDisplay, "a,b;c");
}

TEST_F(ParameterTableFile, HeaderOnlyGivesNoRowsAndLongLinesStayWhole) {
    // A table with only its header loads with zero rows; that is not an error.
    EXPECT_EQ(read(kHeader), TableStatus::Loaded);
    EXPECT_TRUE(generator.rows().empty());

    const std::string longChoices(200000, 'c');
    const std::string longKey = "a." + std::string(5000, 'k');
    // A 200000-character field and a 5000-character key must survive whole, and the line after
    // them must still be read as its own row.
    ASSERT_EQ(read(std::string(kHeader) + longKey + ",,1-2,cmb," + longChoices + "\nnext.row,,,,"),
              TableStatus::Loaded);
    ASSERT_EQ(generator.rows().size(), 2u);
    EXPECT_EQ(generator.rows()[0].m7, longKey);
    EXPECT_EQ(generator.rows()[0].cmdDisplay, longChoices);
    EXPECT_EQ(generator.rows()[1].m7, "next.row");
}

TEST(GeneratorHeaderFile, ReadsRootAttributesPhoneTypesAndSeries) {
    test::TempFolder folder;
    // Section and key names match regardless of case, so "[SERIES3]" and "NAME" are accepted.
    // Section seriesN fills header.series at position N-1, so series 2, which is absent, stays
    // empty.
    test::writeFile(folder / "GenerateRes.cfg",
                    "[autopTranslator]\r\nversion=1.2.3\r\ndev=Alder\r\nphonetype=T20/T22/T40\r\n"
                    "[series1]\r\nname=S1\r\nvalue=T20,T22\r\n"
                    "[SERIES3]\r\nNAME=S3\r\nvalue=T40\r\n");
    TranslatorGenerator generator;
    generator.LoadGeneratorHeader(folder / "GenerateRes.cfg");
    const GeneratorHeader& header = generator.header();
    EXPECT_EQ(header.version, "1.2.3");
    EXPECT_EQ(header.dev, "Alder");
    EXPECT_EQ(header.phoneTypes, "T20/T22/T40");
    EXPECT_EQ(header.series[0].name, "S1");
    EXPECT_EQ(header.series[0].members, "T20,T22");
    EXPECT_TRUE(header.series[1].name.empty());
    EXPECT_EQ(header.series[2].name, "S3");
    EXPECT_EQ(header.series[2].members, "T40");

    // Loading a missing file leaves the header with empty fields rather than keeping the values
    // loaded before.
    generator.LoadGeneratorHeader(folder / "missing.cfg");
    EXPECT_TRUE(generator.header().version.empty());
    EXPECT_TRUE(generator.header().phoneTypes.empty());
    EXPECT_TRUE(generator.header().series[0].name.empty());
}

}    // namespace
}    // namespace ordalis
