/*
 * Converts text between CP936 and UTF-8 with iconv. convertCodePage opens one Converter for the
 * direction asked and runs it once. The Converter owns the iconv handle, feeds it the whole input
 * through a 4 KB buffer, turns each failing character into "?" and resets the conversion state
 * before going on. When the input is used up, it flushes any closing shift sequence.
 */
#include "core/document/codepage.h"

#include <iconv.h>

#include <cerrno>

namespace ordalis {
namespace {

class Converter final {
public:
    Converter(const char* to, const char* from, bool fromUtf8) : handle_(iconv_open(to, from)), fromUtf8_(fromUtf8) {}
    ~Converter() {
        if (valid()) iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open reports failure as (iconv_t)-1, so a handle with that value is never used or
    // closed.
    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    std::string convert(std::string_view text) {
        std::string out;
        // Output is reserved at half again the input plus 4, since a character can grow when it
        // changes encoding.
        out.reserve(text.size() * 3 / 2 + 4);
        char buffer[4096];
        char* in = const_cast<char*>(text.data());    // iconv's prototype is not const-correct
        std::size_t inLeft = text.size();
        while (inLeft > 0) {
            char* next = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(handle_, &in, &inLeft, &next, &outLeft);
            out.append(buffer, static_cast<std::size_t>(next - buffer));
            if (result != static_cast<std::size_t>(-1)) continue;
            // E2BIG only means the buffer filled; its bytes are already appended, so the next pass
            // goes on from where `in` stopped.
            if (errno == E2BIG) continue;
            // EILSEQ (not convertible) or EINVAL (cut short at the end): the
            // character becomes one "?", as the platform converters do.
            out.push_back('?');
            std::size_t skip = 1;
            // From UTF-8, one "?" replaces the whole character: its lead byte plus up to three
            // following 10xxxxxx bytes, so a three-byte sequence gives one "?", not three. From
            // CP936, one byte is skipped.
            if (fromUtf8_) {
                while (skip < inLeft && skip < 4 && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80) ++skip;
            }
            in += skip;
            inLeft -= skip;
            // Resets the shift state so the next pass starts clean after the skipped bytes.
            iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        }
        char* next = buffer;
        std::size_t outLeft = sizeof buffer;
        // With no input, iconv writes any closing shift sequence into the buffer.
        iconv(handle_, nullptr, nullptr, &next, &outLeft);
        out.append(buffer, static_cast<std::size_t>(next - buffer));
        return out;
    }

private:
    iconv_t handle_;
    bool fromUtf8_;
};

}    // namespace

std::string convertCodePage(std::string_view text, bool toUtf8) {
    if (text.empty()) return {};
    // fromUtf8 is set when converting to CP936, the only direction where multi-byte UTF-8 input is
    // skipped whole.
    Converter converter(toUtf8 ? "UTF-8" : "CP936", toUtf8 ? "CP936" : "UTF-8", !toUtf8);
    if (!converter.valid()) return {};
    return converter.convert(text);
}

}    // namespace ordalis
