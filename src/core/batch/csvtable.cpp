/*
 * Reads and writes the CSV table file. gatherRows builds the records to save from the page's grid,
 * and writeCsvTable joins them with CR LF and writes them atomically. CsvTableReader wraps
 * CsvReader: it checks the header with acceptCsvHeader, then pads or cuts each row to the header's
 * width. readCsvTable loads a whole file through that reader and discards the partial table if
 * reading fails midway.
 */
#include "core/batch/csvtable.h"

#include <algorithm>
#include <cctype>

#include "core/base/atomicfile.h"
#include "core/batch/macaddress.h"

namespace ordalis {

namespace {

std::size_t modelColumns(const std::vector<std::string>& titles) {
    // One field is the MAC, so at most 49 titles are used; with 60 titles only the first 49 are
    // gathered.
    return std::min(titles.size(), kCsvRecordFields - 1);
}

bool beginsWithMac(const std::string& field) {
    if (field.size() < 3) return false;
    for (std::size_t i = 0; i < 3; ++i) {
        // Each of the first three characters is upper-cased and compared with "MAC", so "mac",
        // "Mac address" and "MACs" all pass.
        if (std::toupper(static_cast<unsigned char>(field[i])) != "MAC"[i]) return false;
    }
    return true;
}

}    // namespace

std::vector<CsvRecord> gatherRows(const CsvGridView& grid, const std::vector<std::string>& titles) {
    const std::size_t m = modelColumns(titles);
    std::vector<CsvRecord> records;
    CsvRecord header{"Mac"};
    header.insert(header.end(), titles.begin(), titles.begin() + static_cast<std::ptrdiff_t>(m));
    records.push_back(std::move(header));
    // Row 0 is the grid's header row and is skipped; the header record is built from the titles
    // instead.
    for (std::size_t row = 1; row < grid.rowCount(); ++row) {
        std::string mac = grid.cellText(row, kCsvMacColumn);
        if (!isMac(mac)) continue;
        CsvRecord record;
        record.reserve(m + 1);
        record.push_back(std::move(mac));
        for (std::size_t i = 1; i <= m; ++i) record.push_back(grid.cellText(row, kCsvMacColumn + i));
        records.push_back(std::move(record));
    }
    return records;
}

bool acceptCsvHeader(const CsvRecord& header, const std::vector<std::string>& titles) {
    // More than 49 titles can never be accepted, since the header would exceed kCsvRecordFields.
    if (header.size() != titles.size() + 1 || header.size() > kCsvRecordFields) return false;
    if (!beginsWithMac(header[0])) return false;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (header[i + 1] != titles[i]) return false;
    }
    return true;
}

std::string formatCsvTableLine(const CsvRecord& record) {
    std::string line = joinCsvRecord(record);
    line += "\r\n";
    return line;
}

bool writeCsvTable(const std::filesystem::path& path, const std::vector<CsvRecord>& records) {
    std::string bytes;
    for (const auto& record : records) bytes += formatCsvTableLine(record);
    return writeFileAtomically(path, bytes);
}

bool CsvTableReader::readRecord(CsvRecord& record) {
    if (!reader_.next(record)) return false;
    // A trailing comma adds no field; then at most 50 fields count.
    if (record.size() > 1 && record.back().empty() && !reader_.wasQuoted(record.size() - 1)) record.pop_back();
    // Fields past 50 are dropped before trimming.
    if (record.size() > kCsvRecordFields) record.resize(kCsvRecordFields);
    for (std::size_t i = 0; i < record.size(); ++i) {
        // Quoted fields keep their blanks. Unquoted ones lose spaces, tabs, CR and LF at both
        // ends, and are copied only when something was removed.
        if (reader_.wasQuoted(i)) continue;
        const std::string_view trimmed = trimBlanks(record[i]);
        if (trimmed.size() != record[i].size()) record[i] = std::string(trimmed);
    }
    return true;
}

CsvTableStatus CsvTableReader::open(const std::filesystem::path& path, const std::vector<std::string>& titles) {
    header_.clear();
    width_ = 0;
    if (!reader_.open(path)) return CsvTableStatus::CannotOpen;
    // No first record means an empty file, unless the reader recorded an error.
    if (!readRecord(header_)) return reader_.failed() ? CsvTableStatus::Unreadable : CsvTableStatus::Empty;
    if (!acceptCsvHeader(header_, titles)) return CsvTableStatus::WrongHeader;
    // width_ stays 0 on any failure, which makes next return false.
    width_ = header_.size();
    return CsvTableStatus::Loaded;
}

bool CsvTableReader::next(CsvRecord& record) {
    if (width_ == 0 || !readRecord(record)) return false;
    // Pads missing fields with empty strings or drops extra ones, so every row has the header's
    // width.
    record.resize(width_);
    return true;
}

std::optional<CsvTable> readCsvTable(const std::filesystem::path& path, const std::vector<std::string>& titles,
                                     CsvTableStatus* status) {
    CsvTableReader reader;
    CsvTableStatus result = reader.open(path, titles);
    std::optional<CsvTable> table;
    if (result == CsvTableStatus::Loaded) {
        table.emplace();
        table->header = reader.header();
        CsvRecord record;
        while (reader.next(record)) table->rows.push_back(record);
        // next returns false both at the end and on an error; failed tells the two apart.
        if (reader.failed()) {
            table.reset();
            result = CsvTableStatus::Unreadable;
        }
    }
    // status is optional; with a null pointer, only the returned optional tells the outcome.
    if (status) *status = result;
    return table;
}

}    // namespace ordalis
