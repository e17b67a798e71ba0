#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "core/batch/csvtable.h"
#include "core/document/devicefileoutput.h"
#include "core/document/macfile.h"

namespace ordalis {

class ConfigDocument;
class CsvColumnConfig;

// The Generate run of the CSV table, one implementation for the CSV page and
// `ordalis-cli csv-generate`, so both write the same files and tell the same
// story: rows go in one at a time, each row with a MAC becomes (or adds its
// lines to) <MAC>.cfg in the folder, and every row that got no file is kept
// in the summary with its reason.

// Why a row got no file.
enum class CsvRowProblem {
    NoMac,                 // the MAC cell is empty while other cells hold values
    NotAMac,               // the MAC cell is not 12 characters 0-9, a-f, A-F
    NoAccount,             // the account cell is empty
    InvalidAccount,        // the account cell is not a number from 1 to the model's account count
    ExistingUnreadable,    // <MAC>.cfg exists and cannot be read; it is left as it was
    NothingToWrite,        // neither the row nor the file nor the document gives a line
    WriteFailed,           // <MAC>.cfg could not be written; an existing one is as it was
};

struct CsvRowFailure {
    std::size_t row = 0;    // the row's number as its source shows it (grid row, record of the file)
    std::string mac;        // the MAC cell as given
    CsvRowProblem problem = CsvRowProblem::NoMac;
    std::string account;     // the account cell, for the account problems
    int accountLimit = 0;    // the model's number of accounts, for the account problems
};

struct CsvGenerationSummary {
    std::size_t written = 0;                // rows whose lines were written (rows of one MAC share a file)
    std::size_t failed = 0;                 // rows with a MAC that got no file
    std::size_t skipped = 0;                // rows left out for their MAC cell (empty or not a MAC)
    std::vector<CsvRowFailure> failures;    // every failed and skipped row, in the order given
};

class CsvTableGeneration final {
public:
    // `titles` are the model's columns for `phoneType`, the table's columns
    // after the MAC; `accountCount` the device's number of accounts. The
    // document must not change while the run lasts.
    CsvTableGeneration(ConfigDocument& document, const CsvColumnConfig& columns, std::string phoneType,
                       int accountCount, const std::vector<std::string>& titles, std::filesystem::path folder);

    // One row: the MAC, then one value per title (missing values are empty).
    // A row whose cells are all blank holds nothing and is passed over.
    // True when its file was written.
    bool addRow(std::size_t row, const CsvRecord& record);

    // Where the files go: the disk (the default) or a dry run's plan; the
    // rows and the summary are the same either way.
    void setOutput(DeviceFileOutput output) { generator_.setOutput(output); }

    const CsvGenerationSummary& summary() const { return summary_; }
    // "Mac" and the titles; the index of the last one titled "account", or -1.
    const std::vector<std::string>& headers() const { return headers_; }
    int accountColumn() const { return accountColumn_; }

private:
    void fail(std::size_t row, const CsvRecord& record, CsvRowProblem problem);

    MacFileGenerator generator_;
    int accountCount_;
    std::filesystem::path folder_;
    std::vector<std::string> headers_;
    int accountColumn_ = -1;
    CsvGenerationSummary summary_;
};

// Whether a row has a MAC that Generate takes (the page's GatherRows rule).
bool hasGeneratorMac(const CsvRecord& record);

// One line for a row without a file, translated: "Row 4 (00aa00bbccde): ...".
std::string describeRowFailure(const CsvRowFailure& failure);

// The heading of the list of rows without a file: "2 of 40 rows got no file:".
std::string rowsWithoutFileHeading(const CsvGenerationSummary& summary);

// The run's result as the page shows it: "Save Success!" when a file was
// written, "Save failed!" otherwise (translated).
bool csvGenerationSucceeded(const CsvGenerationSummary& summary);
std::string csvGenerationMessage(const CsvGenerationSummary& summary);

}    // namespace ordalis
