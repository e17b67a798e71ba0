#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ordalis {

// The rules for what a user types for a conversion run (the key, single MACs,
// a range of MACs, a list of MACs), shared by the conversion page and
// `ordalis-cli generate`. Each check returns the message for a bad input
// (already translated where the program translates it), empty when the input is good.

// Shown as it stands in both languages (two spaces before the comma).
inline constexpr char kMacCharactersMessage[] = "The character must be in 0~9  ,a~f or A~F";

bool isHexDigit(char c);
// A character a conversion key may hold: 0-9, A-Z, a-z.
bool isKeyCharacter(char c);

// The conversion key: empty (no encryption) or 16 letters and digits.
std::string checkConversionKey(std::string_view key);
// Takes out every character that may not stand in a key; true when any went.
bool removeNonKeyCharacters(std::string& key);
// Takes out every character that is not a hexadecimal digit; true when any went.
bool removeNonHexDigits(std::string& text);

// A MAC typed as text: its characters first, then its length of 12.
std::string checkMacText(std::string_view text);

// Both ends of a range of MACs, as typed.
struct MacRangeText {
    std::string first;
    std::string last;
};
struct ParsedRange {
    std::optional<MacRangeText> range;
    std::string problem;    // why there is no range
};
// "FIRST-LAST": two MACs of one series (the same first six characters,
// whatever their case), the outer white space of each end ignored.
ParsedRange parseRange(std::string_view text);

// The message for two ends that belong to different series.
std::string differentSeriesMessage();
// Both are MACs whose first six characters are the same, ignoring case.
bool sameSeries(std::string_view from, std::string_view to);
// The number of MACs from `from` to `to` (either order, both ends included);
// 0 unless both are MACs of one series.
std::size_t sequenceCount(std::string_view from, std::string_view to);
// Whether `mac` lies in that sequence (so a run writes it already).
bool inSequence(std::string_view from, std::string_view to, std::string_view mac);

// One line of a typed or file list of MACs: the first 12 characters of the
// line without its outer white space. A line shorter than that is no entry.
enum class ListingLine { Mac, TooShort, NotAMac };
ListingLine readListingLine(std::string_view line, std::string& mac);

}    // namespace ordalis
