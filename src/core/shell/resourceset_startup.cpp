// The start-up order of the resource set.
#include "core/base/language.h"
#include "core/base/programpaths.h"
#include "core/catalogue/familyresources.h"
#include "core/shell/resourceset.h"

namespace ordalis {

StartupReport ModelResourceSet::start(const StartupOptions& options) {
    StartupReport report;
    report.programFolder = programFolder();

    // The refresh comes first so that everything below reads the new files.
    if (options.refreshResources) report.refresh = options.refreshResources();

    // A failed load is only reported; the model list is still filled from whatever the catalogue
    // gives.
    report.catalogueLoaded = catalogues_.phoneData->load();
    if (!report.catalogueLoaded) ui_.showMessage(translate("Init Phone Config Data Fail!"), Icon::Error);

    fillModelList();
    // Cleared so the report reflects this run alone: for a device not in the catalogue,
    // translatorLoaded stays false.
    familyResource_.clear();
    translatorLoaded_ = false;
    report.device = loadDeviceResources();
    report.translatorLoaded = translatorLoaded_;

    report.csvModelLoaded = loadCsvModel(csvModelPlainPath(), ui_, *catalogues_.csvColumns);

    TranslatorGenerator& generator = *catalogues_.generator;
    generator.LoadGeneratorHeader(dataPath(kGeneratorHeaderFile));
    // ResCsv.xml is written only when Res.csv loads; the result of loading the header is not
    // checked.
    if (generator.LoadParameterTable(dataPath(kParameterTableFile))) {
        report.generatorWritten = generator.WriteTranslatorDocument(refreshedDataPath(kGeneratedTranslatorFile));
    }
    return report;
}

}    // namespace ordalis
