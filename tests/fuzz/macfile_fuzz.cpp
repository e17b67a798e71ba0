// The Import File way's device list (header and device-row rules) over a text file.
#include "core/batch/macfilereader.h"
#include "fuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ordalis::MacFileReader reader(ordalis::fuzz::fuzzFile("in.csv", data, size));
    reader.headerLine();
    std::vector<std::string> fields;
    while (reader.next(fields)) {}
    return 0;
}
