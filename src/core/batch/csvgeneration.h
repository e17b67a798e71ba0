#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "core/batch/csvtable.h"
#include "core/batch/rowreport.h"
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

// Why a row got no file, and the row's entry in the report (rowreport.h).
using CsvRowProblem = RowProblem;
using CsvRowFailure = RowFailure;

struct CsvGenerationSummary {
    std::size_t written = 0;                    // rows whose lines were written (rows of one MAC share a file)
    std::size_t failed = 0;                     // rows with a MAC that got no file
    std::size_t skipped = 0;                    // rows left out for their MAC cell (empty or not a MAC)
    std::vector<CsvRowFailure> failures;        // every failed and skipped row, in the order given
    std::vector<std::string> unknownColumns;    // titles the CSV model does not know for the phone type
};

// The summary's rows and columns as a row report.
RowReport csvRowReport(const CsvGenerationSummary& summary);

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
    void setOutput(DeviceFileOutput output) {
        dryRun_ = output.dryRun();
        generator_.setOutput(output);
    }

    const CsvGenerationSummary& summary() const { return summary_; }
    // "Mac" and the titles; the index of the last one titled "account", or -1.
    const std::vector<std::string>& headers() const { return headers_; }
    int accountColumn() const { return accountColumn_; }

private:
    void fail(std::size_t row, const CsvRecord& record, CsvRowProblem problem);

    MacFileGenerator generator_;
    int accountCount_;
    std::filesystem::path folder_;
    bool dryRun_ = false;
    bool swept_ = false;    // stale working files in the folder removed before the first row
    std::vector<std::string> headers_;
    int accountColumn_ = -1;
    MacFileGenerator::Columns columns_;    // the header mapped once for the run
    CsvGenerationSummary summary_;
};

// Whether a row has a MAC that Generate takes (the page's GatherRows rule).
bool hasGeneratorMac(const CsvRecord& record);

// The heading of the list of rows without a file: "2 of 40 rows got no file:".
std::string rowsWithoutFileHeading(const CsvGenerationSummary& summary);

// The run's result as the page shows it: "Save Success!" when a file was
// written, "Save failed!" otherwise (translated).
bool csvGenerationSucceeded(const CsvGenerationSummary& summary);
std::string csvGenerationMessage(const CsvGenerationSummary& summary);

}    // namespace ordalis
