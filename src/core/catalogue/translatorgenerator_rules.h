#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ordalis {

// One choice of a list item: the value written into the configuration and the
// text shown for it.
struct GeneratedChoice {
    std::string value;
    std::string show;
};

// The choices of a CmdDisplay text: parts separated by ";" (a trailing ";"
// adds nothing). A part "n:text" whose n is a plain decimal number (no sign, no
// leading zero, fits a signed 32-bit value) gives value n and the text after
// the first ":"; any other part is shown whole with its 0-based position as value.
std::vector<GeneratedChoice> parseChoices(std::string_view cmdDisplay);

// The no_sup_devs text of an item for a table's support field:
// "N(a/b)" gives "a,b"; "Y(a/b)" gives the family's phone types (the
// "/"-separated `phoneTypes`) other than a and b, comma-separated; anything
// else gives "" (supported by all). Names are compared whole.
std::string supportList(std::string_view noSupDevs, std::string_view phoneTypes);

// Removes the first ";"-part from a range text (all of it when it has no ";")
// and returns that part.
std::string takeRangePart(std::string& range);

}    // namespace ordalis
