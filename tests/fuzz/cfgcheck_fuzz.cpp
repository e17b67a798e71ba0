// The cfg checker: a cfg text checked against a family catalogue (keys,
// index ranges, list choices, lengths) and the closest keys it suggests.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/catalogue/translatorconfig.h"
#include "core/document/cfgcheck.h"

namespace {

// The family catalogue of the fixtures, read once; its series and counted
// kinds give the checker ranges and choices to check against.
const ordalis::TranslatorConfig& catalogue() {
    static const ordalis::TranslatorConfig* config = [] {
        auto* loaded = new ordalis::TranslatorConfig;
        if (!loaded->LoadTranslator(ORDALIS_SOURCE_DIR "/tests/fixtures/translator/family.xml")) std::abort();
        return loaded;
    }();
    return *config;
}

int keyCount(std::string_view kind) {
    if (kind == "account") return 3;
    if (kind == "linekey") return 12;
    return -1;
}

}    // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte picks the model: one in a series, one in another, one in none.
    static const char* const kModels[] = {"P41", "P66", "M9"};
    if (size == 0) return 0;
    const ordalis::CfgChecker checker(catalogue(), keyCount, kModels[data[0] % 3]);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    for (const auto& finding : checker.check(text)) {
        if (finding.message.empty()) std::abort();    // a finding always says what it found
    }
    checker.checkLine(text.substr(0, text.find('\n')));
    checker.suggestions(text.substr(0, 64));
    return 0;
}
