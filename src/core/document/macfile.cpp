#include "core/document/macfile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <system_error>

#if defined(_WIN32)
#include <fstream>
#include <iterator>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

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

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

// The whole file into `bytes`; the open is the one question asked.
ExistingMacFile readWhole(const fs::path& path, std::string& bytes) {
    bytes.clear();
#if defined(_WIN32)
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error))) return ExistingMacFile::Missing;
    if (fs::is_directory(path, error)) return ExistingMacFile::Unreadable;
    std::ifstream in(path, std::ios::binary);
    if (!in) return ExistingMacFile::Unreadable;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() ? ExistingMacFile::Unreadable : ExistingMacFile::Read;
#else
    int file = -1;
    do {
        file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    } while (file < 0 && errno == EINTR);
    if (file < 0) return errno == ENOENT ? ExistingMacFile::Missing : ExistingMacFile::Unreadable;
    constexpr std::size_t kChunk = 1 << 16;
    bool complete = false;
    for (;;) {
        const std::size_t size = bytes.size();
        bytes.resize(size + kChunk);
        const ssize_t got = ::read(file, bytes.data() + size, kChunk);
        bytes.resize(size + (got > 0 ? static_cast<std::size_t>(got) : 0));
        if (got > 0 || (got < 0 && errno == EINTR)) continue;
        complete = got == 0;    // a folder fails here
        break;
    }
    ::close(file);
    return complete ? ExistingMacFile::Read : ExistingMacFile::Unreadable;
#endif
}

// The lines a per-MAC file keeps of a text, as readTextLines splits it.
void keptMacFileLines(std::string_view text, std::vector<std::string>& lines) {
    lines.clear();
    std::string_view rest = text;
    if (rest.starts_with(kByteOrderMark)) rest.remove_prefix(kByteOrderMark.size());
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        line = trimmed(line);
        // The comment test follows the trimming: an indented "# note" is a comment too.
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        lines.emplace_back(line);
    }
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

ExistingMacFile readExistingMacFileLines(const fs::path& path, std::vector<std::string>& lines, std::string& buffer) {
    lines.clear();
    const ExistingMacFile found = readWhole(path, buffer);
    if (found == ExistingMacFile::Read) keptMacFileLines(buffer, lines);
    return found;
}

std::vector<std::string> macFileLinesOf(std::string_view text) {
    std::vector<std::string> lines;
    keptMacFileLines(text, lines);
    return lines;
}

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

    std::string laidOut;
    CfgFileLayout layout(laidOut);
    const std::size_t header = laidOut.size();
    laidOutAt_.reserve(ordered_.size() + 1);
    sectionAfter_.reserve(ordered_.size());
    for (const std::string_view line : ordered_) {
        laidOutAt_.push_back(laidOut.size() - header);
        layout.add(line);
        sectionAfter_.push_back(layout.section());
    }
    laidOutAt_.push_back(laidOut.size() - header);
    laidOut_ = laidOut.substr(header);
}

void MacFileGenerator::addDocumentLines(CfgFileLayout& layout, std::size_t from, std::size_t to) const {
    // Up to the first line with a section the empty line in front depends on
    // what came before; after it the document's own layout holds.
    while (from < to && ordered_[from].find('.') == std::string_view::npos) layout.add(ordered_[from++]);
    if (from == to) return;
    layout.add(ordered_[from++]);
    if (from == to) return;
    const std::string_view bytes = laidOut_;
    layout.addLaidOut(bytes.substr(laidOutAt_[from], laidOutAt_[to] - laidOutAt_[from]), sectionAfter_[to - 1]);
}

MacFileGenerator::Columns MacFileGenerator::mapColumns(const std::vector<std::string>& headers) const {
    Columns mapped;
    mapped.headers = headers;
    // A column the model does not know ends every row: later columns are never looked at.
    for (std::size_t i = 1; i < headers.size() && i <= kLastModelColumn; ++i) {
        const ColumnPlan& plan =
            mapped.plans.emplace_back(columns_.planColumn(static_cast<int>(i), headers[i], phoneType_));
        if (plan.kind != ColumnKind::Index && plan.kind != ColumnKind::Item) break;
    }
    return mapped;
}

bool MacFileGenerator::accountAccepted(int accountColumn, const std::vector<std::string>& values) const {
    if (accountColumn == -1) return true;
    if (accountColumn < 0 || static_cast<std::size_t>(accountColumn) >= values.size()) return false;
    const std::string& account = values[static_cast<std::size_t>(accountColumn)];
    if (!isPositiveDecimal(account) || account.size() > 9) return false;
    return std::stol(account) <= accountCount_;
}

