// The cfg file reader: template check, text lines and cfg lines.
#include "core/document/cfgfile.h"
#include "fuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = ordalis::fuzz::fuzzFile("in.cfg", data, size);
    ordalis::isUnifiedTemplate(path);
    ordalis::readTextLines(path);
    ordalis::readCfgLines(path);
    return 0;
}
