#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/document/macfileoutput.h"

namespace ordalis {

// Where the device files of a bulk run go: onto the disk, or, for a dry run,
// into a DeviceFilePlan that records what the run would do and writes
// nothing. The runs decide create / replace / keep exactly as they do when
// writing; only this last step differs. A dry run takes the destination
// folder as given (a real run makes it first): into a folder that does not
// exist yet every file is new.

// What a row of the CSV table finds under its file's name.
enum class ExistingMacFile { Missing, Read, Unreadable };

// What a run does with one device file.
enum class PlannedWrite {
    Create,     // no file of that name exists: a new one is written
    Replace,    // the existing file is replaced
    Keep,       // the file exists and is left as it is (overwriting not allowed or answered no)
};

struct PlannedFile {
    std::filesystem::path path;
    PlannedWrite action = PlannedWrite::Create;
    // The last text the run would write there, before any enciphering; only
    // when the plan keeps texts and the file is not kept.
    std::optional<std::string> text;
};

// Whether a plan holds the text of every planned file (for diffs, and for
// runs that read a file back, such as several table rows of one MAC), or
// only the actions (a plan of a large run stays small).
enum class PlanTexts { Kept, Dropped };

class DeviceFilePlan final {
public:
    explicit DeviceFilePlan(PlanTexts texts = PlanTexts::Kept) : texts_(texts) {}

    // The files in the order the run first came to them.
    const std::vector<PlannedFile>& files() const { return files_; }
    std::size_t count(PlannedWrite action) const;

    // The planned file at the path, if the run has come to it.
    const PlannedFile* find(const std::filesystem::path& path) const;

    // The run writes `text` to the path (the file exists before the run, or not).
    void recordWrite(const std::filesystem::path& path, std::string_view text);
    // The run leaves the existing file at the path as it is.
    void recordKeep(const std::filesystem::path& path);

    // Whether the run could make files in the folder: false when it exists
    // and we may not write into it (a folder that is not there yet is made by
    // the run). Asked once per folder in a row.
    bool folderTakesFiles(const std::filesystem::path& folder);

private:
    PlannedFile& entry(const std::filesystem::path& path, PlannedWrite action);

    PlanTexts texts_;
    std::filesystem::path checkedFolder_;
    bool folderChecked_ = false;
    bool folderWritable_ = true;
    std::vector<PlannedFile> files_;
    std::unordered_map<std::string, std::size_t> indexOfPath_;
};

class DeviceFileOutput final {
public:
    // Writes to the disk.
    DeviceFileOutput() = default;
    // Writes nothing: records into `plan` (not owned; null writes to the disk).
    explicit DeviceFileOutput(DeviceFilePlan* plan) : plan_(plan) {}

    bool dryRun() const { return plan_ != nullptr; }

    // Whether something is at the path as the run sees it: on the disk, or
    // a file the dry run has already planned there.
    bool exists(const std::filesystem::path& target) const;

    // readExistingMacFileLines (macfile.h) of the file as the run sees it: a
    // file the dry run has planned is there, with the lines of its planned
    // text when the plan keeps texts.
    ExistingMacFile existingMacFileLines(const std::filesystem::path& target, std::vector<std::string>& lines,
                                         std::string& buffer) const;

    // writeDeviceFile (macfileoutput.h); `plain` is the text before any
    // enciphering (the same as `bytes` when nothing is enciphered). A dry run
    // answers as the write would: Exists for a file that is there when no
    // replacing is asked for, Failed for a folder in the way or a folder we
    // may not write into.
    DeviceFileWrite write(const std::filesystem::path& target, std::string_view bytes, std::string_view plain,
                          bool replace);

    // The run leaves an existing target as it is.
    void keep(const std::filesystem::path& target);

private:
    DeviceFilePlan* plan_ = nullptr;
};

}    // namespace ordalis
