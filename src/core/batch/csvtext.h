#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ordalis {

// Text helpers shared by every reader and writer of comma-separated files:
// UTF-8 checking, GB18030 decoding, splitting records into fields and joining
// fields into records with double quotes where a field needs them.

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The encoding a comma-separated file is read in; decided once per file.
enum class TextEncoding { Utf8, Gb18030 };

// Checks strict UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF) piece by piece, so a file can be checked chunk by chunk; a
// character cut at a chunk border continues in the next piece.
class Utf8Validator final {
public:
    void feed(std::string_view bytes);
    // True when every byte fed so far forms complete, valid UTF-8.
    bool finish() const { return valid_ && pending_ == 0; }
    bool valid() const { return valid_; }

private:
    int pending_ = 0;             // continuation bytes still expected
    unsigned char low_ = 0x80;    // allowed range of the next continuation byte
    unsigned char high_ = 0xBF;
    bool valid_ = true;
};

bool isValidUtf8(std::string_view bytes);

// Decodes GB18030 (a superset of GBK and code page 936) to UTF-8. A byte that
// starts no valid character becomes U+FFFD, so nothing passes as broken bytes.
class Gb18030Decoder final {
public:
    Gb18030Decoder();
    ~Gb18030Decoder();
    Gb18030Decoder(const Gb18030Decoder&) = delete;
    Gb18030Decoder& operator=(const Gb18030Decoder&) = delete;

    // Appends the UTF-8 form of `bytes` to `out`.
    void decode(std::string_view bytes, std::string& out);

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
};

std::string decodeGb18030(std::string_view bytes);

// Splits records into fields, one line at a time. A field whose first
// character other than spaces and tabs is a double quote is a quoted field:
// it runs to the closing quote, may hold commas and line breaks, and a doubled
// quote inside it stands for one quote. Blanks around a quoted field are
// dropped; anything else after the closing quote is kept as text. Every other
// field is taken exactly as it stands, quotes included, so a line without
// quoted fields splits at every comma.
class CsvRecordSplitter final {
public:
    // Adds one line (without its line end) to the record. Returns true when the
    // record is complete; false when a quoted field goes on in the next line
    // (the line break becomes "\n" in the field).
    bool addLine(std::string_view line, std::vector<std::string>& fields);

    // Forgets a record in progress.
    void reset();

    bool insideQuotes() const { return inQuotes_; }
    // Whether field i of the last complete record was quoted.
    bool wasQuoted(std::size_t i) const { return i < quoted_.size() && quoted_[i] != 0; }

private:
    std::string& field(std::vector<std::string>& fields);
    void finishField();

    std::size_t count_ = 0;      // fields begun in the current record
    bool inQuotes_ = false;      // inside an open quoted field
    bool afterQuote_ = false;    // after the closing quote of a field
    std::vector<unsigned char> quoted_;
};

// Splits one line at every comma, quotes and all (the plain form).
void splitAtCommas(std::string_view line, std::vector<std::string>& fields);

// Splits one record held in one text (quoted fields may hold line breaks); a
// record whose last quote is never closed is split the plain way.
std::vector<std::string> splitCsvRecord(std::string_view record);

// True when a field must be written in double quotes: it holds a comma, a
// double quote or a line break.
bool csvFieldNeedsQuotes(std::string_view field);

// Appends one field to `out`, in double quotes with inner quotes doubled when
// it needs them, as it stands otherwise.
void appendCsvField(std::string& out, std::string_view field);

// The fields joined by commas, each written by appendCsvField; no line end.
std::string joinCsvRecord(const std::vector<std::string>& fields);

// Removes spaces, tabs, carriage returns and line feeds at both ends.
std::string_view trimBlanks(std::string_view text);

}    // namespace ordalis
