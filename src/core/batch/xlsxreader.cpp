/*
 * Streams the first worksheet of an .xlsx package row by row. The constructor locates the parts,
 * loads the shared texts and opens the sheet part; an XmlPullScanner then reads that part only as
 * next() asks for rows. parseRow fills row_ with the next <row> and finishCell converts each cell
 * by its type. next() hands the rows out in order and makes empty rows for the row numbers the
 * sheet skips. An error in error_ stops further reads until rewind() restarts the scan at the
 * start of the sheet.
 */
#include "core/batch/xlsxreader.h"

#include <charconv>

#include "core/batch/spreadsheetnumber.h"
#include "core/batch/xlsxpackage.h"
#include "core/batch/xlsxsharedstrings.h"
#include "core/batch/xmlpullscanner.h"

namespace ordalis {

namespace {

const char* const kDamaged = "The file is not an Excel workbook, or it is damaged.";
const char* const kTooLarge = "The worksheet is too large.";
const char* const kCellTooLarge = "A cell of the worksheet is too large.";

// The 1-based column of a cell reference such as "AB12"; 0 when it has none.
std::size_t columnOf(std::string_view reference, std::size_t maxColumns) {
    // Letters are read in base 26 with A as 1: "AB12" gives 1*26+2 = 28, and lowercase letters
    // count the same. The first digit ends the scan.
    std::size_t column = 0;
    for (char c : reference) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') break;
        column = column * 26 + static_cast<std::size_t>(c - 'A' + 1);
        // Returning maxColumns + 1 as soon as the limit is passed keeps a long run of letters from
        // overflowing, and the caller still sees it as too large.
        if (column > maxColumns) return maxColumns + 1;
    }
    return column;
}

// Accepts only plain unsigned decimal text that parses whole: "12" passes; "", "+3" and "12a" do
// not.
bool parseNumber(std::string_view text, std::size_t& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}    // namespace

// A zip that will not open counts as damaged when the path is a regular file, and as unopenable
// otherwise. Any failure leaves opened_ false, so next() and rewind() then return false.
XlsxRows::XlsxRows(const std::filesystem::path& path, const SpreadsheetLimits& limits) : limits_(limits) {
    if (!zip_.open(path)) {
        std::error_code ec;
        error_ = std::filesystem::is_regular_file(path, ec) ? kDamaged : "The file cannot be opened.";
        return;
    }
    XlsxParts parts;
    if (!locateXlsxParts(zip_, limits_.maxPartBytes, parts, error_)) return;
    if (!parts.sharedStrings.empty() && !readXlsxSharedStrings(zip_, parts.sharedStrings, limits_, shared_, error_))
        return;
    sheetPart_ = parts.sheet;
    opened_ = startSheet();
}

XlsxRows::~XlsxRows() = default;

bool XlsxRows::startSheet() {
    // The scanner's reader holds a raw pointer to entry_, so the old scanner is destroyed before
    // entry_ is replaced.
    scanner_.reset();
    entry_ = std::make_unique<ZipArchive::Entry>(zip_, sheetPart_, limits_.maxSheetBytes);
    if (!entry_->isOpen()) {
        error_ = kDamaged;
        return false;
    }
    ZipArchive::Entry* entry = entry_.get();
    scanner_ = std::make_unique<XmlPullScanner>(
        [entry](char* buffer, std::size_t size) { return entry->read(buffer, size); }, limits_.maxCellBytes + 4096);
    // Resets the row bookkeeping, so a rewind starts again at row 1.
    rowNumber_ = emitted_ = width_ = 0;
    haveRow_ = sheetDone_ = false;
    return true;
}

bool XlsxRows::rewind() {
    if (!opened_) return false;
    error_.clear();
    return startSheet();
}

// A sheet part over its byte limit is told apart from the scanner's own size failure, which
// reports as a cell that is too large. Any other scanner error means damaged XML. Always returns
// false.
bool XlsxRows::scannerFailed() {
    if (entry_->tooLarge()) {
        error_ = kTooLarge;
    } else {
        error_ = scanner_->failure() == XmlPullScanner::Failure::TooLarge ? kCellTooLarge : kDamaged;
    }
    return false;
}

// Rows come out by their sheet numbers: with 2 rows handed out and the next parsed row numbered 5,
// two calls give empty rows 3 and 4, and the third gives row 5. The parsed row waits in row_ until
// its turn.
bool XlsxRows::next(std::vector<std::string>& cells) {
    if (!opened_ || failed()) return false;
    if (!haveRow_) {
        if (sheetDone_ || !parseRow()) return false;
        haveRow_ = true;
    }
    if (emitted_ + 1 < rowNumber_) {
        // A row the sheet leaves out: empty, in its place.
        cells.assign(width_, std::string());
        numbers_.clear();
    } else {
        // Swapping hands the row over without copying. The caller's previous vector becomes row_,
        // which parseRow clears.
        cells.swap(row_);
        numbers_.swap(rowNumbers_);
        haveRow_ = false;
        // Short rows are padded to the width of the first row handed out; wider rows keep all
        // their cells.
        if (cells.size() < width_) cells.resize(width_);
    }
    // The width is taken from whichever row is handed out first.
    if (++emitted_ == 1) width_ = cells.size();
    return true;
}

// Returns true with row_ filled. Returns false at the end of sheetData (with no error) or on a
// failure.
bool XlsxRows::parseRow() {
    using Event = XmlPullScanner::Event;
    XmlPullScanner& scanner = *scanner_;
    // Up to the next <row>.
    for (;;) {
        const Event event = scanner.next();
        if (event == Event::Error) return scannerFailed();
        if (event == Event::End) {
            // The sheet ended without closing its data: cut short.
            error_ = kDamaged;
            return false;
        }
        if (event == Event::EndElement && scanner.name() == "sheetData") {
            sheetDone_ = true;
            return false;
        }
        if (event == Event::StartElement && scanner.name() == "row") break;
    }
    std::size_t number = 0;
    // A missing, unparsable or backward row number means the next row in sequence: with 4 rows
    // handed out, r="3" is read as row 5.
    if (!parseNumber(scanner.attribute("r"), number) || number <= emitted_) number = emitted_ + 1;
    if (number > limits_.maxRows) {
        error_ = kTooLarge;
        return false;
    }
    rowNumber_ = number;
    row_.clear();
    rowNumbers_.clear();
    rowBytes_ = 0;

    std::size_t column = 0;    // 1-based column of the open cell
    std::size_t lastColumn = 0;
    std::string type;
    bool inCell = false, inValue = false, inInline = false, inText = false, sawInline = false;
    // Depth of phonetic runs; text inside them is not part of the cell's value.
    int phonetic = 0;
    for (;;) {
        const Event event = scanner.next();
        if (event == Event::Error) return scannerFailed();
        if (event == Event::End) {
            error_ = kDamaged;
            return false;
        }
        const std::string& name = scanner.name();
        if (event == Event::StartElement) {
            if (name == "c") {
                const std::string_view reference = scanner.attribute("r");
                // A cell without a usable reference goes right after the previous cell of the row,
                // or in column 1 when it is the first cell.
                column = reference.empty() ? lastColumn + 1 : columnOf(reference, limits_.maxColumns);
                if (column == 0) column = lastColumn + 1;
                if (column > limits_.maxColumns) {
                    error_ = kTooLarge;
                    return false;
                }
                type.assign(scanner.attribute("t"));
                value_.clear();
                inCell = true;
                sawInline = false;
            } else if (inCell && name == "v") {
                inValue = true;
            } else if (inCell && name == "is") {
                inInline = sawInline = true;
            } else if (inInline && name == "rPh") {
                ++phonetic;
            } else if (inInline && name == "t") {
                inText = phonetic == 0;
            }
        } else if (event == Event::EndElement) {
            if (name == "row") return true;
            if (name == "c" && inCell) {
                inCell = inValue = inInline = inText = false;
                phonetic = 0;
                // lastColumn moves to this cell only after the cell is stored, so the next
                // unreferenced cell lands right after it.
                if (!finishCell(column, type, sawInline)) return false;
                lastColumn = column;
            } else if (name == "v") {
                inValue = false;
            } else if (name == "is") {
                inInline = false;
            } else if (name == "rPh") {
                if (phonetic > 0) --phonetic;
            } else if (name == "t") {
                inText = false;
            }
        } else if (event == Event::Text && (inValue || inText)) {
            value_ += scanner.text();
            // Checked as the text accumulates, so an overlong cell stops before its whole text is
            // held.
            if (value_.size() > limits_.maxCellBytes) {
                error_ = kCellTooLarge;
                return false;
            }
        }
    }
}

// Stores value_ at the 1-based column, widening row_ with empty cells for any gap. Inline and
// formula strings are unescaped and kept; "s" looks up the shared text by index; booleans become
// TRUE/FALSE; errors and dates stay as written; anything else is a number, normalised and marked
// in rowNumbers_.
bool XlsxRows::finishCell(std::size_t column, std::string_view type, bool inlineText) {
    if (row_.size() < column) row_.resize(column);
    std::string& cell = row_[column - 1];
    if (inlineText || type == "inlineStr" || type == "str") {
        decodeSpreadsheetEscapes(value_);
        cell = value_;
    } else if (type == "s") {
        std::size_t index = 0;
        // An empty shared-string reference gives an empty cell. An index that does not parse, or
        // is out of range, fails as damaged.
        if (value_.empty()) {
            cell.clear();
        } else if (!parseNumber(value_, index) || index >= shared_.size()) {
            error_ = kDamaged;
            return false;
        } else {
            cell.assign(shared_[index]);
        }
    } else if (type == "b") {
        cell = value_ == "1" ? "TRUE" : value_ == "0" ? "FALSE" : value_;
    } else if (type == "e" || type == "d") {
        cell = value_;
    } else {
        cell = normaliseSpreadsheetNumber(value_);
        // An empty value is not marked, so wasNumber stays false for that cell.
        if (!value_.empty()) {
            if (rowNumbers_.size() < column) rowNumbers_.resize(column);
            rowNumbers_[column - 1] = 1;
        }
    }
    // Shared texts are copied into every cell that refers to them: a row stops
    // before its copies outgrow the row limit.
    rowBytes_ += cell.size();
    if (rowBytes_ > limits_.maxRowBytes) {
        error_ = rowTooLargeText(limits_);
        // Releases the oversized row at once.
        row_.clear();
        row_.shrink_to_fit();
        return false;
    }
    return true;
}

}    // namespace ordalis
