#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/base/result.h"
#include "core/base/userinterface.h"
#include "core/batch/macfilereader.h"
#include "core/batch/rowreport.h"
#include "core/document/devicefileoutput.h"

namespace ordalis {

class ConversionTemplate;
class ConversionCipher;

// The answer to the overwrite question for one target.
enum class OverwriteAnswer { NoFile, Yes, YesToAll, No, NoToAll, Closed };

// What the import makes of a device list that could be read.
enum class MacFileVerdict { Read, Refused };

// Whether the import keeps the device rows in memory (the conversion page
// shows and reuses them) or only checks and counts them, the run reading the
// file again row by row (memory independent of the number of devices, but
// for 8 bytes a device row while the list is checked: the MAC values that
// find the MACs several rows name).
enum class ImportRows { Kept, Streamed };

// The two jobs of the conversion page.
enum class RunKind { MacGeneration, FileEncryption };

// What a run did with its targets.
struct ConversionSummary {
    std::size_t written = 0;    // files written (and enciphered when a key was set)
    std::size_t kept = 0;       // existing files the user chose to keep
    std::size_t failed = 0;     // files that could not be made
    std::size_t skipped = 0;    // device list rows that named no device or no account
    std::size_t stopped = 0;    // targets left alone after the overwrite box was closed
    bool cancelled = false;     // the run was cancelled before its last file
};

// Batch work on a unified template: one <MAC>.cfg per device, from a MAC
// range and a list of MACs (the Manual way, plain copies of the template) or
// from an imported device list (the Import File way, each row's values put
// into the template's account lines); and the encryption of one file into the
// destination folder. With a cipher key every file written is enciphered.
//
// Existing targets are replaced only after the overwrite question (Yes, Yes
// To All, No, No To All); the "to all" answers last for the rest of the run.
// Files are streamed one at a time: a run holds the template and one device
// file, whatever the number of devices.
class ConversionEngine final {
public:
    static ConversionEngine& Instance();

    ConversionEngine();
    ~ConversionEngine();
    ConversionEngine(const ConversionEngine&) = delete;
    ConversionEngine& operator=(const ConversionEngine&) = delete;

    // Where questions, messages and progress go; null: nowhere (every
    // question is then answered as closed). Not owned.
    void setUserInterface(UserInterface* ui) { ui_ = ui; }

    // Where the files of the runs go: the disk (the default), or a dry run's
    // plan. A dry run asks the same questions and makes the same summary,
    // and writes nothing.
    void setOutput(DeviceFileOutput output) { output_ = output; }

    // 12 characters, each 0-9, a-f or A-F.
    static bool IsMac(std::string_view text);

    // The range of MACs; the lower end first. False (range cleared) unless
    // both are MACs. Only the last six characters count towards the range;
    // every MAC of it has the first six of the lower end.
    bool SetMacRange(std::string_view start, std::string_view end);
    void SetCipherKey(std::string key) { cipherKey_ = std::move(key); }

    bool AddListedMac(std::string_view mac);
    bool IsListedMac(std::string_view mac) const;
    void ClearListedMacs() { listedMacs_.clear(); }

    // Reads the device list of the Import File way (.csv or other text,
    // .xls, .xlsx), replacing the import rows. Refused when its header does
    // not begin with "MAC" (an empty file is read, with no rows). Rows whose
    // first field is not a MAC are left out and listed in rowReport(), with
    // the MACs read from workbook numbers and the MACs several rows name. A
    // file that cannot be read, or fails part-way, leaves no rows and gives the reason.
    // With ImportRows::Streamed a file that cannot be read again during the
    // run fails it, and the reason is shown.
    Result<MacFileVerdict> importMacFile(const std::filesystem::path& path, ImportRows rows = ImportRows::Kept);
    // importMacFile as a code: 1 refused, 3 read (also when unreadable, with no rows).
    int LoadMacFile(const std::filesystem::path& path);
    void ClearImportRows();
    // The device rows read by LoadMacFile.
    std::size_t ImportCount() const { return importCount_; }

    // The template's lines for the preview: comments and leading empty lines
    // left out, white space trimmed.
    void LoadTemplatePreview(const std::filesystem::path& path);

    // Runs a job. `source` is the template (generation) or the file to
    // encrypt; `target` the encrypted file's path (encryption only); `folder`
    // the destination. 0 success, 1 failure. The overwrite answers end with the run.
    int Run(RunKind kind, const std::filesystem::path& source, const std::filesystem::path& target,
            const std::filesystem::path& folder, bool importMode);

    void ClearBreakFlag() { breakFlag_ = false; }

    // Asks a running (or the next) run to stop before its next file; safe
    // from any thread. The files written so far stay; summary() tells the
    // counts and cancelled. Forgotten when a run ends.
    void RequestCancel() { cancelRequested_ = true; }

