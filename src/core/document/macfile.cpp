#include "core/document/macfile.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "core/catalogue/csvcolumnconfig.h"
#include "core/document/cfgfile.h"
#include "core/document/linetext.h"
#include "core/document/macfileoutput.h"
#include "core/document/outputlink.h"
#include "core/document/utf8path.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;

// The model looks at no more than this many columns after the MAC.
constexpr std::size_t kLastModelColumn = 49;

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y && std::tolower(x) != std::tolower(y)) return false;
    }
    return true;
}

bool isPositiveDecimal(std::string_view text) {
    if (text.empty() || text[0] == '0') return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> keptMacFileLines(std::vector<std::string> lines) {
    std::vector<std::string> kept;
    kept.reserve(lines.size());
    for (std::string& line : lines) {
        trimText(line);
        // The comment test follows the trimming: an indented "# note" is a comment too.
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        kept.push_back(std::move(line));
    }
    return kept;
}

}    // namespace

std::optional<std::string> firstUnknownColumn(const CsvColumnConfig& columns, std::string_view phoneType,
                                              const std::vector<std::string>& headers, std::size_t first) {
    std::string prefix;
    for (std::size_t i = first; i < headers.size() && i - first < kLastModelColumn; ++i) {
        const ColumnKind kind = columns.MapColumn(static_cast<int>(i - first + 1), headers[i], prefix, phoneType);
        if (kind == ColumnKind::Unknown) return headers[i];
        if (kind == ColumnKind::Index) prefix += "1.";    // any index value: only the column's kind counts
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> readExistingMacFileLines(const fs::path& path) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error))) return std::vector<std::string>{};
    auto lines = readTextLines(path);
    if (!lines) return std::nullopt;
    return keptMacFileLines(std::move(*lines));
}

std::vector<std::string> macFileLinesOf(std::string_view text) { return keptMacFileLines(splitTextLines(text)); }

MacFileGenerator::MacFileGenerator(ConfigDocument& document, const CsvColumnConfig& columns, std::string phoneType,
                                   int accountCount)
    : document_(document), columns_(columns), phoneType_(std::move(phoneType)), accountCount_(accountCount) {
    // Of lines with equal keys only the first in document order can be added:
    // once it is in the file, its key stops the others.
    std::unordered_map<std::string_view, bool> seen;
    const LineList& lines = document_.cfgLines();
    seen.reserve(lines.size());
    for (const std::string& line : lines) {
        if (seen.emplace(lineKey(line), true).second) ordered_.push_back(line);
    }
    std::sort(ordered_.begin(), ordered_.end());
    positionOfKey_.reserve(ordered_.size());
    for (std::size_t i = 0; i < ordered_.size(); ++i) positionOfKey_.emplace(lineKey(ordered_[i]), i);
}

bool MacFileGenerator::accountAccepted(int accountColumn, const std::vector<std::string>& values) const {
    if (accountColumn == -1) return true;
    if (accountColumn < 0 || static_cast<std::size_t>(accountColumn) >= values.size()) return false;
    const std::string& account = values[static_cast<std::size_t>(accountColumn)];
    if (!isPositiveDecimal(account) || account.size() > 9) return false;
    return std::stol(account) <= accountCount_;
}

std::optional<std::string> MacFileGenerator::compose(int accountColumn, const std::vector<std::string>& values,
                                                     const std::vector<std::string>& headers, std::size_t count,
                                                     std::vector<std::string> existing) const {
    if (values.empty() || headers.empty()) return std::nullopt;
    if (!accountAccepted(accountColumn, values)) return std::nullopt;

    std::vector<std::string>& file = existing;
    std::string prefix;
    static const std::string kEmpty;
    for (std::size_t i = 1; i < count && i <= kLastModelColumn && i < headers.size(); ++i) {
        const std::string& value = i < values.size() ? values[i] : kEmpty;
        const ColumnKind kind = columns_.MapColumn(static_cast<int>(i), headers[i], prefix, phoneType_);
        if (kind == ColumnKind::Index) {
            prefix += value;
            prefix += '.';
            continue;
        }
        if (kind != ColumnKind::Item) break;    // a column the model does not know ends the row
        const std::string key = prefix + headers[i];
        const auto sameKey = [&key](const std::string& line) {
            return line.find('=') != std::string::npos && equalIgnoringCase(lineKey(line), key);
        };
        const bool present = std::any_of(file.begin(), file.end(), sameKey);
        // An empty cell leaves a value the file already has.
        if (value.empty() && present) continue;
        if (present) file.erase(std::remove_if(file.begin(), file.end(), sameKey), file.end());
        std::string line = key + " = " + value;
        // A value read from a quoted field may hold a line break; the line stays one line.
        std::replace_if(
            line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        file.push_back(std::move(line));
    }

    // Document lines whose key the file or the row already has stay out.
    std::vector<bool> blocked(ordered_.size(), false);
    for (const std::string& line : file) {
        const auto found = positionOfKey_.find(lineKey(line));
        if (found != positionOfKey_.end()) blocked[found->second] = true;
    }
    std::sort(file.begin(), file.end());
    std::vector<std::string_view> merged;
    merged.reserve(file.size() + ordered_.size());
    std::size_t d = 0;
    const auto nextDocument = [&] {
        while (d < ordered_.size() && blocked[d]) ++d;
        return d < ordered_.size();
    };
    for (const std::string& line : file) {
        while (nextDocument() && ordered_[d] < std::string_view(line)) merged.push_back(ordered_[d++]);
        merged.push_back(line);
    }
    while (nextDocument()) merged.push_back(ordered_[d++]);
    return formatCfgFile(merged);    // none for an empty list: it makes no cfg file
}

MacFileResult MacFileGenerator::generateRow(const fs::path& folder, int accountColumn,
                                            const std::vector<std::string>& values,
                                            const std::vector<std::string>& headers, std::size_t count) {
    if (values.empty() || headers.empty()) return MacFileResult::NothingToWrite;
    // The MAC becomes a file name: nothing in it may lead out of the folder.
    if (!isPlainFileName(values[0])) return MacFileResult::NoFileName;
    if (!accountAccepted(accountColumn, values)) return MacFileResult::InvalidAccount;
    const fs::path path = folder / pathFromUtf8(values[0] + ".cfg");
    if (linksOutsideFolder(path, folder)) return MacFileResult::LinkOutsideFolder;
    auto existing = output_.existingMacFileLines(path);
    if (!existing) return MacFileResult::ExistingUnreadable;
    const bool replace = output_.exists(path);
    const auto bytes = compose(accountColumn, values, headers, count, std::move(*existing));
    if (!bytes) return MacFileResult::NothingToWrite;
    if (output_.write(path, *bytes, *bytes, replace) != DeviceFileWrite::Written) return MacFileResult::WriteFailed;
    if (!output_.dryRun()) document_.setSaved(true);
    return MacFileResult::Written;
}

bool generateMacFile(ConfigDocument& document, const CsvColumnConfig& columns, std::string_view phoneType,
                     int accountCount, const fs::path& folder, int accountColumn,
                     const std::vector<std::string>& values, const std::vector<std::string>& headers,
                     std::size_t count) {
    MacFileGenerator generator(document, columns, std::string(phoneType), accountCount);
    return generator.generate(folder, accountColumn, values, headers, count);
}

}    // namespace ordalis
