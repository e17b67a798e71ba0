/*
 * Checks the text a user gives for conversion keys, single MACs and FIRST-LAST ranges, returning a
 * message, or an empty string when the text is acceptable. It also compares MACs within a series.
 * Two MACs share a series when their first six characters match in any letter case, and the value
 * HexValue gives for the last six places a MAC inside or outside a range.
 */
#include "core/batch/macinput.h"

#include <algorithm>

#include "core/base/language.h"
#include "core/batch/conversiontext.h"
#include "core/batch/macaddress.h"
#include "core/document/linetext.h"

namespace ordalis {

namespace {

unsigned long lastSix(std::string_view mac) { return HexValue(mac.substr(6)); }

template <typename Keep>
bool removeUnless(std::string& text, Keep keep) {
    // Keeps the wanted characters in their order and reports whether any were dropped.
    const auto end = std::remove_if(text.begin(), text.end(), [&keep](char c) { return !keep(c); });
    const bool removed = end != text.end();
    text.erase(end, text.end());
    return removed;
}

}    // namespace

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool isKeyCharacter(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string checkConversionKey(std::string_view key) {
    // Characters are checked before length, so a key that is wrong in both gets the character
    // message; an empty key passes both checks.
    if (!std::all_of(key.begin(), key.end(), isKeyCharacter))
        return translate("Key characters must be :0 ~ 9, A ~ Z, a ~ z");
    if (!key.empty() && key.size() != 16) return translate("Please enter 16 characters for the password!");
    return {};
}

bool removeNonKeyCharacters(std::string& key) { return removeUnless(key, isKeyCharacter); }

bool removeNonHexDigits(std::string& text) { return removeUnless(text, isHexDigit); }

std::string checkMacText(std::string_view text) {
    // Same order as the key check: a text with a non-hex character fails on its characters
    // whatever its length.
    if (!std::all_of(text.begin(), text.end(), isHexDigit)) return kMacCharactersMessage;
    if (text.size() != 12) return "\"" + std::string(text) + "\" is not 12 characters long";
    return {};
}

std::string differentSeriesMessage() {
    return translate("Both ends of the range must share their first six characters.");
}

ParsedRange parseRange(std::string_view text) {
    // Splits at the first dash; a second dash stays in the last end and fails its MAC check there.
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) return {std::nullopt, "give the range as FIRST-LAST"};
    MacRangeText range{std::string(trimmed(text.substr(0, dash))), std::string(trimmed(text.substr(dash + 1)))};
    for (const std::string& end : {range.first, range.last}) {
        std::string problem = checkMacText(end);
        if (!problem.empty()) return {std::nullopt, std::move(problem)};
    }
    if (!sameSeries(range.first, range.last)) return {std::nullopt, differentSeriesMessage()};
    return {std::move(range), {}};
}

bool sameSeries(std::string_view from, std::string_view to) {
    return isMac(from) && isMac(to) && lowerAscii(from.substr(0, 6)) == lowerAscii(to.substr(0, 6));
}

std::size_t sequenceCount(std::string_view from, std::string_view to) {
    if (!sameSeries(from, to)) return 0;
    const unsigned long a = lastSix(from);
    const unsigned long b = lastSix(to);
    // Counts both ends, in either order: end values 5 and 2 give 3 + 1 = 4.
    return (a > b ? a - b : b - a) + 1;
}

bool inSequence(std::string_view from, std::string_view to, std::string_view mac) {
    if (!sameSeries(from, to) || !isMac(mac)) return false;
    // The range ends already share a series, so this checks mac against that same six-character
    // prefix.
    if (lowerAscii(mac.substr(0, 6)) != lowerAscii(from.substr(0, 6))) return false;
    const unsigned long a = lastSix(from);
    const unsigned long b = lastSix(to);
    const unsigned long value = lastSix(mac);
    return value >= std::min(a, b) && value <= std::max(a, b);
}

ListingLine readListingLine(std::string_view line, std::string& mac) {
    const std::string_view text = trimmed(line);
    // On TooShort mac is left as it was; on NotAMac it still holds the twelve characters read.
    if (text.size() < 12) return ListingLine::TooShort;
    mac = std::string(text.substr(0, 12));
    return isMac(mac) ? ListingLine::Mac : ListingLine::NotAMac;
}

}    // namespace ordalis
