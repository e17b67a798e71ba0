#include "core/document/filecommands.h"

#include "core/base/language.h"
#include "core/document/cfgfile.h"
#include "core/document/utf8path.h"

namespace ordalis {

namespace {

// A grid with fewer rows than this has no data rows to save.
constexpr std::size_t kCsvRowsWithData = 3;

}    // namespace

bool FileCommands::newDocument() {
    if (!askSaveChanges()) return false;
    currentPath_.clear();
    document_.clear();
    host_.resetPages(true);
    document_.setSaved(true);
    return true;
}

bool FileCommands::open() {
    const auto path = host_.chooseOpenPath(translate("Open"));
    if (!path || path->empty()) return false;
    return openPath(*path);
}

bool FileCommands::openPath(const std::string& path) {
    if (path.empty()) return false;
    const std::filesystem::path file = pathFromUtf8(path);
    if (!isUnifiedTemplate(file)) {
        ui_.showMessage(translate("Please import the unified template!"), Icon::Warning);
        return false;
    }
    if (!askSaveChanges()) return false;

    currentPath_ = path;
    document_.clear();
    host_.resetPages(false);
    auto lines = readCfgLines(file);
    if (!lines) {
        ui_.showMessage(translate("Fail to open ") + path, Icon::Warning);
        return false;
    }
    document_.load(std::move(*lines));
    return true;
}

bool FileCommands::save() {
    if (document_.saved()) return true;
    if (currentPath_.empty()) return saveAs();
    return writeToCurrentPath();
}

bool FileCommands::saveAs() {
    auto path = host_.chooseSavePath(translate("Cfg File Save"));
    if (!path) return false;
    if (path->find('.') == std::string::npos) *path += ".cfg";
    currentPath_ = std::move(*path);
    const bool written = writeToCurrentPath();
    host_.setDefaultDevice();
    if (written) ui_.showMessage(translate("The file has saved at ") + currentPath_, Icon::Information);
    return written;
}

bool FileCommands::askSaveChanges() {
    if (document_.saved()) return true;
    const bool csvHasData = host_.csvRowCount() >= kCsvRowsWithData;
    if (document_.cfgLines().empty() && !csvHasData) return true;

    switch (ui_.ask(translate("Do you want to save your change?"), Buttons::YesNoCancel, Icon::Question)) {
    case Answer::No: return true;
    case Answer::Yes: break;
    default: return false;    // Cancel, or the box closed
    }
    // The caller goes on to drop the work, so a save that did not happen
    // (dialog cancelled, write failed) stops it.
    if (!document_.cfgLines().empty() && !saveAs()) return false;
    if (csvHasData && !host_.saveCsvFile()) return false;
    return true;
}

bool FileCommands::writeToCurrentPath() {
    if (document_.writeCfgFile(pathFromUtf8(currentPath_))) return true;
    // An empty document has nothing to write; any other failure is told.
    if (!document_.cfgLines().empty()) ui_.showMessage(translate("Save failed!"), Icon::Warning);
    return false;
}

}    // namespace ordalis
