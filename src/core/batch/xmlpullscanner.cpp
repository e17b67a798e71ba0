/*
 * Pulls XML events from a byte source read in 64 KiB chunks into one growing buffer, with pos_
 * marking the first unread byte. next() hands character data to readText and markup to readTag.
 * Both call more() or find() to pull further chunks until a whole token is buffered, and both
 * bound the bytes held past pos_ by maxToken_. name_, text_ and the reused attributes_ slots hold
 * only the latest event's data, and compact() drops consumed bytes only at the start of next().
 * The first failure sticks: once failure_ is set, every later next() returns Error.
 */
#include "core/batch/xmlpullscanner.h"

#include <algorithm>

namespace ordalis {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Drops any namespace prefix up to the last colon: "x:row" gives "row", and "row" stays as it is.
std::string_view localPart(std::string_view name) {
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void appendLiteral(std::string& out, std::string_view raw) {
    // XML line ends: CR LF and a lone CR both read as LF.
    if (raw.find('\r') == std::string_view::npos) {
        out.append(raw);
        return;
    }
    // Reached only when a CR is present; "a\r\nb" and "a\rb" both come out as "a\nb".
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r') {
            out += '\n';
            if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
        } else {
            out += raw[i];
        }
    }
}

}    // namespace

// Code points below 0x80 take one byte, below 0x800 two, below 0x10000 three, others four; 0xE9
// gives 0xC3 0xA9. Callers keep the value in range, as decodeXmlText does by refusing anything
// above 0x10FFFF.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Copies the text between references through appendLiteral and replaces each reference in place;
// `out` is appended to, not cleared, and keeps whatever was written before a failure.
bool decodeXmlText(std::string_view raw, std::string& out) {
    std::size_t pos = 0;
    for (;;) {
        const std::size_t amp = raw.find('&', pos);
        appendLiteral(out, raw.substr(pos, amp == std::string_view::npos ? std::string_view::npos : amp - pos));
        if (amp == std::string_view::npos) return true;
        const std::size_t semi = raw.find(';', amp);
        // A reference must close within 12 bytes of its '&', which leaves room for the longest
        // accepted form "&#x10FFFF;"; a lone or unclosed '&' fails.
        if (semi == std::string_view::npos || semi - amp > 12) return false;
        const std::string_view entity = raw.substr(amp + 1, semi - amp - 1);
        if (entity == "lt") {
            out += '<';
        } else if (entity == "gt") {
            out += '>';
        } else if (entity == "amp") {
            out += '&';
        } else if (entity == "quot") {
            out += '"';
        } else if (entity == "apos") {
            out += '\'';
        } else if (entity.size() >= 2 && entity[0] == '#') {
            const bool hex = entity[1] == 'x';
            const std::string_view digits = entity.substr(hex ? 2 : 1);
            if (digits.empty()) return false;
            char32_t code = 0;
            for (char c : digits) {
                const int digit = hex ? hexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
                if (digit < 0) return false;
                code = code * (hex ? 16 : 10) + static_cast<char32_t>(digit);
                // Checked after each digit, so the running value stays small enough that the next
                // multiplication cannot overflow; "&#x110000;" fails on its last digit.
                if (code > 0x10FFFF) return false;
            }
            // NUL and UTF-16 surrogate halves are refused; "&#65;" and "&#x41;" both append 'A'.
            if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) return false;
            appendUtf8(out, code);
        } else {
            return false;
        }
        pos = semi + 1;
    }
}

void decodeSpreadsheetEscapes(std::string& text) {
    // A text with no "_x" is left untouched, with no copy built.
    if (text.find("_x") == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // An escape is exactly seven bytes: '_', lowercase 'x', four hex digits, '_'; i + 6 < size
        // keeps the closing underscore inside the text.
        if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_') {
            char32_t code = 0;
            bool ok = true;
            for (std::size_t k = 2; k < 6; ++k) {
                const int digit = hexDigit(text[i + k]);
                ok = ok && digit >= 0;
                code = code * 16 + static_cast<char32_t>(digit < 0 ? 0 : digit);
            }
            // A run with a non-hex digit, or one naming a surrogate half, is not an escape: its
            // '_' is copied and scanning resumes on the next byte, so "_xZZZZ_" is kept as
            // written.
            if (ok && !(code >= 0xD800 && code <= 0xDFFF)) {
                appendUtf8(out, code);
                i += 7;
                continue;
            }
        }
        out += text[i++];
    }
    text = std::move(out);
}

