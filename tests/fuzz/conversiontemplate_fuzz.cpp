// A unified template and the composition of one imported row into it. The
// input is the template, then a NUL byte, then a device-list row (comma-separated).
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/batch/conversiontemplate.h"
#include "core/batch/conversiontext.h"
#include "core/batch/csvtext.h"
#include "fuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = std::min(input.find('\0'), input.size());
    const std::string_view templ = input.substr(0, split);
    const std::string_view row = split < input.size() ? input.substr(split + 1) : std::string_view();

    ordalis::ConversionTemplate source;
    const auto path = ordalis::fuzz::fuzzFile("template.cfg", data, templ.size());
    if (source.load(path) != ordalis::ConversionTemplate::Status::Ready) return 0;
    std::vector<std::string> values;
    ordalis::splitAtCommas(std::string(row), values);
    std::vector<std::string> names;
    for (const auto& value : values) names.push_back(ordalis::NormaliseColumnName(ordalis::lowerAscii(value)));
    std::string out;
    const std::string account = values.size() > 1 ? values[1] : "1";
    source.composeRow(account, names, values, std::min<std::size_t>(values.size(), 50), out);
    return 0;
}
