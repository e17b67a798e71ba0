#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/batch/csvtext.h"

namespace ordalis {

// Reads a comma-separated text file record by record, without holding the
// file in memory.
//
// - A UTF-8 byte-order mark at the start is skipped.
// - The encoding is decided for the whole file before the first record: UTF-8
//   when every byte of the file is valid UTF-8, GB18030 otherwise (the form a
//   spreadsheet program saves in a Chinese locale). Records come out in UTF-8.
// - Lines end with LF or CR LF. Quoted fields may span lines (CsvRecordSplitter);
//   a quote left open at the end of the file makes its lines plain records
//   split at every comma, as if the quote were an ordinary character.
// - A record longer than kMaxRecordBytes or with more than kMaxFields fields
//   stops the reading with an error: such a file is no table of devices.
class CsvReader final {
public:
    static constexpr std::size_t kMaxRecordBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMaxFields = 16384;

    // Opens the file and decides its encoding. False when it cannot be read
    // (error() tells why).
    bool open(const std::filesystem::path& path);

    // The next record's fields. False at the end of the file or on a failure.
    bool next(std::vector<std::string>& fields);

    // Back to the first record.
    bool rewind();

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    TextEncoding encoding() const { return encoding_; }
    // Whether field i of the last record was written in double quotes.
    bool wasQuoted(std::size_t i) const { return !plainRecord_ && splitter_.wasQuoted(i); }

private:
    bool fill();
    bool readLine(std::string& line);
    bool detectEncoding();
    void resetState();

    std::ifstream in_;
    std::vector<char> buffer_;
    std::size_t bufferPos_ = 0;
    std::size_t bufferEnd_ = 0;
    bool atStart_ = true;
    bool atEnd_ = false;
    TextEncoding encoding_ = TextEncoding::Utf8;
    Gb18030Decoder decoder_;
    CsvRecordSplitter splitter_;
    std::string raw_;
    std::string decoded_;
    std::vector<std::string> pendingLines_;    // lines of a record that spans lines
    std::size_t pendingBytes_ = 0;
    std::vector<std::string> plainLines_;    // lines to replay the plain way
    std::size_t plainPos_ = 0;
    bool plainRecord_ = false;
    std::string error_;
};

}    // namespace ordalis
