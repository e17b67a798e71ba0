#include "core/document/devicefileoutput.h"

#include <algorithm>
#include <system_error>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "core/document/macfile.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;

bool onDisk(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

}    // namespace

std::size_t DeviceFilePlan::count(PlannedWrite action) const {
    return static_cast<std::size_t>(std::count_if(files_.begin(), files_.end(),
                                                  [action](const PlannedFile& file) { return file.action == action; }));
}

const PlannedFile* DeviceFilePlan::find(const fs::path& path) const {
    const auto found = indexOfPath_.find(path.native());
    return found == indexOfPath_.end() ? nullptr : &files_[found->second];
}

PlannedFile& DeviceFilePlan::entry(const fs::path& path, PlannedWrite action) {
    const auto [found, added] = indexOfPath_.emplace(path.native(), files_.size());
    if (added) files_.push_back(PlannedFile{path, action, std::nullopt});
    return files_[found->second];
}

void DeviceFilePlan::recordWrite(const fs::path& path, std::string_view text) {
    PlannedFile& file = entry(path, onDisk(path) ? PlannedWrite::Replace : PlannedWrite::Create);
    // A file kept at first and written later in the run (a later answer) is replaced.
    if (file.action == PlannedWrite::Keep) file.action = PlannedWrite::Replace;
    if (texts_ == PlanTexts::Kept) file.text = std::string(text);
}

void DeviceFilePlan::recordKeep(const fs::path& path) {
    // A file this run writes first and keeps later still ends up written.
    entry(path, PlannedWrite::Keep);
}

bool DeviceFilePlan::folderTakesFiles(const fs::path& folder) {
    if (folderChecked_ && folder == checkedFolder_) return folderWritable_;
    checkedFolder_ = folder;
    folderChecked_ = true;
    folderWritable_ = true;
#if !defined(_WIN32)
    std::error_code error;
    // A new file and the working file of a replacement are both made in the folder.
    if (fs::is_directory(folder, error)) folderWritable_ = ::access(folder.c_str(), W_OK | X_OK) == 0;
#endif
    return folderWritable_;
}

bool DeviceFileOutput::exists(const fs::path& target) const {
    return (plan_ != nullptr && plan_->find(target) != nullptr) || onDisk(target);
}

ExistingMacFile DeviceFileOutput::existingMacFileLines(const fs::path& target, std::vector<std::string>& lines,
                                                       std::string& buffer) const {
    const PlannedFile* planned = plan_ != nullptr ? plan_->find(target) : nullptr;
    if (planned != nullptr && planned->text) {
        lines = macFileLinesOf(*planned->text);
        return ExistingMacFile::Read;
    }
    const ExistingMacFile onDisk = readExistingMacFileLines(target, lines, buffer);
    // A file the plan has come to without its text is there all the same.
    return planned != nullptr && onDisk == ExistingMacFile::Missing ? ExistingMacFile::Read : onDisk;
}

DeviceFileWrite DeviceFileOutput::write(const fs::path& target, std::string_view bytes, std::string_view plain,
                                        bool replace) {
    if (plan_ == nullptr) return writeDeviceFile(target, bytes, replace);
    if (!replace && exists(target)) return DeviceFileWrite::Exists;
    if (plan_->find(target) == nullptr) {
        std::error_code error;
        const fs::file_status status = fs::status(target, error);
        // Nothing is renamed over a folder: the real write fails there.
        if (fs::is_directory(status)) return DeviceFileWrite::Failed;
        // A device or a FIFO is written into; anything else needs the folder.
        const bool special = fs::exists(status) && !fs::is_regular_file(status);
        if (!special && !plan_->folderTakesFiles(target.parent_path())) return DeviceFileWrite::Failed;
    }
    plan_->recordWrite(target, plain);
    return DeviceFileWrite::Written;
}

void DeviceFileOutput::keep(const fs::path& target) {
    if (plan_ != nullptr) plan_->recordKeep(target);
}

}    // namespace ordalis
