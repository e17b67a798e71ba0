#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/base/userinterface.h"
#include "core/catalogue/csvcolumnconfig.h"
#include "core/catalogue/phonedatacatalog.h"
#include "core/catalogue/translatorconfig.h"
#include "core/catalogue/translatorgenerator.h"
#include "core/ftp/resourceupdate.h"
#include "core/shell/devicemenus.h"
#include "core/shell/deviceresources.h"

namespace ordalis {

// The catalogues the resource set fills; the process-wide ones unless a test
// brings its own.
struct ResourceCatalogues {
    PhoneDataCatalog* phoneData = &PhoneDataCatalog::Instance();
    TranslatorConfig* translator = &TranslatorConfig::Instance();
    CsvColumnConfig* csvColumns = &CsvColumnConfig::Instance();
    TranslatorGenerator* generator = &TranslatorGenerator::Instance();
};

struct StartupOptions {
    // The resource refresh run before anything is read. The default logs in
    // to the resource server of FtpInfo.cfg with the bounded start-up wait;
    // an empty function skips the refresh.
    std::function<RefreshReport()> refreshResources = [] { return updateResources(); };
};

// What start-up did, for the front end to show: the model list comes from
// modelNames() / selectedIndex(), the phone page from `device`.
struct StartupReport {
    std::filesystem::path programFolder;
    RefreshReport refresh;
    bool catalogueLoaded = false;     // false: "Init Phone Config Data Fail!" was shown
    DeviceResources device;           // the selected device's picture and hot-spot folder
    bool translatorLoaded = false;    // false also when no device is selected
    bool csvModelLoaded = false;
    bool generatorWritten = false;    // ResCsv.xml written from Res.csv
};

// The answer to a change of the model list's selection.
struct DeviceSwitch {
    // Declined: the user kept the old model; the front end selects
    // `restoreIndex` again (with its change signal blocked) and does nothing else.
    // Switched: the front end clears the phone page's hot spots, resets their
    // control ids, loads `resources`, clears the advanced page's rows and its
    // index list, rebuilds the CSV grid, refills the object list from
    // objectComboEntries() and the menus from menuState(false).
    enum class Outcome { Declined, Switched };
    Outcome outcome = Outcome::Switched;
    int restoreIndex = -1;
    bool familyChanged = false;    // the family's translator was reloaded
    DeviceResources resources;
};

// The start-up sequence and the resource set of the selected device model:
// the model list's content and selection, `modelIndex` (the entry in effect)
// and `familyResource` (the family whose translator is loaded). The main
// window owns one and wires its widgets to it; everything runs on the
// user-interface thread. Core code reports through `ui`.
class ModelResourceSet final {
public:
    explicit ModelResourceSet(UserInterface& ui, ResourceCatalogues catalogues = {});

    // Start-up, in order: program folder, resource refresh, phone data
    // catalogue, model list with the default device selected, that device's
    // resources (translator always loaded), CSV column model, translator
    // generator. Failures are told through `ui`; start-up always goes on.
    StartupReport start(const StartupOptions& options = {});

    // The model list: device names in catalogue order.
    const std::vector<std::string>& modelNames() const { return modelNames_; }
    // The entry the model list shows selected; -1 when the list is empty.
    int selectedIndex() const { return selectedIndex_; }
    // The entry whose resources are in effect; a declined switch returns to it.
    int modelIndex() const { return modelIndex_; }
    // The selected entry's name; empty when nothing is selected.
    std::string currentDevice() const;
    const std::string& familyResource() const { return familyResource_; }
    // Whether the last load of a family's translator succeeded.
    bool translatorLoaded() const { return translatorLoaded_; }

    // Fills the model list from the loaded catalogue and selects the default
    // device (the last entry named exactly like it, else the first).
    void fillModelList();

    // Loads the current device's resources: its family's translator
    // (unconditionally) and where its picture and layout are. Nothing is
    // loaded when the device is not in the catalogue.
    DeviceResources loadDeviceResources();

    // The model list's selection changed to `newIndex`. Asks first when the
    // document is not empty and the family changes; reloads the translator
    // only on a family change. The document itself is never touched.
    DeviceSwitch switchDevice(int newIndex, bool documentEmpty);

    // File > New, File > Open and Exit start a fresh document: the current
    // device's resources are loaded again and the entry in effect is the one
    // the model list shows.
    DeviceResources resetDocumentResources();

    // What the main window shows for the current device.
    MenuState menuState(bool locked) const;
    std::vector<std::string> objectComboEntries() const;
    // The index list's entries for an object of the object list.
    std::vector<std::string> indexComboEntries(std::string_view objectName) const;

    const ResourceCatalogues& catalogues() const { return catalogues_; }

private:
    std::string deviceAt(int index) const;
    void loadTranslator(const std::string& familyResource);

    UserInterface& ui_;
    ResourceCatalogues catalogues_;
    std::vector<std::string> modelNames_;
    int selectedIndex_ = -1;
    int modelIndex_ = -1;
    std::string familyResource_;
    bool translatorLoaded_ = false;
};

// The data files of the start-up run, relative to the program folder.
inline constexpr std::string_view kGeneratorHeaderFile = "\\resource\\Config\\GenerateRes.cfg";
inline constexpr std::string_view kParameterTableFile = "\\resource\\Config\\Res.csv";
inline constexpr std::string_view kGeneratedTranslatorFile = "\\resource\\Config\\ResCsv.xml";

}    // namespace ordalis
