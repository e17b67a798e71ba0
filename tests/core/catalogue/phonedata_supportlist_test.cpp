#include "core/catalogue/supportlist.h"

#include <gtest/gtest.h>

#include <vector>

namespace ordalis {
namespace {

struct SupportCase {
    const char* text;
    const char* phoneType;
    const char* series;
    bool excluded;
};

TEST(SupportList, ExcludesByAllNameOrSeries) {
    const std::vector<SupportCase> cases = {
        {"", "NV-T46", "T4X", false},              // empty list supports everything
        {"All", "NV-T46", "", true},               // "All" excludes everyone
        {"NV-T20,Allx", "NV-T46", "", true},       // "All" inside a longer word still counts
        {"all", "NV-T46", "", false},              // case-sensitive
        {"NV-T20,NV-T46", "NV-T46", "", true},     // named
        {"NV-T20,NV-T46G", "NV-T46", "", true},    // a longer name containing ours
        {"nv-t46", "NV-T46", "", false},           // case-sensitive
        {"T4X", "NV-T46", "T4X", true},            // by series
        {"T4X", "NV-T46", "", false},              // no series: only the name counts
        {"T4XS", "NV-T46", "T4X", true},           // a longer series name containing ours
        {"NV-T20", "NV-T46", "T4X", false},
        {"NV-T20, NV-T21", "NV-T46", " ", true},    // a blank series is contained in any text with a space
        {"All", "", "T4X", false},                  // no phone type: supported
    };
    for (const SupportCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.phoneType + " / " + c.series);
        EXPECT_EQ(isDeviceExcluded(c.text, c.phoneType, c.series), c.excluded);
    }
}

}    // namespace
}    // namespace ordalis
