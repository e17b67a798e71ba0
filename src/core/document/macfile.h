#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/catalogue/csvcolumnconfig.h"
#include "core/document/configdocument.h"
#include "core/document/devicefileoutput.h"

namespace ordalis {

class CfgFileLayout;

// What became of one row's file.
enum class MacFileResult {
    Written,               // the file holds the row's lines
    NoFileName,            // the MAC is empty or cannot name a file in the folder
    InvalidAccount,        // the account value is not a number from 1 to the device's account count
    ExistingUnreadable,    // a file of that name exists and cannot be read; it is left as it was
    LinkOutsideFolder,     // the file is a link to a place outside the folder: neither read nor written
    NothingToWrite,        // the row, the file and the document give no line at all
    WriteFailed,           // the file could not be written; an existing one is as it was
};

// Writes one <MAC>.cfg per row of the CSV table: the row's values (keys from
// the CSV column model), over the lines already in an existing file of that
// name, over the configuration document.
//
// Keys are compared whole, as the document compares them: a row value
// replaces the file's lines with the same key (ignoring case), and a document
// line is added unless the file or the row already has a line with its key.
//
// A generator is made for one Generate run: it indexes the document once, so
// each row costs about the size of its own file, not the document's size
// squared. The document must not change while the generator is in use.
//
// The table's columns are mapped once per run (mapColumns): the header does
// not change, so each row only replays the mapping. Every row's file is
// formatted into one buffer the generator keeps, and a row asks the file
// system once whether its file exists (by opening it to read its lines).
class MacFileGenerator final {
public:
    // The columns of one table, mapped for the generator's phone type.
    struct Columns {
        std::vector<std::string> headers;    // the column titles, 0 the MAC column
        std::vector<ColumnPlan> plans;       // for each column after the MAC, up to the first unknown one
    };

    // `phoneType` is the current device; `accountCount` its number of accounts.
    MacFileGenerator(ConfigDocument& document, const CsvColumnConfig& columns, std::string phoneType, int accountCount);

    // Where the files go: the disk (the default), or a dry run's plan, which
    // then also serves as the files already made when a later row of the same
    // MAC reads its file back. A dry run leaves `saved` as it is.
    void setOutput(DeviceFileOutput output) { output_ = output; }

    // Maps the columns titled `headers` (0 the MAC column).
    Columns mapColumns(const std::vector<std::string>& headers) const;

    // Writes folder/<values[0]>.cfg for one row. `values` are the row's texts
    // (0 the MAC), `headers` the column titles in the same order, `count` the
    // number of columns, `accountColumn` the index of the "account" column or
    // -1. Missing values count as empty. False, and no file written, when the
    // row has no MAC that makes a plain file name, its account value is not a
    // number from 1 to the device's account count, an existing file cannot be
    // read or is a link leading out of the folder, or the file cannot be written. A written file sets `saved`.
    bool generate(const std::filesystem::path& folder, int accountColumn, const std::vector<std::string>& values,
                  const std::vector<std::string>& headers, std::size_t count) {
        return generateRow(folder, accountColumn, values, headers, count) == MacFileResult::Written;
    }
    // The same, saying why a row got no file.
    MacFileResult generateRow(const std::filesystem::path& folder, int accountColumn,
                              const std::vector<std::string>& values, const std::vector<std::string>& headers,
                              std::size_t count) {
        return generateRow(folder, accountColumn, values, mapColumns(headers), count);
    }
    // The same with the columns mapped beforehand.
    MacFileResult generateRow(const std::filesystem::path& folder, int accountColumn,
                              const std::vector<std::string>& values, const Columns& columns, std::size_t count);

    // The bytes generate() writes for a row, with `existing` as the lines of
    // the file already there; none when the row gives no file.
    std::optional<std::string> compose(int accountColumn, const std::vector<std::string>& values,
                                       const std::vector<std::string>& headers, std::size_t count,
                                       std::vector<std::string> existing) const;

private:
    // What one row's composition works with, kept from row to row so that a
    // run allocates nothing per row once the first rows are done.
    struct Scratch {
        struct RowLine {
            std::string text;
            std::size_t keyAt = 0;    // where its key (as lineKey gives it) lies in it
            std::size_t keySize = 0;
            std::string_view key() const { return std::string_view(text).substr(keyAt, keySize); }
        };
        std::vector<RowLine> rowLines;    // the row's lines; the first `rowLineCount` are in use
        std::size_t rowLineCount = 0;
        std::string prefix;
        std::string key;
        std::vector<std::string_view> fileLines;    // the file's lines and the row's, sorted
        std::vector<std::size_t> blocked;           // the document lines whose key the file or the row has
        std::string bytes;                          // the file
    };

    bool accountAccepted(int accountColumn, const std::vector<std::string>& values) const;
    // Formats the row's file into scratch.bytes; false when it gives no file.
    // Lays out the unblocked document lines from `from` to `to` (not included).
    void addDocumentLines(CfgFileLayout& layout, std::size_t from, std::size_t to) const;
    bool composeInto(int accountColumn, const std::vector<std::string>& values, const Columns& columns,
                     std::size_t count, std::vector<std::string>& existing, Scratch& scratch) const;

    ConfigDocument& document_;
    DeviceFileOutput output_;
    const CsvColumnConfig& columns_;
    std::string phoneType_;
    int accountCount_;
    // The document's lines, the first line of each key only, in byte order;
    // and for each key the position of that line in `ordered_`.
    std::vector<std::string_view> ordered_;
    std::unordered_map<std::string_view, std::size_t> positionOfKey_;
    // `ordered_` laid out once as a cfg file's lines (without the header):
    // where each line's bytes begin (one more for the end), and the layout's
    // section after each line. A row's file copies the runs of document
    // lines between its own lines from there.
    std::string laidOut_;
    std::vector<std::size_t> laidOutAt_;
    std::vector<std::string_view> sectionAfter_;
    std::vector<std::string> existing_;    // the lines of the row's existing file
    std::string read_;                     // the bytes of the row's existing file
    Scratch scratch_;
};

// One row, for callers that write a single file.
bool generateMacFile(ConfigDocument& document, const CsvColumnConfig& columns, std::string_view phoneType,
                     int accountCount, const std::filesystem::path& folder, int accountColumn,
                     const std::vector<std::string>& values, const std::vector<std::string>& headers,
                     std::size_t count);

// The first of the column titles `headers[first..]` (`first` being the first
// column after the MAC) that the CSV model does not know for the phone type:
// a row's values stop there, so neither it nor a later column is written.
std::optional<std::string> firstUnknownColumn(const CsvColumnConfig& columns, std::string_view phoneType,
                                              const std::vector<std::string>& headers, std::size_t first);

// The lines a per-MAC file keeps from an existing file of that name, into
// `lines`: trimmed, without empty, comment (';', '#') and version lines. One
// open answers whether it exists: Missing when nothing is there (or a link to
// nothing), Unreadable when something is there that cannot be read (a folder).
// `buffer` holds the file's bytes meanwhile (kept by a caller that reads many).
ExistingMacFile readExistingMacFileLines(const std::filesystem::path& path, std::vector<std::string>& lines,
                                         std::string& buffer);

// The same lines of a file's text held in memory (a file a dry run has planned).
std::vector<std::string> macFileLinesOf(std::string_view text);

}    // namespace ordalis