XmlPullScanner::XmlPullScanner(Source source, std::size_t maxTokenBytes)
    : source_(std::move(source)), maxToken_(maxTokenBytes) {}

// Searches only the first attributeCount_ slots, because later slots hold values from earlier
// tags. With a duplicated name the first wins. The view points into the scanner's own storage,
// which the next start tag overwrites.
std::string_view XmlPullScanner::attribute(std::string_view localName) const {
    for (std::size_t i = 0; i < attributeCount_; ++i) {
        if (attributes_[i].first == localName) return attributes_[i].second;
    }
    return {};
}

bool XmlPullScanner::hasAttribute(std::string_view localName) const {
    for (std::size_t i = 0; i < attributeCount_; ++i) {
        if (attributes_[i].first == localName) return true;
    }
    return false;
}

// Keeps only the first failure, so a later error does not hide the cause.
XmlPullScanner::Event XmlPullScanner::fail(Failure failure) {
    if (failure_ == Failure::None) failure_ = failure;
    return Event::Error;
}

// Erases consumed bytes only once they are at least half the buffer, so bytes are not shifted on
// every event; with 100 KB buffered and pos_ at 60 KB, the first 60 KB go.
void XmlPullScanner::compact() {
    if (pos_ > 0 && pos_ >= buffer_.size() / 2) {
        buffer_.erase(0, pos_);
        pos_ = 0;
    }
}

// Grows the buffer by a chunk, lets the source fill the tail, then trims to what arrived. Once the
// source has ended or failed, it is not called again and the call returns false.
bool XmlPullScanner::more() {
    if (sourceDone_ || failure_ != Failure::None) return false;
    const std::size_t old = buffer_.size();
    buffer_.resize(old + kChunk);
    const std::ptrdiff_t got = source_(buffer_.data() + old, kChunk);
    buffer_.resize(old + static_cast<std::size_t>(std::max<std::ptrdiff_t>(got, 0)));
    if (got < 0) {
        failure_ = Failure::Source;
        return false;
    }
    if (got == 0) {
        sourceDone_ = true;
        return false;
    }
    return true;
}

// Sets TooLarge once the bytes held past pos_ exceed the token bound, and Malformed when input
// ends first; returns npos in both cases, so callers just return Error.
std::size_t XmlPullScanner::find(std::string_view pattern, std::size_t from) {
    for (;;) {
        const std::size_t at = buffer_.find(pattern, from);
        if (at != std::string::npos) return at;
        if (buffer_.size() - pos_ > maxToken_) {
            failure_ = Failure::TooLarge;
            return std::string::npos;
        }
        // Restarts the search just early enough to catch a pattern split across chunks: for "-->"
        // in a 100-byte buffer, the next search starts at 98.
        if (buffer_.size() + 1 > pattern.size()) from = std::max(from, buffer_.size() + 1 - pattern.size());
        if (!more()) {
            if (failure_ == Failure::None) failure_ = Failure::Malformed;    // cut off inside a token
            return std::string::npos;
        }
    }
}

XmlPullScanner::Event XmlPullScanner::next() {
    if (failure_ != Failure::None) return Event::Error;
    // A self-closing tag was reported as StartElement; its EndElement follows here, with name_
    // still holding that tag's name.
    if (pendingEnd_) {
        pendingEnd_ = false;
        return Event::EndElement;
    }
    // Compacting here is possible because nothing from the previous event points into buffer_:
    // names, text and attribute values are copies.
    compact();
    for (;;) {
        if (pos_ >= buffer_.size() && !more()) return failure_ == Failure::None ? Event::End : Event::Error;
        if (buffer_[pos_] != '<') return readText();
        const std::size_t before = pos_;
        const Event event = readTag();
        if (event != Event::End) return event;
        // An End from readTag that consumed nothing becomes Error, so the loop cannot spin in
        // place.
        if (pos_ == before) return Event::Error;
        // A comment or processing instruction: nothing to report.
    }
}

XmlPullScanner::Event XmlPullScanner::readText() {
    std::size_t lt = buffer_.find('<', pos_);
    while (lt == std::string::npos) {
        if (buffer_.size() - pos_ > maxToken_) return fail(Failure::TooLarge);
        if (!more()) {
            if (failure_ != Failure::None) return Event::Error;
            lt = buffer_.size();    // text at the very end of the document
            break;
        }
        lt = buffer_.find('<', pos_);
    }
    // The last chunk read may carry the run past the bound after the loop check passed, so the
    // final length is checked once more.
    if (lt - pos_ > maxToken_) return fail(Failure::TooLarge);
    text_.clear();
    if (!decodeXmlText(std::string_view(buffer_).substr(pos_, lt - pos_), text_)) return fail(Failure::Malformed);
    pos_ = lt;
    return Event::Text;
}

