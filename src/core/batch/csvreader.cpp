/*
 * Streams a CSV file through a 64 KiB buffer. open first scans the whole file once to choose UTF-8
 * or GB18030, then rewinds. next pulls lines through readLine, which refills the buffer with fill,
 * decodes them when needed and feeds them to the splitter. It keeps the lines of a record that
 * spans lines, so they can be replayed as plain comma-split records if the quote never closes.
 * error_ holds the failure; once set, next returns false until rewind or open clears it.
 */
#include "core/batch/csvreader.h"

#include <cstring>
#include <system_error>

namespace ordalis {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

}    // namespace

bool CsvReader::open(const std::filesystem::path& path) {
    // Closing and resetting first lets one reader be reopened on another file without carrying
    // over buffered bytes, pending lines or an old error.
    in_.close();
    error_.clear();
    resetState();
    std::error_code ec;
    // A directory or missing path fails here; passing the error_code keeps is_regular_file from
    // throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error_ = "The file cannot be opened.";
        return false;
    }
    in_.open(path, std::ios::binary);
    if (!in_) {
        error_ = "The file cannot be opened.";
        return false;
    }
    buffer_.resize(kChunk);
    // detectEncoding reads ahead through the file, so rewind must seek back before any record is
    // read.
    return detectEncoding() && rewind();
}

void CsvReader::resetState() {
    bufferPos_ = bufferEnd_ = 0;
    atStart_ = true;
    atEnd_ = false;
    splitter_.reset();
    pendingLines_.clear();
    pendingBytes_ = 0;
    plainLines_.clear();
    plainPos_ = 0;
    plainRecord_ = false;
}

bool CsvReader::detectEncoding() {
    // One pass over the whole file: a single invalid sequence anywhere means
    // the file was not saved as UTF-8, so every line is read as GB18030.
    Utf8Validator validator;
    bool first = true;
    // The loop stops at the first invalid sequence, so a non-UTF-8 file is often not read to its
    // end. The BOM is stripped only from the first chunk.
    while (in_ && validator.valid()) {
        in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        std::string_view chunk(buffer_.data(), static_cast<std::size_t>(in_.gcount()));
        if (first && chunk.substr(0, kUtf8Bom.size()) == kUtf8Bom) chunk.remove_prefix(kUtf8Bom.size());
        first = false;
        validator.feed(chunk);
    }
    // A short read at the end sets only eofbit and failbit, so only a real read error stops the
    // open.
    if (in_.bad()) {
        error_ = "The file cannot be read.";
        return false;
    }
    encoding_ = validator.finish() ? TextEncoding::Utf8 : TextEncoding::Gb18030;
    return true;
}

bool CsvReader::rewind() {
    if (!in_.is_open()) return false;
    // Resetting also drops a splitter left inside a quote and any plain lines still waiting to be
    // replayed.
    resetState();
    error_.clear();
    // The eof and fail bits left by the scan would make seekg fail, so they are cleared first.
    in_.clear();
    in_.seekg(0);
    if (!in_) {
        error_ = "The file cannot be read.";
        return false;
    }
    return true;
}

bool CsvReader::fill() {
    if (atEnd_) return false;
    in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    bufferPos_ = 0;
    bufferEnd_ = static_cast<std::size_t>(in_.gcount());
    if (in_.bad()) {
        error_ = "The file cannot be read.";
        bufferEnd_ = 0;
    }
    // A short read sets failbit, so atEnd_ marks this chunk as the last one; the next fill returns
    // false without reading.
    if (!in_) atEnd_ = true;
    if (atStart_) {
        atStart_ = false;
        // Only the first chunk of a pass is checked for the BOM. resetState sets atStart_ again,
        // so each rewind checks once more.
        if (std::string_view(buffer_.data(), bufferEnd_).substr(0, kUtf8Bom.size()) == kUtf8Bom) {
            bufferPos_ = kUtf8Bom.size();
        }
    }
    // A chunk that held only the BOM returns false, as at the end of the file.
    return bufferPos_ < bufferEnd_;
}

bool CsvReader::readLine(std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
        if (bufferPos_ == bufferEnd_ && !fill()) {
            if (failed()) return false;
            // A last line without LF still counts as a line. A file ending in LF gives no extra
            // empty line, because any stays false.
            if (any && !line.empty() && line.back() == '\r') line.pop_back();
            return any;
        }
        any = true;
        const char* start = buffer_.data() + bufferPos_;
        const std::size_t available = bufferEnd_ - bufferPos_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', available));
        const std::size_t take = newline ? static_cast<std::size_t>(newline - start) : available;
        // The limit covers the text gathered so far, so a line over 1 MiB fails even when it spans
        // several chunks.
        if (line.size() + take > kMaxRecordBytes) {
            error_ = "A line of the file is too long.";
            return false;
        }
        line.append(start, take);
        bufferPos_ += take;
        if (newline) {
            ++bufferPos_;
            // Only one CR before the LF is removed.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
    }
}

bool CsvReader::next(std::vector<std::string>& fields) {
    if (failed()) return false;
    for (;;) {
        // Replayed lines come first; they are split at every comma and flagged plainRecord_, so
        // wasQuoted reports false for them.
        if (plainPos_ < plainLines_.size()) {
            splitAtCommas(plainLines_[plainPos_++], fields);
            plainRecord_ = true;
            return true;
        }
        plainRecord_ = false;
        if (!readLine(raw_)) {
            // At the end of the file with no open quote, the reading is simply over.
            if (failed() || !splitter_.insideQuotes()) return false;
            // A quote never closed: its record's lines become plain records.
            plainLines_ = std::move(pendingLines_);
            plainPos_ = 0;
            pendingLines_.clear();
            pendingBytes_ = 0;
            splitter_.reset();
            continue;
        }
        const std::string* text = &raw_;
        if (encoding_ == TextEncoding::Gb18030) {
            decoded_.clear();
            decoder_.decode(raw_, decoded_);
            text = &decoded_;
        }
        // continuing is taken before addLine changes the quote state. A record's first line is
        // stored only when it leaves a quote open; each later line is stored while the quote
        // lasts.
        const bool continuing = splitter_.insideQuotes();
        const bool complete = splitter_.addLine(*text, fields);
        if (!complete || continuing) {
            // The +1 counts the line break each stored line stood for, so the limit applies to the
            // record as it was in the file.
            pendingBytes_ += text->size() + 1;
            if (pendingBytes_ > kMaxRecordBytes) {
                error_ = "A line of the file is too long.";
                return false;
            }
            pendingLines_.push_back(*text);
        }
        if (complete) {
            pendingLines_.clear();
            pendingBytes_ = 0;
            // Too many fields is an error rather than a truncation.
            if (fields.size() > kMaxFields) {
                error_ = "A row of the file has too many columns.";
                return false;
            }
            return true;
        }
    }
}

}    // namespace ordalis
