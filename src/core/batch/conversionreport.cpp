/*
 * Turns a run's ConversionSummary into one line in the interface language: each clause is
 * translated first, then its %n placeholders are filled with the counts as decimal text.
 */
#include "core/batch/conversionreport.h"

#include "core/base/language.h"

namespace ordalis {

namespace {

// Fills the placeholders %1, %2 ... of a translated text in order.
std::string fill(std::string text, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "%" + std::to_string(i + 1);
        // Only the first occurrence of each mark is replaced, and a mark that the translated text
        // lacks is simply skipped.
        const std::size_t at = text.find(mark);
        if (at != std::string::npos) text.replace(at, mark.size(), values[i]);
    }
    return text;
}

}    // namespace

std::string describeSummary(const ConversionSummary& summary) {
    std::string text =
        fill(translate("%1 files written, %2 kept, %3 failed"),
             {std::to_string(summary.written), std::to_string(summary.kept), std::to_string(summary.failed)});
    // The stopped and skipped clauses are appended only for nonzero counts.
    if (summary.stopped > 0) {
        text += fill(translate(", %1 not written after the question was closed"), {std::to_string(summary.stopped)});
    }
    if (summary.skipped > 0) text += fill(translate(", %1 rows skipped"), {std::to_string(summary.skipped)});
    return text;
}

}    // namespace ordalis
