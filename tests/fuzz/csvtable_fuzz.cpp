// The CSV page's table format.
#include "core/batch/csvtable.h"
#include "fuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Fixed column titles, built once and passed with every input to the table reader.
    static const std::vector<std::string> titles = {"MAC", "account", "label", "password", "user_name"};
    ordalis::readCsvTable(ordalis::fuzz::fuzzFile("in.csv", data, size), titles);
    return 0;
}