bool MacFileGenerator::composeInto(int accountColumn, const std::vector<std::string>& values, const Columns& columns,
                                   std::size_t count, std::vector<std::string>& existing, Scratch& scratch) const {
    scratch.bytes.clear();
    if (values.empty() || columns.headers.empty()) return false;
    if (!accountAccepted(accountColumn, values)) return false;

    // The row's lines, over the lines of the existing file.
    std::vector<Scratch::RowLine>& rowLines = scratch.rowLines;
    std::size_t& rowLineCount = scratch.rowLineCount;
    rowLineCount = 0;
    std::string& prefix = scratch.prefix;
    std::string& key = scratch.key;
    prefix.clear();
    static const std::string kEmpty;
    for (std::size_t i = 1; i < count && i <= columns.plans.size(); ++i) {
        const ColumnPlan& plan = columns.plans[i - 1];
        plan.apply(prefix);
        const std::string& value = i < values.size() ? values[i] : kEmpty;
        if (plan.kind == ColumnKind::Index) {
            prefix += value;
            prefix += '.';
            continue;
        }
        if (plan.kind != ColumnKind::Item) break;    // a column the model does not know ends the row
        key.assign(prefix);
        key += columns.headers[i];
        const auto sameKey = [&key](std::string_view line) {
            return line.find('=') != std::string_view::npos && equalIgnoringCase(lineKey(line), key);
        };
        // A row line has its "=" and its key noted.
        const auto sameRowKey = [&key](const Scratch::RowLine& line) { return equalIgnoringCase(line.key(), key); };
        const auto rowEnd = rowLines.begin() + static_cast<std::ptrdiff_t>(rowLineCount);
        const bool present =
            std::any_of(rowLines.begin(), rowEnd, sameRowKey) || std::any_of(existing.begin(), existing.end(), sameKey);
        // An empty cell leaves a value the file already has.
        if (value.empty() && present) continue;
        if (present) {
            existing.erase(std::remove_if(existing.begin(), existing.end(), sameKey), existing.end());
            std::size_t kept = 0;
            for (std::size_t r = 0; r < rowLineCount; ++r) {
                if (sameRowKey(rowLines[r])) continue;
                if (kept != r) std::swap(rowLines[kept], rowLines[r]);
                ++kept;
            }
            rowLineCount = kept;
        }
        if (rowLineCount == rowLines.size()) rowLines.emplace_back();
        Scratch::RowLine& line = rowLines[rowLineCount++];
        line.text.assign(key);
        line.text += " = ";
        line.text += value;
        // A value read from a quoted field may hold a line break; the line stays one line.
        std::replace_if(line.text.begin(), line.text.end(), isLineBreak, ' ');
        const std::string_view lineKeyText = lineKey(line.text);
        line.keyAt = static_cast<std::size_t>(lineKeyText.data() - line.text.data());
        line.keySize = lineKeyText.size();
    }

    // Document lines whose key the file or the row already has stay out.
    std::vector<std::string_view>& lines = scratch.fileLines;
    lines.assign(existing.begin(), existing.end());
    for (std::size_t r = 0; r < rowLineCount; ++r) lines.push_back(rowLines[r].text);
    if (lines.empty() && ordered_.empty()) return false;    // no line at all makes no cfg file
    std::vector<std::size_t>& blocked = scratch.blocked;
    blocked.clear();
    for (const std::string_view line : lines) {
        const auto found = positionOfKey_.find(lineKey(line));
        if (found != positionOfKey_.end()) blocked.push_back(found->second);
    }
    std::sort(blocked.begin(), blocked.end());
    blocked.erase(std::unique(blocked.begin(), blocked.end()), blocked.end());
    std::sort(lines.begin(), lines.end());

    // Both lists in byte order, merged straight into the file's layout: the
    // document lines before each of the file's lines, in runs between the
    // blocked ones.
    CfgFileLayout layout(scratch.bytes);
    std::size_t d = 0;
    auto nextBlocked = blocked.begin();
    const auto addDocumentUpTo = [&](std::size_t end) {
        while (d < end) {
            while (nextBlocked != blocked.end() && *nextBlocked < d) ++nextBlocked;
            if (nextBlocked != blocked.end() && *nextBlocked == d) {
                ++d;    // the file or the row has its key
                continue;
            }
            const std::size_t runEnd = nextBlocked == blocked.end() ? end : std::min(end, *nextBlocked);
            addDocumentLines(layout, d, runEnd);
            d = runEnd;
        }
    };
    for (const std::string_view line : lines) {
        addDocumentUpTo(
            static_cast<std::size_t>(std::lower_bound(ordered_.begin(), ordered_.end(), line) - ordered_.begin()));
        layout.add(line);
    }
    addDocumentUpTo(ordered_.size());
    return true;
}

std::optional<std::string> MacFileGenerator::compose(int accountColumn, const std::vector<std::string>& values,
                                                     const std::vector<std::string>& headers, std::size_t count,
                                                     std::vector<std::string> existing) const {
    Scratch scratch;
    if (!composeInto(accountColumn, values, mapColumns(headers), count, existing, scratch)) return std::nullopt;
    return std::move(scratch.bytes);
}

MacFileResult MacFileGenerator::generateRow(const fs::path& folder, int accountColumn,
                                            const std::vector<std::string>& values, const Columns& columns,
                                            std::size_t count) {
    if (values.empty() || columns.headers.empty()) return MacFileResult::NothingToWrite;
    // The MAC becomes a file name: nothing in it may lead out of the folder.
    if (!isPlainFileName(values[0])) return MacFileResult::NoFileName;
    if (!accountAccepted(accountColumn, values)) return MacFileResult::InvalidAccount;
    const fs::path path = folder / pathFromUtf8(values[0] + ".cfg");
    if (linksOutsideFolder(path, folder)) return MacFileResult::LinkOutsideFolder;
    const ExistingMacFile found = output_.existingMacFileLines(path, existing_, read_);
    if (found == ExistingMacFile::Unreadable) return MacFileResult::ExistingUnreadable;
    if (!composeInto(accountColumn, values, columns, count, existing_, scratch_)) return MacFileResult::NothingToWrite;
    switch (output_.write(path, scratch_.bytes, scratch_.bytes, found == ExistingMacFile::Read)) {
    case DeviceFileWrite::Written: break;
    // The name is taken by something the read did not find (a link to
    // nothing, or a file made meanwhile): it stays as it is.
    case DeviceFileWrite::Exists: return MacFileResult::ExistingUnreadable;
    case DeviceFileWrite::Failed: return MacFileResult::WriteFailed;
    }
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
