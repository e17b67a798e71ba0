// The translator generator: a parameter table turned into a catalogue document.
#include "core/catalogue/translatorgenerator.h"
#include "fuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ordalis::TranslatorGenerator generator;
    generator.setHeader({"1.0", "V72", "NV-T41/NV-T4", {}});
    if (generator.ReadParameterTable(ordalis::fuzz::fuzzFile("Res.csv", data, size)) != ordalis::TableStatus::Loaded) {
        return 0;
    }
    generator.WriteTranslatorDocument(ordalis::fuzz::fuzzFolder() / "ResCsv.xml");
    return 0;
}
