/*
 * Reads, checks and writes cfg files. Reading goes from raw bytes to lines: a leading byte-order
 * mark is dropped, lines are split at LF with one CR removed, and comment, section and empty lines
 * are filtered out. Writing goes the other way: CfgFileLayout appends the header and then each
 * dotted line, adding an empty line whenever the text before the first dot changes. formatLines
 * runs one layout over a whole list, and writeCfgFile saves the result atomically.
 */
#include "core/document/cfgfile.h"

#include <algorithm>
#include <system_error>

#include "core/base/atomicfile.h"
#include "core/base/filebytes.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;

// The UTF-8 byte-order mark, skipped at the start of a file both by the first-line check and by
// the line splitter.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The cfg layout of lines in the given order; shared by both formatCfgFile forms.
template <typename Lines>
std::string formatLines(const Lines& lines) {
    // Each line costs at most its bytes, its LF and one empty line in front of it, so the reserve
    // covers the worst case: "a.x" then "b.y" need 4 + 5 = 9 of the 10 bytes reserved after the
    // header.
    std::size_t total = kCfgHeader.size();
    for (const std::string_view line : lines) total += line.size() + 2;
    std::string out;
    out.reserve(total);
    CfgFileLayout layout(out);
    for (const std::string_view line : lines) layout.add(line);
    return out;
}

}    // namespace

bool isUnifiedTemplate(const fs::path& path) {
    constexpr std::size_t kFirstLineLimit = 126;
    const auto head = readFileBytes(path, kFirstLineLimit);
    if (!head) return false;
    std::string_view line = *head;
    // The first line ends at LF or at a NUL byte; the explicit length 2 keeps the NUL in the set.
    // Only the first 126 bytes are read, so a longer first line is judged by its start.
    line = line.substr(0, line.find_first_of(std::string_view("\n\0", 2)));
    if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    constexpr std::string_view kVersion = "#!version:";
    if (!line.starts_with(kVersion)) return false;
    for (const char c : line.substr(kVersion.size())) {
        if (!isBlank(c)) return true;
    }
    return false;
}

std::optional<std::vector<std::string>> readTextLines(const fs::path& path) {
    const auto bytes = readFileBytes(path);
    if (!bytes) return std::nullopt;
    return splitTextLines(*bytes);
}

std::vector<std::string> splitTextLines(std::string_view text) {
    std::string_view rest = text;
    if (rest.starts_with(kByteOrderMark)) rest.remove_prefix(kByteOrderMark.size());
    std::vector<std::string> lines;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A last line without an LF takes the rest, and a final LF adds no empty line:
        // "a\r\n\nb\n" gives "a", "" and "b".
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // Only one CR is removed, so "a\r\r\n" gives "a\r".
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
    }
    return lines;
}

std::optional<std::vector<std::string>> readCfgLines(const fs::path& path) {
    auto lines = readTextLines(path);
    if (!lines) return std::nullopt;
    std::vector<std::string> kept;
    kept.reserve(lines->size());
    for (std::string& line : *lines) {
        // Comments and sections are recognised by their first byte, before trimming.
        if (line.empty() || line[0] == ';' || line[0] == '#' || line[0] == '[') continue;
        // Because the test above looks at the untrimmed first byte, a line starting with a space
        // and then ';' is kept as a document line.
        trimText(line);
        if (!line.empty()) kept.push_back(std::move(line));
    }
    return kept;
}

std::optional<std::string> formatCfgFile(const LineList& list) {
    // Because of this, writeCfgFile refuses an empty list instead of writing a file that holds
    // only the header.
    if (list.empty()) return std::nullopt;
    return formatLines(list);
}

std::optional<std::string> formatCfgFile(const std::vector<std::string_view>& lines) {
    if (lines.empty()) return std::nullopt;
    return formatLines(lines);
}

CfgFileLayout::CfgFileLayout(std::string& out) : out_(out) { out_ += kCfgHeader; }

void CfgFileLayout::add(std::string_view line) {
    const bool isFirst = first_;
    first_ = false;
    const std::size_t dot = line.find('.');
    // A line without a dot is dropped from the output but still counts as the first line.
    if (dot == std::string_view::npos) return;
    // The section is a view into the caller's line, which is why the lines must outlive the
    // layout: "account.1.label=x" gives "account".
    const std::string_view section = line.substr(0, dot);
    // The first section is taken from the list's first line only when that
    // line is written; otherwise it starts empty and the first written line
    // gets an empty line in front.
    if (isFirst) previous_ = section;
    // "account.1.a" followed by "account.2.b" stay together because both have the section
    // "account"; a following "network.x" gets an empty line in front.
    if (section != previous_) {
        out_ += '\n';
        previous_ = section;
    }
    out_ += line;
    out_ += '\n';
}

void CfgFileLayout::addLaidOut(std::string_view bytes, std::string_view lastSection) {
    out_ += bytes;
    // previous_ now views the caller's lastSection, so that text must stay valid until the next
    // add.
    previous_ = lastSection;
    first_ = false;
}

bool writeCfgFile(const fs::path& path, const LineList& list) {
    if (path.empty()) return false;
    const auto bytes = formatCfgFile(list);
    if (!bytes) return false;
    return writeFileAtomically(path, *bytes);
}

}    // namespace ordalis
