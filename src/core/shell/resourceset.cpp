/*
 * Keeps the model list of phone models, with two indices into it, and turns changes of selection
 * into resource loads through the catalogue helpers. fillModelList fills the names and sets both
 * selectedIndex_ (what the list shows) and modelIndex_ (the entry in effect) to the default.
 * loadDeviceResources and switchDevice look up a device's resources and, through loadTranslator,
 * record familyResource_ and whether that family's translator loaded. A declined switch sets
 * selectedIndex_ back to modelIndex_, while resetDocumentResources copies the other way. An index
 * outside the list reads as an empty device name.
 */
#include "core/shell/resourceset.h"

#include <string_view>
#include <utility>

#include "core/base/language.h"
#include "core/catalogue/familyresources.h"

namespace ordalis {

namespace {

// Two spaces after "configurations": the text is looked up as it stands.
constexpr std::string_view kSwitchQuestion =
    "Some of configurations  you have created may not work on this new phone model. Are you sure to switch the "
    "model?";

}    // namespace

ModelResourceSet::ModelResourceSet(UserInterface& ui, ResourceCatalogues catalogues)
    : ui_(ui), catalogues_(std::move(catalogues)) {}

std::string ModelResourceSet::deviceAt(int index) const {
    // The negative test comes first so the cast to size_t never turns -1 into a huge index; with
    // an empty list, -1 yields "".
    if (index < 0 || static_cast<std::size_t>(index) >= modelNames_.size()) return {};
    return modelNames_[static_cast<std::size_t>(index)];
}

std::string ModelResourceSet::currentDevice() const { return deviceAt(selectedIndex_); }

void ModelResourceSet::loadTranslator(const std::string& familyResource) {
    familyResource_ = familyResource;
    // familyResource_ is stored even when the load fails, so a later switch within that same
    // family does not count as a family change and does not retry the load.
    translatorLoaded_ = loadFamilyTranslator(familyResource, ui_, *catalogues_.translator);
}

void ModelResourceSet::fillModelList() {
    modelNames_.clear();
    // deviceNames fills the list and returns the default position; when the list stays empty, that
    // position is ignored and -1 is used.
    const int defaultIndex = catalogues_.phoneData->deviceNames(modelNames_);
    selectedIndex_ = modelNames_.empty() ? -1 : defaultIndex;
    // After a fill, the entry shown and the entry in effect are the same.
    modelIndex_ = selectedIndex_;
}

DeviceResources ModelResourceSet::loadDeviceResources() {
    DeviceResources resources = locateDeviceResources(*catalogues_.phoneData, currentDevice());
    // For an unknown device, the translator and familyResource_ stay as they were.
    if (!resources.found) return resources;
    loadTranslator(resources.familyResource);
    return resources;
}

DeviceSwitch ModelResourceSet::switchDevice(int newIndex, bool documentEmpty) {
    DeviceSwitch result;
    // Not found: empty family resource and no files, as the switch expects.
    const DeviceResources target = locateDeviceResources(*catalogues_.phoneData, deviceAt(newIndex));
    // The comparison is against the family of the last translator load; an unknown target has an
    // empty family, so leaving a loaded family for it counts as a change.
    const bool familyChanges = familyResource_ != target.familyResource;

    // The question is asked only when the document has content and the family differs; any answer
    // other than Yes declines.
    if (!documentEmpty && familyChanges &&
        ui_.ask(translate(kSwitchQuestion), Buttons::YesNo, Icon::Question) != Answer::Yes) {
        result.outcome = DeviceSwitch::Outcome::Declined;
        // The front end reselects modelIndex_, and selectedIndex_ follows it so currentDevice()
        // names the model still in effect.
        result.restoreIndex = modelIndex_;
        selectedIndex_ = modelIndex_;
        return result;
    }

    // Both indices move even within one family; the loaded translator then stays and familyChanged
    // stays false.
    selectedIndex_ = newIndex;
    modelIndex_ = newIndex;
    if (familyChanges) {
        loadTranslator(target.familyResource);
        result.familyChanged = true;
    }
    result.resources = target;
    return result;
}

DeviceResources ModelResourceSet::resetDocumentResources() {
    // The entry in effect follows the list, so a later declined switch
    // returns to the model whose resources are loaded.
    modelIndex_ = selectedIndex_;
    // Reloads the translator unconditionally, even when the family is unchanged.
    return loadDeviceResources();
}

MenuState ModelResourceSet::menuState(bool locked) const {
    // These queries use currentDevice(), which follows selectedIndex_, not modelIndex_.
    return menuStateFor(*catalogues_.phoneData, currentDevice(), locked);
}

std::vector<std::string> ModelResourceSet::objectComboEntries() const {
    return ordalis::objectComboEntries(*catalogues_.translator, currentDevice());
}

std::vector<std::string> ModelResourceSet::indexComboEntries(std::string_view objectName) const {
    return ordalis::indexComboEntries(*catalogues_.translator, *catalogues_.phoneData, objectName, currentDevice());
}

}    // namespace ordalis