    // Asks whether to replace an existing file; NoFile when there is none.
    OverwriteAnswer AskOverwrite(const std::filesystem::path& path);

    const std::vector<std::string>& listedMacs() const { return listedMacs_; }
    const std::vector<std::string>& previewLines() const { return previewLines_; }
    const std::string& rangeStart() const { return rangeStart_; }
    const std::string& rangeEnd() const { return rangeEnd_; }
    std::size_t rangeCount() const { return rangeCount_; }
    bool breakFlag() const { return breakFlag_; }
    OverwriteAnswer lastAnswer() const { return lastAnswer_; }
    const ConversionSummary& summary() const { return summary_; }
    // The imported header fields (without spaces, lower case) and device rows.
    const std::vector<std::string>& importHeader() const { return importHeader_; }
    const std::vector<std::vector<std::string>>& importRows() const { return importRows_; }
    // The row report: after an import, the list's rows that name no device,
    // its restored MACs and repeated MACs; after a run of the Import File way,
    // also the rows that got no file and the columns that changed nothing;
    // after a run of the Manual way, the devices whose file failed (row 0).
    const RowReport& rowReport() const { return report_; }

private:
    enum class DeviceResult { Written, Kept, Failed, Stopped };

    bool GenerateDevices(bool importMode);
    bool GenerateRange(const std::string& bytes, const std::string& plain);
    bool GenerateListed(const std::string& bytes, const std::string& plain);
    bool GenerateFromRows(const ConversionTemplate& source);
    void writeCopy(const std::string& mac, const std::string& bytes, const std::string& plain);
    bool GenerateFromRow(const ConversionTemplate& source, const std::vector<std::string>& names,
                         std::size_t accountColumn, std::size_t columns, const std::vector<std::string>& row,
                         std::size_t rowNumber);
    // Notes the row's columns whose key the template does not have for its account.
    void noteUnmatchedColumns(const ConversionTemplate& source, const std::vector<std::string>& names,
                              std::size_t accountColumn, std::size_t columns, const std::string& account,
                              const std::vector<std::string>& row, std::size_t rowNumber);
    void failRow(std::size_t rowNumber, std::string_view mac, RowProblem problem, std::string account = {});
    bool EncryptOneFile(const std::filesystem::path& target);
    bool prepareTemplate(ConversionTemplate& source);
    // The Manual way's file: the template's bytes as they are (enciphered once for the run).
    DeviceResult WriteDeviceCopy(std::string_view mac, std::string_view bytes, std::string_view plain);
    // The Import File way's file: the template with the row's account values.
    DeviceResult WriteDeviceFromRow(const ConversionTemplate& source, std::string_view mac, std::string_view account,
                                    const std::vector<std::string>& names, const std::vector<std::string>& values,
                                    std::size_t count);
    // `plain`: the text before enciphering (the same as `bytes` without a key).
    // A <MAC>.cfg that is a link leading out of the folder is refused
    // (Failed, and linkRefused_ set).
    DeviceResult WriteDevice(std::string_view mac, std::string_view bytes, std::string_view plain);
    void count(DeviceResult result);
    // True (and noted in the summary) when the run is to stop before its next file.
    bool stopHere();
    void progress(std::size_t done);
    Answer ask(const std::string& text);

    UserInterface* ui_ = nullptr;
    DeviceFileOutput output_;
    std::vector<std::string> importHeader_;
    std::vector<std::vector<std::string>> importRows_;
    std::size_t importCount_ = 0;
    std::filesystem::path importPath_;             // the file to read again during the run (streamed rows)
    std::vector<std::size_t> importRowNumbers_;    // the file row of each kept device row
    RowReport importReport_;
    RowReport report_;
    // Per account text of the run: 1 for each column that matches no template line.
    std::unordered_map<std::string, std::vector<char>> unmatchedOfAccount_;
    std::vector<std::string> listedMacs_;
    std::vector<std::string> previewLines_;
    OverwriteAnswer lastAnswer_ = OverwriteAnswer::NoFile;
    std::filesystem::path sourcePath_;
    std::filesystem::path destinationFolder_;
    std::string cipherKey_;
    std::string rangeStart_;
    std::string rangeEnd_;
    std::size_t rangeCount_ = 0;
    bool breakFlag_ = false;
    bool linkRefused_ = false;    // the last WriteDevice refused a link leading out of the folder
    std::atomic<bool> cancelRequested_{false};
    ConversionSummary summary_;
    ConversionCipher* cipher_ = nullptr;    // during a run with a key
    std::string plainBuffer_;
    std::string cipherBuffer_;
};

}    // namespace ordalis
