#pragma once

#include <string>

#include "core/batch/conversionengine.h"

namespace ordalis {

// The texts a front end shows after a conversion run, in the interface language.

// "12 files written, 1 kept, 0 failed" (", 2 rows skipped" when rows were).
std::string describeSummary(const ConversionSummary& summary);

}    // namespace ordalis
