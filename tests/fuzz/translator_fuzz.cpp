// A family's parameter catalogue and the keys the Advanced page offers from it.
#include "core/catalogue/translatorconfig.h"
#include "core/catalogue/translatorkeys.h"
#include "fuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ordalis::TranslatorConfig config;
    if (!config.LoadTranslator(ordalis::fuzz::fuzzFile("in.xml", data, size))) return 0;
    for (const auto& object : config.objects()) {
        for (const auto& offered : ordalis::offeredKeys(config, object, "NV-T41", 2)) {
            if (offered.item != nullptr) ordalis::describeValueControl(config, *offered.item, "NV-T41");
        }
    }
    return 0;
}
