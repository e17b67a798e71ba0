// The comma-separated file reader, read through twice (rewind).
#include "core/batch/csvreader.h"
#include "fuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ordalis::CsvReader reader;
    if (!reader.open(ordalis::fuzz::fuzzFile("in.csv", data, size))) return 0;
    std::vector<std::string> fields;
    // Two passes: the second starts only if rewind succeeds after the first pass has read to the
    // end.
    for (int pass = 0; pass < 2; ++pass) {
        while (reader.next(fields)) {
            // Every field index of the row is asked whether it was quoted.
            for (std::size_t i = 0; i < fields.size(); ++i) reader.wasQuoted(i);
        }
        if (!reader.rewind()) break;
    }
    return 0;
}
