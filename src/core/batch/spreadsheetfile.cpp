/*
 * Reads a device list file row by row whatever its format, behind one SpreadsheetRows reader
 * chosen by extension: TextRows over CsvReader, or the .xls and .xlsx readers. The constructor
 * reads row 1 into header_ at once. readRow serves row 1 from that copy and later rows by
 * advancing with readNext, calling restart when an earlier row is asked for. Only readNext takes
 * rows from the reader, so it applies the byte limits and moves consumed_, passBytes_ and
 * reachedEnd_. Row and column counts come from the reader when it knows them, otherwise from one
 * extra pass in countRows.
 */
#include "core/batch/spreadsheetfile.h"

#include <algorithm>
#include <cctype>

#include "core/batch/csvreader.h"
#include "core/batch/xlsreader.h"
#include "core/batch/xlsxreader.h"

namespace ordalis {

namespace {

const char* const kOpenError = "Error in opening file\n";
const char* const kRowError = "Error reading row\n";
const char* const kPastEnd = "Desired row is greater than total number of rows in spreadsheet\n";

// A comma-separated text file as rows.
class TextRows final : public SpreadsheetRows {
public:
    explicit TextRows(const std::filesystem::path& path) { reader_.open(path); }
    bool next(std::vector<std::string>& cells) override { return reader_.next(cells); }
    bool rewind() override { return reader_.rewind(); }
    bool wasQuoted(std::size_t i) const override { return reader_.wasQuoted(i); }
    bool failed() const override { return reader_.failed(); }
    const std::string& error() const override { return reader_.error(); }
    TextEncoding encoding() const { return reader_.encoding(); }

private:
    CsvReader reader_;
};

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}    // namespace

SpreadsheetFile::Kind SpreadsheetFile::kindOf(const std::filesystem::path& path) {
    // Case is ignored, so ".XLS" gives Xls; any other extension, or none, is read as
    // comma-separated text.
    const std::string extension = lowered(path.extension().string());
    if (extension == ".xls") return Kind::Xls;
    if (extension == ".xlsx") return Kind::Xlsx;
    return Kind::Text;
}

SpreadsheetFile::SpreadsheetFile(const std::filesystem::path& path, const SpreadsheetLimits& limits)
    : path_(path), kind_(kindOf(path)), limits_(limits) {
    switch (kind_) {
    case Kind::Xls: rows_ = std::make_unique<XlsRows>(path, limits); break;
    case Kind::Xlsx: rows_ = std::make_unique<XlsxRows>(path, limits); break;
    case Kind::Text: {
        auto text = std::make_unique<TextRows>(path);
        // The encoding is recorded only for a text file that opened.
        if (!text->failed()) encoding_ = text->encoding();
        rows_ = std::move(text);
        break;
    }
    }
    if (rows_->failed()) {
        failed_ = true;
        lastError_ = kOpenError;
        detail_ = rows_->error();
        rowCount_ = columnCount_ = 0;
        return;
    }
    // A file without rows leaves an empty header. A failure while reading the header becomes the
    // opening error, and the detail that readNext set is kept.
    if (!readNext(header_)) {
        if (failed_) {
            lastError_ = kOpenError;
            rowCount_ = columnCount_ = 0;
        }
        header_.clear();
    }
    if (auto known = rows_->knownRowCount()) rowCount_ = *known;
    if (auto known = rows_->knownColumnCount()) columnCount_ = *known;
}

SpreadsheetFile::~SpreadsheetFile() = default;

bool SpreadsheetFile::readNext(std::vector<std::string>& cells) {
    if (failed_ || reachedEnd_) return false;
    if (rows_->next(cells)) {
        // Whatever the format, a row and a whole reading stay within their size.
        std::size_t bytes = 0;
        for (const auto& cell : cells) bytes += cell.size();
        passBytes_ += bytes;
        // passBytes_ counts only since the last restart, so each reading of the file gets the
        // whole import limit again. With the default 4 MB per row, a 5 MB row fails the file even
        // after earlier rows were handed out.
        if (bytes > limits_.maxRowBytes || passBytes_ > limits_.maxImportBytes) {
            failed_ = true;
            lastError_ = kRowError;
            detail_ = bytes > limits_.maxRowBytes ? rowTooLargeText(limits_) : importTooLargeText(limits_);
            cells.clear();
            return false;
        }
        ++consumed_;
        return true;
    }
    if (rows_->failed()) {
        failed_ = true;
        lastError_ = kRowError;
        detail_ = rows_->error();
        return false;
    }
    reachedEnd_ = true;
    // Reaching the end is where the row count is learnt when the reader gave none; consumed_
    // includes the header row.
    if (!rowCount_) rowCount_ = consumed_;
    return false;
}

bool SpreadsheetFile::restart() {
    if (!rows_->rewind()) {
        failed_ = true;
        lastError_ = kRowError;
        detail_ = rows_->error();
        return false;
    }
    consumed_ = 0;
    passBytes_ = 0;
    reachedEnd_ = false;
    return true;
}

bool SpreadsheetFile::readRow(std::size_t rowNumber, std::vector<std::string>& cells) {
    if (failed_) return false;
    // 0 stands for current_, so repeated nextRow calls walk through rows 1, 2, 3 and so on.
    if (rowNumber == 0) rowNumber = current_;
    const auto pastEnd = [&] {
        lastError_ = kPastEnd;
        detail_.clear();
        return false;
    };
    if (rowNumber == 1) {
        // consumed_ stays 0 only when the constructor found no row at all.
        if (consumed_ == 0) return pastEnd();    // an empty file
        cells = header_;
        current_ = 2;
        return true;
    }
    // The reader only moves forward. After row 5 (consumed_ 5), asking for row 3 rewinds, skips
    // rows 1 and 2 into scratch_, and reads row 3 from the file.
    if (rowNumber <= consumed_ && !restart()) return false;
    while (consumed_ + 1 < rowNumber) {
        // Running out early is not a failure: failed_ stays false and only lastError_ says the row
        // is past the end.
        if (!readNext(scratch_)) return failed_ ? false : pastEnd();
    }
    if (!readNext(cells)) return failed_ ? false : pastEnd();
    current_ = rowNumber + 1;
    return true;
}

void SpreadsheetFile::countRows() {
    // Both counts known means there is nothing to count; a failed file is not read again.
    if (failed_ || (rowCount_ && columnCount_)) return;
    // The caller's place is remembered, so the counting pass does not change which row readRow or
    // nextRow gives next.
    const std::size_t position = consumed_;
    if (!restart()) return;
    std::size_t widest = 0;
    while (readNext(scratch_)) widest = std::max(widest, scratch_.size());
    if (failed_) return;
    rowCount_ = consumed_;
    if (!columnCount_) columnCount_ = widest;
    // Back to where the caller was.
    if (!restart()) return;
    // Rows are read again up to the remembered place. A failure on the way leaves failed_ set
    // instead.
    while (consumed_ < position && readNext(scratch_)) {}
}

std::size_t SpreadsheetFile::rowCount() {
    if (!rowCount_) countRows();
    return rowCount_.value_or(0);
}

std::size_t SpreadsheetFile::columnCount() {
    if (!columnCount_) countRows();
    return columnCount_.value_or(0);
}

}    // namespace ordalis
