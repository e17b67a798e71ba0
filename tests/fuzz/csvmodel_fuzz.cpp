// The CSV column model.
#include "core/catalogue/csvcolumnconfig.h"
#include "fuzzfile.h"

// Only input that loads as a column configuration goes on to collect one model's column titles.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ordalis::CsvColumnConfig config;
    if (!config.LoadCsvConfig(ordalis::fuzz::fuzzFile("in.xml", data, size))) return 0;
    std::vector<std::string> titles;
    config.CollectColumns("NV-T41", titles);
    return 0;
}
