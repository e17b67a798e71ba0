// columns, params: what the catalogues offer one device model.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/clicontext.h"
#include "cli/modellookup.h"
#include "core/base/language.h"
#include "core/catalogue/csvcolumnconfig.h"
#include "core/catalogue/familyresources.h"
#include "core/catalogue/phonedatacatalog.h"
#include "core/catalogue/translatorconfig.h"
#include "core/catalogue/translatorkeys.h"

namespace ordalis::cli {

namespace {

// When object is unset, the params listing covers every supported object.
struct CatalogueOptions {
    std::string model;
    std::optional<std::string> object;
};

// required() accepts an empty value such as --model "", so an empty name is rejected here. The
// ValidationError is how a command reports bad usage.
void requireModel(const CatalogueOptions& options) {
    if (options.model.empty()) throw CLI::ValidationError("--model", "the model name must not be empty");
}

int runColumns(const CatalogueOptions& options, UserInterface& ui) {
    const std::optional<DeviceEntry> device = findModel(options.model, ui);
    // With no match findModel returns no entry, and the command ends with kFailed.
    if (!device) return kFailed;
    // CollectColumns reads the CsvColumnConfig singleton, so the column model has to be loaded
    // before it is called.
    if (!loadCsvModel(csvModelPlainPath(), ui)) return kFailed;

    std::vector<std::string> titles;
    CsvColumnConfig::Instance().CollectColumns(device->dev, titles);
    for (const std::string& title : titles) std::cout << title << '\n';
    std::cout.flush();
    return kSuccess;
}

int runParams(const CatalogueOptions& options, UserInterface& ui) {
    const std::optional<DeviceEntry> device = findModel(options.model, ui);
    if (!device) return kFailed;
    // Loads the family translator named by the device entry into TranslatorConfig::Instance(),
    // which everything below reads.
    if (!loadFamilyTranslator(device->autopres, ui)) return kFailed;

    const TranslatorConfig& catalogue = TranslatorConfig::Instance();
    const std::string& phoneType = device->dev;
    std::vector<const ObjectInfo*> objects;
    if (options.object) {
        const ObjectInfo* object = catalogue.FindObject(*options.object);
        // A found object with an empty name is handled the same way as an object that is missing.
        if (object == nullptr || object->name.empty()) {
            ui.showMessage("The catalogue of " + phoneType + " has no object \"" + *options.object + "\"", Icon::Error);
            return kFailed;
        }
        // An object that exists can still be excluded for this model through its noSupDevs list.
        if (!catalogue.IsPhoneTypeSupported(object->noSupDevs, phoneType)) {
            ui.showMessage("The object \"" + object->name + "\" is not offered for " + phoneType, Icon::Error);
            return kFailed;
        }
        objects.push_back(object);
    } else {
        // The objects of the object list, in catalogue order; an empty name is never listed.
        std::vector<std::string> names;
        catalogue.GetSupportedObjects(phoneType, names);
        for (const std::string& name : names) {
            if (!name.empty()) objects.push_back(catalogue.FindObject(name));
        }
    }

    const PhoneDataCatalog& phoneData = PhoneDataCatalog::Instance();
    for (const ObjectInfo* object : objects) {
        // The number of keys of this object's kind for the model sets how far offeredKeys expands
        // the object's indexed keys.
        const int count = phoneData.keyCountByKind(object->name, phoneType);
        for (const OfferedKey& row : offeredKeys(catalogue, *object, phoneType, count)) {
            // Each output line is the key, a tab, then the value-control description.
            std::cout << row.key << '\t' << describeValueControl(catalogue, *row.item, phoneType) << '\n';
        }
    }
    std::cout.flush();
    return kSuccess;
}

}    // namespace

void addCatalogueCommands(CLI::App& app, CliContext& context) {
    // The options live in a shared_ptr held by the callback, so CLI11 can write parsed values into
    // them after this function returns. The context is captured by reference and must outlive the
    // application.
    auto columnsOptions = std::make_shared<CatalogueOptions>();
    auto* columns = app.add_subcommand(
        "columns", "List the CSV columns of a device model, one per line in table order (the MAC column not included)");
    columns
        ->add_option("--model", columnsOptions->model, "The device model (a name of ordalis-cli models, or its start)")
        ->required();
    columns->callback([columnsOptions, &context] {
        requireModel(*columnsOptions);
        context.status = runColumns(*columnsOptions, context.ui);
    });

    auto paramsOptions = std::make_shared<CatalogueOptions>();
    auto* params = app.add_subcommand("params",
                                      "List the parameter keys the device model's family catalogue offers "
                                      "it, as the Advanced page forms them with "
                                      "every index at its first value: the key, a tab, then \"value:text\" "
                                      "choices joined by \";\" for a list or "
                                      "\"edit(maxlength)\" for free text");
    params->add_option("--model", paramsOptions->model, "The device model (a name of ordalis-cli models, or its start)")
        ->required();
    params->add_option("--object", paramsOptions->object, "Only the keys of this top-level object");
    params->callback([paramsOptions, &context] {
        requireModel(*paramsOptions);
        context.status = runParams(*paramsOptions, context.ui);
    });
}

}    // namespace ordalis::cli
