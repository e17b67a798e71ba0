/*
 * Low-level CSV text handling: a streaming UTF-8 validator, a GB18030-to-UTF-8 decoder built on
 * iconv, a splitter that turns lines into fields (quoted fields may span lines), and the joining
 * and trimming helpers used when writing. The splitter keeps its quote state between addLine
 * calls. A caller therefore feeds one record's lines in order and reuses the same fields vector,
 * as CsvReader does. splitCsvRecord instead passes one whole text in a single call.
 */
#include "core/batch/csvtext.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <iconv.h>

namespace ordalis {

namespace {

// The UTF-8 bytes of the replacement character, appended for each byte that cannot be decoded.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";    // U+FFFD

bool isAscii(std::string_view bytes) {
    for (unsigned char c : bytes) {
        if (c >= 0x80) return false;
    }
    return true;
}

// Blank here means only space or tab, unlike trimBlanks, which also counts CR and LF.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

}    // namespace

// --- UTF-8 ------------------------------------------------------------------

void Utf8Validator::feed(std::string_view bytes) {
    // pending_, low_ and high_ survive between feed calls, so a sequence cut across two chunks is
    // checked as one.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (valid_ && p < end) {
        if (pending_ == 0) {
            // Skip plain ASCII eight bytes at a time.
            while (end - p >= 8) {
                std::uint64_t word;
                std::memcpy(&word, p, sizeof word);
                // Any byte with its high bit set stops the fast path; the byte-by-byte code below
                // then handles it.
                if (word & 0x8080808080808080ULL) break;
                p += 8;
            }
            if (p == end) break;
            const unsigned char c = *p++;
            if (c < 0x80) continue;
            // low_ and high_ bound the next continuation byte. Only the first continuation is
            // narrowed; each accepted byte resets the bounds to 0x80-0xBF.
            low_ = 0x80;
            high_ = 0xBF;
            // C0, C1 and F5-FF never start a sequence, and a stray continuation byte 80-BF falls
            // to the else as well.
            if (c >= 0xC2 && c <= 0xDF) {
                pending_ = 1;
            } else if (c >= 0xE0 && c <= 0xEF) {
                pending_ = 2;
                if (c == 0xE0) low_ = 0xA0;     // no overlong forms
                if (c == 0xED) high_ = 0x9F;    // no surrogates
            } else if (c >= 0xF0 && c <= 0xF4) {
                pending_ = 3;
                // F0 must be followed by 90-BF, so four-byte forms start at U+10000 with no
                // overlong encoding.
                if (c == 0xF0) low_ = 0x90;
                if (c == 0xF4) high_ = 0x8F;    // nothing above U+10FFFF
            } else {
                valid_ = false;
            }
        } else {
            const unsigned char c = *p++;
            if (c < low_ || c > high_) {
                valid_ = false;
            } else {
                --pending_;
                low_ = 0x80;
                high_ = 0xBF;
            }
        }
    }
}

bool isValidUtf8(std::string_view bytes) {
    Utf8Validator validator;
    validator.feed(bytes);
    return validator.finish();
}

// --- GB18030 ----------------------------------------------------------------

struct Gb18030Decoder::Handle {
    // A value of -1 cast to iconv_t is iconv_open's failure result, which the destructor and
    // decode test for.
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
};

// The converter is opened once per decoder and reused for every line.
Gb18030Decoder::Gb18030Decoder() : handle_(std::make_unique<Handle>()) { handle_->cd = iconv_open("UTF-8", "GB18030"); }

Gb18030Decoder::~Gb18030Decoder() {
    if (handle_->cd != reinterpret_cast<iconv_t>(-1)) iconv_close(handle_->cd);
}

void Gb18030Decoder::decode(std::string_view bytes, std::string& out) {
    // ASCII bytes mean the same in both encodings, so they are copied without calling iconv.
    if (isAscii(bytes)) {
        out.append(bytes);
        return;
    }
    iconv_t cd = handle_->cd;
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // No converter on this system: keep ASCII, mark everything else.
        for (char c : bytes) {
            if (static_cast<unsigned char>(c) < 0x80) {
                out += c;
            } else {
                out.append(kReplacement);
            }
        }
        return;
    }
    // The POSIX iconv signature takes a non-const char** for its input.
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        // A GB18030 character never takes more bytes in UTF-8 than twice its own.
        const std::size_t before = out.size();
        // If iconv still runs out of room, it returns E2BIG, and the loop grows out again from
        // where it stopped.
        out.resize(before + inLeft * 2 + 4);
        char* o = out.data() + before;
        std::size_t outLeft = out.size() - before;
        const std::size_t result = iconv(cd, &in, &inLeft, &o, &outLeft);
        // Shrinks out to the bytes iconv actually wrote.
        out.resize(out.size() - outLeft);
        // An invalid or incomplete sequence costs one input byte and one replacement mark.
        // Resetting the converter drops any partial state before decoding continues.
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // EILSEQ or a character cut short at the end: mark one byte, go on.
            out.append(kReplacement);
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    // The final reset leaves the converter clean for the next line.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
}

