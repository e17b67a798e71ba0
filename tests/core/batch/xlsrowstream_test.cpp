/*
 * Tests XlsRowStreamReader on the framed stream the helper writes: a magic, a size frame giving
 * rows and columns, an optional number frame before a row, row frames, and an end or failure
 * frame. MemoryStream feeds it bytes from a string. streamOf builds well-formed streams with the
 * append helpers. The tests check round trips, number marks, failure texts and malformed input.
 */
#include "core/batch/xlsrowstream.h"

#include <gtest/gtest.h>

#include <string>

namespace ordalis {
namespace {

using Cells = std::vector<std::string>;

constexpr char kDamaged[] = "The file is not an Excel workbook, or it is damaged.";

// A reader over bytes in memory, handing them out a few at a time.
struct MemoryStream {
    // Members start in declared order, bytes_ and at_ before reader, and the lambda reads them
    // only once reader asks for bytes.
    explicit MemoryStream(std::string bytes, const SpreadsheetLimits& limits = {})
        : bytes_(std::move(bytes)),
          reader(
              [this](char* buffer, std::size_t size) {
                  // No call hands out more than 3 bytes, so frames and their length fields arrive
                  // split across reads; at the end the count is 0.
                  const std::size_t n = std::min({size, bytes_.size() - at_, std::size_t{3}});
                  bytes_.copy(buffer, n, at_);
                  at_ += n;
                  return static_cast<std::ptrdiff_t>(n);
              },
              limits) {}
    std::vector<Cells> readAll() {
        std::vector<Cells> rows;
        // next is called only after start succeeds; a failed start leaves no rows.
        if (!reader.start()) return rows;
        Cells cells;
        while (reader.next(cells)) rows.push_back(cells);
        return rows;
    }
    std::string bytes_;
    std::size_t at_ = 0;
    XlsRowStreamReader reader;
};

std::string streamOf(const std::vector<Cells>& rows, std::uint32_t columns) {
    // The magic comes first, then the size frame, the rows in order and the end frame.
    std::string out(kXlsStreamMagic);
    appendXlsSize(out, static_cast<std::uint32_t>(rows.size()), columns);
    for (const auto& row : rows) appendXlsRow(out, row);
    appendXlsEnd(out);
    return out;
}

TEST(XlsRowStream, RowsComeBackAsWritten) {
    // A NUL inside a cell and empty cells must survive. std::string("a\0b", 3) keeps the NUL that
    // a plain literal would stop at.
    const std::vector<Cells> rows = {{"MAC", "label"}, {"00aa00bbccdd", std::string("a\0b", 3)}, {"", ""}};
    MemoryStream stream(streamOf(rows, 2));
    EXPECT_EQ(stream.readAll(), rows);
    EXPECT_FALSE(stream.reader.failed());
    EXPECT_EQ(stream.reader.rows(), 3u);
    EXPECT_EQ(stream.reader.columns(), 2u);
}

TEST(XlsRowStream, NumberCellsAreMarkedForTheirRowOnly) {
    std::string bytes(kXlsStreamMagic);
    appendXlsSize(bytes, 3, 3);
    appendXlsNumbers(bytes, {});    // no frame for a row without numbers
    appendXlsRow(bytes, {"MAC", "account", "label"});
    // The marks for columns 0 and 1 apply to the next row only; the row after it has none.
    appendXlsNumbers(bytes, {0, 1});
    appendXlsRow(bytes, {"1565000001", "2", "Desk"});
    appendXlsRow(bytes, {"00aa00bbccdd", "3", "Hall"});
    appendXlsEnd(bytes);
    MemoryStream stream(bytes);
    ASSERT_TRUE(stream.reader.start());
    Cells cells;
    std::vector<std::vector<bool>> numbers;
    while (stream.reader.next(cells)) {
        // Column 3 is outside the three-column rows, so wasNumber(3) stays false.
        numbers.push_back({stream.reader.wasNumber(0), stream.reader.wasNumber(1), stream.reader.wasNumber(2),
                           stream.reader.wasNumber(3)});
    }
    EXPECT_FALSE(stream.reader.failed()) << stream.reader.error();
    EXPECT_EQ(numbers, (std::vector<std::vector<bool>>{
                           {false, false, false, false}, {true, true, false, false}, {false, false, false, false}}));
}

TEST(XlsRowStream, FailureFrameGivesItsText) {
    std::string bytes(kXlsStreamMagic);
    // A failure frame right after the magic ends the stream with no rows and gives the text for
    // its kind.
    appendXlsFailure(bytes, XlsFailure::Password);
    MemoryStream stream(bytes);
    EXPECT_TRUE(stream.readAll().empty());
    EXPECT_EQ(stream.reader.error(), "The workbook is protected by a password.");
}

TEST(XlsRowStream, EveryCutShortStreamIsDamaged) {
    const std::string whole = streamOf({{"MAC", "account"}, {"00aa00bbccdd", "1"}}, 2);
    // Every prefix, the empty one included, must end in the damaged message.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        MemoryStream stream(whole.substr(0, size));
        stream.readAll();
        EXPECT_EQ(stream.reader.error(), kDamaged) << size;
    }
}

TEST(XlsRowStream, MalformedStreamsAreDamaged) {
    using namespace std::string_literals;
    SpreadsheetLimits limits;
    // With rows capped at 10 bytes, wide holds 6 + 6 = 12 bytes of cell text in its one row.
    limits.maxRowBytes = 10;
    std::string wide(kXlsStreamMagic);
    appendXlsSize(wide, 1, 2);
    appendXlsRow(wide, {"123456", "789012"});
    appendXlsEnd(wide);
    struct Case {
        const char* name;
        std::string bytes;
        std::string error;
    };
    // Every case but the last must give the damaged message. A row that goes over the limit the
    // helper keeps counts as damage, while the helper's own refusal gives the row-limit text with
    // the reader's 10.
    const Case cases[] = {
        {"wrong magic", "OXR2"s + streamOf({{"a"}}, 1).substr(4), kDamaged},
        {"row of other width", streamOf({{"a", "b"}}, 1), kDamaged},
        {"more rows than said",
         "OXR1S\x08\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00R\x04\x00\x00\x00\x00\x00\x00\x00"
         "E\x00\x00\x00\x00"s,
         kDamaged},
        {"fewer rows than said",
         "OXR1S\x08\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00R\x00\x00\x00\x00"
         "E\x00\x00\x00\x00"s,
         kDamaged},
        {"cell longer than its row",
         "OXR1S\x08\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00R\x05\x00\x00\x00\xFF\xFF\x00\x00x"s, kDamaged},
        {"bytes after the end", streamOf({{"a"}}, 1) + "x", kDamaged},
        {"unknown frame", "OXR1S\x08\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00Q\x00\x00\x00\x00"s, kDamaged},
        {"unknown failure", "OXR1F\x01\x00\x00\x00\x63"s, kDamaged},
        {"number cell outside the row",
         "OXR1S\x08\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00N\x04\x00\x00\x00\x01\x00\x00\x00"
         "R\x04\x00\x00\x00\x00\x00\x00\x00E\x00\x00\x00\x00"s,
         kDamaged},
        {"number cells not rising",
         "OXR1S\x08\x00\x00\x00\x01\x00\x00\x00\x02\x00\x00\x00N\x08\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00"
         "R\x08\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00E\x00\x00\x00\x00"s,
         kDamaged},
        {"more number cells than columns",
         "OXR1S\x08\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00N\x08\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00"s,
         kDamaged},
        {"number frame of no whole index",
         "OXR1S\x08\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00N\x03\x00\x00\x00\x00\x00\x00"s, kDamaged},
        {"number frame without its row",
         "OXR1S\x08\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00N\x04\x00\x00\x00\x00\x00\x00\x00"
         "E\x00\x00\x00\x00"s,
         kDamaged},
        {"huge sheet", "OXR1S\x08\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00"s, kDamaged},
        {"four gigabyte row", "OXR1S\x08\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00R\xF0\xFF\xFF\xFF"s, kDamaged},
        {"row over the limit the helper keeps", wide, kDamaged},
        {"row refused by the helper",
         "OXR1S\x08\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00"
         "F\x01\x00\x00\x00\x07"s,
         "A row of the file holds more than 10 bytes of text."},
    };
    for (const auto& c : cases) {
        MemoryStream stream(c.bytes, limits);
        stream.readAll();
        EXPECT_EQ(stream.reader.error(), c.error) << c.name;
    }
}

}    // namespace
}    // namespace ordalis
