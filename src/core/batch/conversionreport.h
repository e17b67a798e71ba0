#pragma once

#include <string>
#include <vector>

#include "core/batch/conversionengine.h"
#include "core/batch/macfilereader.h"

namespace ordalis {

// The texts a front end shows after a conversion run, in the interface language.

// "12 files written, 1 kept, 0 failed".
std::string describeSummary(const ConversionSummary& summary);

// One line per skipped row of an imported list: "Row 4: "../x" is not a MAC."
std::string describeSkippedRow(const SkippedRow& row);

// The row report: a heading and one line per skipped row; empty when no row was skipped.
std::string describeSkippedRows(const std::vector<SkippedRow>& rows);

}    // namespace ordalis