std::string decodeGb18030(std::string_view bytes) {
    Gb18030Decoder decoder;
    std::string out;
    decoder.decode(bytes, out);
    return out;
}

// --- Splitting --------------------------------------------------------------

std::string& CsvRecordSplitter::field(std::vector<std::string>& fields) {
    // Existing strings are overwritten and the vector grows only when needed; addLine trims it to
    // count_ at the end. quoted_ gains one flag per field.
    if (count_ == fields.size()) fields.emplace_back();
    std::string& f = fields[count_++];
    f.clear();
    quoted_.push_back(0);
    return f;
}

void CsvRecordSplitter::reset() {
    count_ = 0;
    inQuotes_ = false;
    afterQuote_ = false;
    quoted_.clear();
}

bool CsvRecordSplitter::addLine(std::string_view line, std::vector<std::string>& fields) {
    constexpr auto npos = std::string_view::npos;
    std::size_t pos = 0;
    // When a quoted field continues, the line break the reader removed is put back as a single LF.
    if (inQuotes_) {
        fields[count_ - 1] += '\n';
    } else {
        reset();
    }
    for (;;) {
        if (inQuotes_) {
            std::string& f = fields[count_ - 1];
            const std::size_t quote = line.find('"', pos);
            if (quote == npos) {
                f.append(line.substr(pos));
                return false;
            }
            f.append(line.substr(pos, quote - pos));
            // A doubled quote inside quotes is one literal quote: "a""b" gives a"b.
            if (quote + 1 < line.size() && line[quote + 1] == '"') {
                f += '"';
                pos = quote + 2;
            } else {
                inQuotes_ = false;
                afterQuote_ = true;
                pos = quote + 1;
            }
            continue;
        }
        // Text between a closing quote and the next comma is appended unless it is all blanks:
        // "\"ab\" x,y" gives "ab x" and "y".
        if (afterQuote_) {
            afterQuote_ = false;
            const std::size_t comma = line.find(',', pos);
            const std::string_view rest = line.substr(pos, comma == npos ? npos : comma - pos);
            bool blank = true;
            for (char c : rest) blank = blank && isBlank(c);
            if (!blank) fields[count_ - 1].append(rest);
            // A closing quote with no comma after it ends the record.
            if (comma == npos) break;
            pos = comma + 1;
        }
        std::string& f = field(fields);
        std::size_t start = pos;
        while (start < line.size() && isBlank(line[start])) ++start;
        // Blanks before an opening quote are allowed and not kept; the field's text starts after
        // the quote.
        if (start < line.size() && line[start] == '"') {
            quoted_.back() = 1;
            inQuotes_ = true;
            pos = start + 1;
            continue;
        }
        // Unquoted fields keep their blanks, because the text is taken from pos rather than start;
        // trimming is left to the caller.
        const std::size_t comma = line.find(',', pos);
        f.assign(line.substr(pos, comma == npos ? npos : comma - pos));
        if (comma == npos) break;
        pos = comma + 1;
    }
    // A line ending in a comma produces a final empty field: "a," gives "a" and "".
    fields.resize(count_);
    return true;
}

void splitAtCommas(std::string_view line, std::vector<std::string>& fields) {
    std::size_t count = 0;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t comma = line.find(',', pos);
        if (count == fields.size()) fields.emplace_back();
        fields[count++].assign(
            line.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos));
        if (comma == std::string_view::npos) break;
        pos = comma + 1;
    }
    fields.resize(count);
}

std::vector<std::string> splitCsvRecord(std::string_view record) {
    // The whole record is one piece: line breaks outside quotes stay text.
    std::vector<std::string> fields;
    CsvRecordSplitter splitter;
    // Because the text goes in as a single line, a quote open at its end means the record is
    // incomplete.
    if (!splitter.addLine(record, fields)) {
        // An unclosed quote: read the record the plain way.
        splitAtCommas(record, fields);
    }
    return fields;
}

// --- Joining ----------------------------------------------------------------

bool csvFieldNeedsQuotes(std::string_view field) { return field.find_first_of(",\"\r\n") != std::string_view::npos; }

void appendCsvField(std::string& out, std::string_view field) {
    // A field holding a comma, quote, CR or LF is quoted with inner quotes doubled: a"b becomes
    // "a""b".
    if (!csvFieldNeedsQuotes(field)) {
        out.append(field);
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::string joinCsvRecord(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        appendCsvField(out, fields[i]);
    }
    return out;
}

std::string_view trimBlanks(std::string_view text) {
    // Trims space, tab, CR and LF, a wider set than isBlank uses.
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

}    // namespace ordalis