XmlPullScanner::Event XmlPullScanner::readTag() {
    // Buffers up to nine bytes, the length of "<![CDATA[", so the kind of markup can be told
    // apart; at the end of input, head is simply shorter.
    while (buffer_.size() - pos_ < 9 && more()) {}
    if (failure_ != Failure::None) return Event::Error;
    const std::string_view head = std::string_view(buffer_).substr(pos_, 9);
    const char second = head.size() > 1 ? head[1] : '\0';
    if (second == '?') {
        const std::size_t end = find("?>", pos_ + 2);
        if (end == std::string::npos) return Event::Error;
        pos_ = end + 2;
        return Event::End;
    }
    if (second == '!') {
        if (head.substr(0, 4) == "<!--") {
            const std::size_t end = find("-->", pos_ + 4);
            if (end == std::string::npos) return Event::Error;
            pos_ = end + 3;
            return Event::End;
        }
        if (head == "<![CDATA[") {
            const std::size_t end = find("]]>", pos_ + 9);
            if (end == std::string::npos) return Event::Error;
            // CDATA content is taken raw: no references are decoded and line ends are not
            // normalised.
            text_.assign(buffer_, pos_ + 9, end - pos_ - 9);
            pos_ = end + 3;
            return Event::Text;
        }
        return fail(Failure::Malformed);    // document type declarations are refused
    }
    if (second == '/') {
        const std::size_t end = find(">", pos_ + 2);
        if (end == std::string::npos) return Event::Error;
        std::string_view name = std::string_view(buffer_).substr(pos_ + 2, end - pos_ - 2);
        while (!name.empty() && isSpace(name.back())) name.remove_suffix(1);
        name_.assign(localPart(name));
        pos_ = end + 1;
        return Event::EndElement;
    }
    // A start tag: its '>' is the first one outside an attribute value.
    std::size_t i = pos_ + 1;
    // Tracks the open quote so that a '>' inside a value, as in a="1>2", does not end the tag.
    char quote = 0;
    for (;;) {
        if (i >= buffer_.size()) {
            if (i - pos_ > maxToken_) return fail(Failure::TooLarge);
            if (!more()) return fail(Failure::Malformed);
            continue;
        }
        const char c = buffer_[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            break;
        }
        ++i;
    }
    std::string_view tag = std::string_view(buffer_).substr(pos_ + 1, i - pos_ - 1);
    // A trailing '/' marks an empty element: "<c r="A1"/>" reports StartElement now and EndElement
    // on the next call.
    const bool empty = !tag.empty() && tag.back() == '/';
    if (empty) tag.remove_suffix(1);
    if (!parseStartTag(tag)) return fail(Failure::Malformed);
    pos_ = i + 1;
    pendingEnd_ = empty;
    return Event::StartElement;
}

// Reads the element name up to the first blank, then name="value" pairs with blanks allowed around
// '='. A name without '=' or an unquoted value makes the tag malformed. Slots are reused across
// tags, and one is added only when a tag has more attributes than any before.
bool XmlPullScanner::parseStartTag(std::string_view tag) {
    std::size_t i = 0;
    while (i < tag.size() && !isSpace(tag[i])) ++i;
    if (i == 0) return false;
    name_.assign(localPart(tag.substr(0, i)));
    attributeCount_ = 0;
    for (;;) {
        while (i < tag.size() && isSpace(tag[i])) ++i;
        if (i >= tag.size()) return true;
        const std::size_t nameStart = i;
        while (i < tag.size() && tag[i] != '=' && !isSpace(tag[i])) ++i;
        const std::string_view name = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && isSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] != '=' || name.empty()) return false;
        ++i;
        while (i < tag.size() && isSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return false;
        // The value ends at the next matching quote, so the other quote character may appear
        // inside it.
        const std::size_t end = tag.find(tag[i], i + 1);
        if (end == std::string_view::npos) return false;
        if (attributeCount_ == attributes_.size()) attributes_.emplace_back();
        auto& attribute = attributes_[attributeCount_++];
        attribute.first.assign(localPart(name));
        attribute.second.clear();
        if (!decodeXmlText(tag.substr(i + 1, end - i - 1), attribute.second)) return false;
        i = end + 1;
    }
}

}    // namespace ordalis
