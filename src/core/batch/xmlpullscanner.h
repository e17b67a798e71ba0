#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ordalis {

// A small pull reader for the large parts of a workbook (the sheet, the
// shared texts), reading its input piece by piece so no part is held whole.
// It knows elements, attributes, character data with the five predefined
// entities and character references, CDATA, comments and processing
// instructions. A document type declaration is refused: workbook parts never
// carry one, and refusing it rules out entity expansion.
//
// Element and attribute names are given without their namespace prefix.
class XmlPullScanner final {
public:
    // Fills the buffer; returns the bytes read, 0 at the end, -1 on a failure.
    using Source = std::function<std::ptrdiff_t(char*, std::size_t)>;

    enum class Event { StartElement, EndElement, Text, End, Error };

    // maxTokenBytes bounds one tag and one run of character data.
    XmlPullScanner(Source source, std::size_t maxTokenBytes);

    Event next();

    // Of the last StartElement or EndElement.
    const std::string& name() const { return name_; }
    // An attribute of the last StartElement, entities decoded; empty when absent.
    std::string_view attribute(std::string_view localName) const;
    bool hasAttribute(std::string_view localName) const;
    // Character data of the last Text event (a run may arrive in several events).
    const std::string& text() const { return text_; }

    enum class Failure { None, Source, Malformed, TooLarge };
    Failure failure() const { return failure_; }

private:
    bool more();
    std::size_t find(std::string_view pattern, std::size_t from);
    Event fail(Failure failure);
    Event readText();
    Event readTag();
    bool parseStartTag(std::string_view tag);
    void compact();

    Source source_;
    std::size_t maxToken_;
    std::string buffer_;
    std::size_t pos_ = 0;
    bool sourceDone_ = false;
    bool pendingEnd_ = false;
    std::string name_;
    std::string text_;
    std::vector<std::pair<std::string, std::string>> attributes_;
    std::size_t attributeCount_ = 0;
    Failure failure_ = Failure::None;
};

// Decodes XML character data: &lt; &gt; &amp; &quot; &apos; and &#N; / &#xN;.
// Appends to `out`; false when an entity is malformed or unknown.
bool decodeXmlText(std::string_view raw, std::string& out);

// Decodes the _xHHHH_ escapes spreadsheet programs use in cell texts for
// characters XML cannot carry (_x000D_ for a carriage return).
void decodeSpreadsheetEscapes(std::string& text);

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t code);

}    // namespace ordalis
