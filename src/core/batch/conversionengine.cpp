#include "core/batch/conversionengine.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <system_error>

#include "core/base/language.h"
#include "core/base/workingfile.h"
#include "core/batch/conversioncipher.h"
#include "core/batch/conversiontemplate.h"
#include "core/batch/conversiontext.h"
#include "core/batch/macaddress.h"
#include "core/batch/macfilereader.h"
#include "core/cipher/filecipher.h"
#include "core/document/cfgfile.h"
#include "core/document/linetext.h"
#include "core/document/macfileoutput.h"
#include "core/document/outputlink.h"
#include "core/document/utf8path.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;

// The generation looks at no more than this many fields of a device row.
constexpr std::size_t kMaxRowFields = 50;

constexpr char kWrongTemplate[] = "Please select the right template cfg file.";

std::string hexSix(unsigned long value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06lx", value);
    return digits;
}

// An account number a device list row can address: digits, the first not 0.
bool isAccountNumber(std::string_view text) {
    if (text.empty() || text[0] == '0') return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The MACs that more than one row of a device list names (ignoring case: one
// device). The values of every row's MAC are gathered while the list is read
// (8 bytes a row); the rows of the few repeated ones are looked up afterwards.
class RepeatedMacFinder {
public:
    void add(std::string_view mac) { values_.push_back(HexValue(mac)); }

    // Keeps the values that occur more than once; true when there are any.
    bool findRepeats() {
        std::sort(values_.begin(), values_.end());
        std::vector<unsigned long> repeats;
        for (std::size_t i = 1; i < values_.size(); ++i) {
            if (values_[i] == values_[i - 1] && (repeats.empty() || repeats.back() != values_[i])) {
                repeats.push_back(values_[i]);
            }
        }
        values_ = std::move(repeats);
        values_.shrink_to_fit();
        found_.assign(values_.size(), {});
        return !values_.empty();
    }

    // After findRepeats(): one device row, in file order.
    void row(const std::string& mac, std::size_t row) {
        const auto at = std::lower_bound(values_.begin(), values_.end(), HexValue(mac));
        if (at == values_.end() || *at != HexValue(mac)) return;
        RepeatedMac& entry = found_[static_cast<std::size_t>(at - values_.begin())];
        if (entry.rows.empty()) entry.mac = mac;
        entry.rows.push_back(row);
    }

    // In the order of their first rows.
    std::vector<RepeatedMac> take() {
        std::sort(found_.begin(), found_.end(),
                  [](const RepeatedMac& a, const RepeatedMac& b) { return a.rows.front() < b.rows.front(); });
        return std::move(found_);
    }

private:
    std::vector<unsigned long> values_;
    std::vector<RepeatedMac> found_;
};

}    // namespace

ConversionEngine& ConversionEngine::Instance() {
    static ConversionEngine engine;
    return engine;
}

ConversionEngine::ConversionEngine() = default;
ConversionEngine::~ConversionEngine() = default;

bool ConversionEngine::IsMac(std::string_view text) { return isMac(text); }

bool ConversionEngine::SetMacRange(std::string_view start, std::string_view end) {
    rangeStart_ = start;
    rangeEnd_ = end;
    if (IsMac(start) && IsMac(end)) {
        const unsigned long a = HexValue(start.substr(6));
        const unsigned long b = HexValue(end.substr(6));
        if (b < a) std::swap(rangeStart_, rangeEnd_);
        rangeCount_ = (a > b ? a - b : b - a) + 1;
        return true;
    }
    rangeStart_.clear();
    rangeEnd_.clear();
    rangeCount_ = 0;
    return false;
}

bool ConversionEngine::IsListedMac(std::string_view mac) const {
    const std::string wanted = lowerAscii(mac.substr(0, 12));
    return std::any_of(listedMacs_.begin(), listedMacs_.end(), [&wanted](const std::string& listed) {
        return lowerAscii(std::string_view(listed).substr(0, 12)) == wanted;
    });
}

bool ConversionEngine::AddListedMac(std::string_view mac) {
    if (!IsMac(mac) || IsListedMac(mac)) return false;
    listedMacs_.emplace_back(mac);
    return true;
}

void ConversionEngine::ClearImportRows() {
    importHeader_.clear();
    importRows_.clear();
    importRows_.shrink_to_fit();
    importCount_ = 0;
    importPath_.clear();
    importRowNumbers_.clear();
    importRowNumbers_.shrink_to_fit();
    importReport_ = {};
    report_ = {};
}

Result<MacFileVerdict> ConversionEngine::importMacFile(const fs::path& path, ImportRows rows) {
    ClearImportRows();
    MacFileReader reader(path);
    if (!reader.accepted()) {
        if (reader.failed()) return Failure{reader.errorDetail()};    // nothing could be read: no rows
        return reader.empty() ? MacFileVerdict::Read : MacFileVerdict::Refused;
    }
    std::vector<std::string> fields;
    RepeatedMacFinder repeats;
    while (reader.next(fields)) {
        ++importCount_;
        repeats.add(fields[0]);
        if (rows == ImportRows::Streamed) continue;
        if (fields.size() > kMaxRowFields) fields.resize(kMaxRowFields);
        importRows_.push_back(fields);
        importRowNumbers_.push_back(reader.lastRow());
    }
    if (reader.failed()) {
        // Rows read before a failure are not the whole list: use none of them.
        ClearImportRows();
        return Failure{reader.errorDetail()};
    }
    importHeader_ = reader.header();
    importReport_.failures = reader.skippedRows();
    importReport_.restored = reader.restoredMacs();
    if (repeats.findRepeats()) {
        // Their rows: from the rows kept, else from the file read once more.
        if (rows == ImportRows::Kept) {
            for (std::size_t r = 0; r < importRows_.size(); ++r) repeats.row(importRows_[r][0], importRowNumbers_[r]);
        } else {
            MacFileReader again(path);
            while (again.next(fields)) repeats.row(fields[0], again.lastRow());
        }
        importReport_.repeated = repeats.take();
    }
    report_ = importReport_;
    if (rows == ImportRows::Streamed) importPath_ = path;
    return MacFileVerdict::Read;
}

int ConversionEngine::LoadMacFile(const fs::path& path) {
    const auto imported = importMacFile(path);
    return imported && *imported == MacFileVerdict::Refused ? 1 : 3;
}

void ConversionEngine::LoadTemplatePreview(const fs::path& path) {
    previewLines_.clear();
    const auto lines = readTextLines(path);
    if (!lines) return;
    for (const std::string& line : *lines) {
        const std::string_view text = trimSpaces(line);
        if (text.starts_with('#')) continue;
        if (previewLines_.empty() && trimmed(text).empty()) continue;
        previewLines_.emplace_back(trimmed(text));
    }
}

int ConversionEngine::Run(RunKind kind, const fs::path& source, const fs::path& target, const fs::path& folder,
                          bool importMode) {
    destinationFolder_ = folder;
    // Working files a killed earlier run left in the folder go first.
    if (kind == RunKind::MacGeneration && !output_.dryRun()) removeStaleWorkingFiles(folder);
    sourcePath_ = source;
    summary_ = {};
    const bool fromList = kind == RunKind::MacGeneration && importMode;
    report_ = fromList ? importReport_ : RowReport{};
    summary_.skipped = report_.failures.size();
    unmatchedOfAccount_.clear();
    const bool result = kind == RunKind::MacGeneration ? GenerateDevices(importMode) : EncryptOneFile(target);
    std::stable_sort(report_.failures.begin(), report_.failures.end(),
                     [](const RowFailure& a, const RowFailure& b) { return a.row < b.row; });
    lastAnswer_ = OverwriteAnswer::NoFile;
    cancelRequested_ = false;
    return result && !summary_.cancelled ? 0 : 1;
}

bool ConversionEngine::prepareTemplate(ConversionTemplate& source) {
    switch (source.load(sourcePath_)) {
    case ConversionTemplate::Status::Ready: return true;
    case ConversionTemplate::Status::WrongTemplate:
        if (!breakFlag_ && ui_ != nullptr) ui_->showMessage(translate(kWrongTemplate), Icon::Warning);
        breakFlag_ = true;
        return false;
    case ConversionTemplate::Status::Unreadable: return false;
    }
    return false;
}

bool ConversionEngine::GenerateDevices(bool importMode) {
    if (listedMacs_.empty() && rangeCount_ < 1 && importCount_ == 0) return false;
    const bool manual = rangeCount_ >= 1 || !listedMacs_.empty();
    if (!importMode && !manual) return false;
    const std::size_t total = importMode ? importCount_ : rangeCount_ + listedMacs_.size();
    if (ui_ != nullptr) ui_->progressBegin(total);

    bool result = false;
    ConversionTemplate source;
    std::optional<ConversionCipher> cipher;
    if (!cipherKey_.empty()) cipher.emplace(cipherKey_);
    cipher_ = cipher ? &*cipher : nullptr;
    if (!prepareTemplate(source)) {
        summary_.failed = total;
    } else if (importMode) {
        result = GenerateFromRows(source);
    } else {
        // Every device file of the Manual way is the same: enciphered once.
        std::string bytes = source.copyBytes();
        if (cipher_ != nullptr && !cipher_->encipher(source.copyBytes(), bytes)) {
            summary_.failed = total;
        } else {
            if (rangeCount_ >= 1) GenerateRange(bytes, source.copyBytes());
            if (!listedMacs_.empty()) GenerateListed(bytes, source.copyBytes());
            // Single files that could not be made fail the run.
            result = summary_.failed == 0;
        }
    }
    cipher_ = nullptr;
    if (ui_ != nullptr) ui_->progressEnd();
    return result;
}

bool ConversionEngine::GenerateRange(const std::string& bytes, const std::string& plain) {
    const unsigned long first = HexValue(std::string_view(rangeStart_).substr(6));
    const std::string stem = rangeStart_.substr(0, 6);
    for (std::size_t i = 0; i < rangeCount_; ++i) {
        if (stopHere()) return true;
        writeCopy(stem + hexSix(first + i), bytes, plain);
        progress(i + 1);
    }
    return true;
}

void ConversionEngine::writeCopy(const std::string& mac, const std::string& bytes, const std::string& plain) {
    const DeviceResult result = WriteDeviceCopy(mac, bytes, plain);
    count(result);
    // A device of the Manual way has no row: the report names it by its MAC.
    if (result == DeviceResult::Failed) {
        failRow(0, mac, linkRefused_ ? RowProblem::LinkOutsideFolder : RowProblem::WriteFailed);
    }
}

bool ConversionEngine::GenerateListed(const std::string& bytes, const std::string& plain) {
    for (std::size_t j = 0; j < listedMacs_.size(); ++j) {
        if (stopHere()) return true;
        writeCopy(listedMacs_[j], bytes, plain);
        progress(rangeCount_ + j + 1);
    }
    return true;
}

bool ConversionEngine::GenerateFromRows(const ConversionTemplate& source) {
    // The account column: the first header field "account" after the MAC column.
    std::size_t accountColumn = 0;
    const std::size_t columns = std::min(importHeader_.size(), kMaxRowFields);
    std::vector<std::string> names;
    names.reserve(columns);
    for (std::size_t i = 0; i < columns; ++i) {
        const std::string name = lowerAscii(trimSpaces(importHeader_[i]));
        if (accountColumn == 0 && i > 0 && name == "account") accountColumn = i;
        names.push_back(NormaliseColumnName(name));
    }

    if (importPath_.empty()) {
        for (std::size_t r = 0; r < importRows_.size(); ++r) {
            if (!GenerateFromRow(source, names, accountColumn, columns, importRows_[r], importRowNumbers_[r])) {
                return false;
            }
            progress(r + 1);
        }
        return true;
    }
    // Streamed rows: the file read again, one row at a time.
    MacFileReader reader(importPath_);
    std::vector<std::string> row;
    std::size_t done = 0;
    while (reader.next(row)) {
        if (row.size() > kMaxRowFields) row.resize(kMaxRowFields);
        if (!GenerateFromRow(source, names, accountColumn, columns, row, reader.lastRow())) return false;
        progress(++done);
    }
    if (!reader.accepted() || reader.failed()) {
        // The file changed or broke since it was checked.
        const std::string reason = reader.failed() ? reader.errorDetail() : "The file changed while it was read.";
        if (ui_ != nullptr) ui_->showMessage("Cannot read " + pathToUtf8(importPath_) + ": " + reason, Icon::Error);
        count(DeviceResult::Failed);
        return false;
    }
    return true;
}

bool ConversionEngine::GenerateFromRow(const ConversionTemplate& source, const std::vector<std::string>& names,
                                       std::size_t accountColumn, std::size_t columns,
                                       const std::vector<std::string>& row, std::size_t rowNumber) {
    if (stopHere()) return false;
    // The MAC names the file: a row without one is no device.
    if (row.empty() || !IsMac(row[0])) return true;
    std::string account = "1";
    if (accountColumn > 0 && accountColumn < row.size() && !row[accountColumn].empty()) {
        account = row[accountColumn];
        // A spreadsheet number 2.0 is account 2.
        const std::size_t dot = account.find('.');
        if (dot != std::string::npos && dot > 0) account.resize(dot);
    }
    // A row for no account number would get the template unchanged: no file, and said.
    if (!isAccountNumber(account)) {
        failRow(rowNumber, row[0], RowProblem::InvalidAccount, account);
        ++summary_.skipped;
        return true;
    }
    noteUnmatchedColumns(source, names, accountColumn, columns, account, row, rowNumber);
    const DeviceResult result = WriteDeviceFromRow(source, row[0], account, names, row, columns);
    count(result);
    if (result == DeviceResult::Failed) {
        failRow(rowNumber, row[0], linkRefused_ ? RowProblem::LinkOutsideFolder : RowProblem::WriteFailed);
    }
    // A refused link fails its own row only.
    return (result != DeviceResult::Failed || linkRefused_) && result != DeviceResult::Stopped;
}

void ConversionEngine::noteUnmatchedColumns(const ConversionTemplate& source, const std::vector<std::string>& names,
                                            std::size_t accountColumn, std::size_t columns, const std::string& account,
                                            const std::vector<std::string>& row, std::size_t rowNumber) {
    // Which columns find no line is worked out once per account of the run.
    auto [entry, added] = unmatchedOfAccount_.try_emplace(account);
    std::vector<char>& unmatched = entry->second;
    if (added) {
        unmatched.assign(columns, 0);
        // Not the MAC column, nor the account column: those name the file and the account.
        for (std::size_t c = 1; c < columns; ++c) {
            if (c != accountColumn && !source.hasAccountKey(account, names[c])) unmatched[c] = 1;
        }
    }
    // An empty cell would change nothing anyway.
    for (std::size_t c = 1; c < columns && c < row.size(); ++c) {
        if (unmatched[c] == 0 || row[c].empty()) continue;
        report_.noteUnmatched(importHeader_[c], "account." + lowerAscii(account) + "." + names[c], rowNumber);
    }
}

void ConversionEngine::failRow(std::size_t rowNumber, std::string_view mac, RowProblem problem, std::string account) {
    RowFailure failure;
    failure.row = rowNumber;
    failure.mac = mac;
    failure.problem = problem;
    failure.accountLimit = -1;    // the template, not a model, decides which accounts there are
    failure.account = std::move(account);
    report_.failures.push_back(std::move(failure));
}

ConversionEngine::DeviceResult ConversionEngine::WriteDeviceCopy(std::string_view mac, std::string_view bytes,
                                                                 std::string_view plain) {
    const DeviceResult result = WriteDevice(mac, bytes, plain);
    // No row report names these MACs: the refusal is said here.
    if (linkRefused_ && ui_ != nullptr) {
        ui_->showMessage(translate("A link to a place outside the output folder is neither read nor written: ") +
                             pathToUtf8(destinationFolder_ / pathFromUtf8(std::string(mac) + ".cfg")),
                         Icon::Warning);
    }
    return result;
}

ConversionEngine::DeviceResult ConversionEngine::WriteDeviceFromRow(const ConversionTemplate& source,
                                                                    std::string_view mac, std::string_view account,
                                                                    const std::vector<std::string>& names,
                                                                    const std::vector<std::string>& values,
                                                                    std::size_t count) {
    linkRefused_ = false;
    if (lastAnswer_ == OverwriteAnswer::Closed) {
        breakFlag_ = true;
        return DeviceResult::Stopped;
    }
    plainBuffer_.clear();
    // A short row changes only the lines of the cells it has.
    source.composeRow(account, names, values, count, plainBuffer_);
    if (cipher_ == nullptr) return WriteDevice(mac, plainBuffer_, plainBuffer_);
    if (!cipher_->encipher(plainBuffer_, cipherBuffer_)) return DeviceResult::Failed;
    return WriteDevice(mac, cipherBuffer_, plainBuffer_);
}

ConversionEngine::DeviceResult ConversionEngine::WriteDevice(std::string_view mac, std::string_view bytes,
                                                             std::string_view plain) {
    linkRefused_ = false;
    if (lastAnswer_ == OverwriteAnswer::Closed) {
        breakFlag_ = true;
        return DeviceResult::Stopped;
    }
    const fs::path target = destinationFolder_ / pathFromUtf8(std::string(mac) + ".cfg");
    // Only a taken name can be a link: an exclusive create never follows one
    // (it fails on it), so a new file costs no look at the name beforehand.
    const auto refusedLink = [&] {
        linkRefused_ = linksOutsideFolder(target, destinationFolder_);
        return linkRefused_;
    };
    const auto write = [&](bool replace) {
        return output_.write(target, bytes, plain, replace) == DeviceFileWrite::Written ? DeviceResult::Written
                                                                                        : DeviceResult::Failed;
    };
    const auto kept = [&] {
        output_.keep(target);
        return DeviceResult::Kept;
    };
    if (lastAnswer_ == OverwriteAnswer::YesToAll) return refusedLink() ? DeviceResult::Failed : write(true);

    const DeviceFileWrite created = output_.write(target, bytes, plain, false);
    if (created != DeviceFileWrite::Exists) {
        // A new target: nobody was asked.
        if (lastAnswer_ != OverwriteAnswer::NoToAll) lastAnswer_ = OverwriteAnswer::NoFile;
        return created == DeviceFileWrite::Written ? DeviceResult::Written : DeviceResult::Failed;
    }
    if (refusedLink()) return DeviceResult::Failed;
    if (lastAnswer_ == OverwriteAnswer::NoToAll) return kept();
    lastAnswer_ = AskOverwrite(target);
    switch (lastAnswer_) {
    case OverwriteAnswer::Yes:
    case OverwriteAnswer::YesToAll: return write(true);
    case OverwriteAnswer::No:
    case OverwriteAnswer::NoToAll: return kept();
    case OverwriteAnswer::NoFile: return write(false);
    case OverwriteAnswer::Closed: breakFlag_ = true; return DeviceResult::Stopped;
    }
    return DeviceResult::Failed;
}

bool ConversionEngine::EncryptOneFile(const fs::path& target) {
    if (target.empty()) {
        count(DeviceResult::Failed);
        return false;
    }
    lastAnswer_ = AskOverwrite(target);
    if (lastAnswer_ == OverwriteAnswer::Closed) {
        breakFlag_ = true;
        count(DeviceResult::Stopped);
        return false;
    }
    if (lastAnswer_ == OverwriteAnswer::No || lastAnswer_ == OverwriteAnswer::NoToAll) {
        output_.keep(target);
        count(DeviceResult::Kept);
        return false;
    }
    if (output_.dryRun()) {
        // A dry run notes the target (without its cipher text) and reads nothing.
        const bool planned = output_.write(target, {}, {}, true) == DeviceFileWrite::Written;
        count(planned ? DeviceResult::Written : DeviceResult::Failed);
        return planned;
    }
    // The cipher text goes to a working file put in place only when complete,
    // so the user's file (the source, which may be the target itself) stays
    // whole until then, and no plain copy is ever written.
    std::error_code error;
    if (!fs::is_regular_file(sourcePath_, error)) {
        count(DeviceResult::Failed);
        return false;
    }
    const bool done = encipherCopy(sourcePath_, target, cipherKey_);
    count(done ? DeviceResult::Written : DeviceResult::Failed);
    return done;
}

OverwriteAnswer ConversionEngine::AskOverwrite(const fs::path& path) {
    if (!output_.exists(path)) return OverwriteAnswer::NoFile;
    // The file name and the fixed text are shown as they are, in both languages.
    const std::string text = pathToUtf8(path.filename()) + " has already been created.\n Do you want to overwrite?";
    switch (ask(text)) {
    case Answer::Yes: return OverwriteAnswer::Yes;
    case Answer::YesToAll: return OverwriteAnswer::YesToAll;
    case Answer::No: return OverwriteAnswer::No;
    case Answer::NoToAll: return OverwriteAnswer::NoToAll;
    default: return OverwriteAnswer::Closed;
    }
}

Answer ConversionEngine::ask(const std::string& text) {
    if (ui_ == nullptr) return Answer::Closed;
    return ui_->ask(text, Buttons::YesYesToAllNoNoToAll, Icon::Question);
}

void ConversionEngine::count(DeviceResult result) {
    switch (result) {
    case DeviceResult::Written: ++summary_.written; break;
    case DeviceResult::Kept: ++summary_.kept; break;
    case DeviceResult::Failed: ++summary_.failed; break;
    case DeviceResult::Stopped: ++summary_.stopped; break;
    }
}

bool ConversionEngine::stopHere() {
    if (cancelRequested_) summary_.cancelled = true;
    return summary_.cancelled;
}

void ConversionEngine::progress(std::size_t done) {
    if (ui_ != nullptr) ui_->progressStep(done);
}

}    // namespace ordalis
