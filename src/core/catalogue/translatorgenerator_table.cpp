/*
 * Reads the parameter table, a comma-separated text file, into ResCsvDataInfo rows.
 * readParameterTable checks the first line against the expected column names. It then splits each
 * non-blank line with splitTableLine, which fills a fixed set of fields and handles double-quoted
 * fields with doubled quotes. Rows reach the caller only when the whole file was read.
 */
#include "core/catalogue/translatorgenerator_table.h"

#include <fstream>

namespace ordalis {

namespace {

// Includes '\r', so the carriage return that getline leaves on CRLF lines is trimmed away.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string trimmed(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

// Reads a quoted field starting at the quote at `quote`. On success `value`
// holds the unquoted text followed by whatever stands between the closing
// quote and the next comma, and `next` is the position after that comma
// (npos at the end of the line). False when the quote is never closed.
bool readQuoted(std::string_view line, std::size_t quote, std::string& value, std::size_t& next) {
    value.clear();
    std::size_t p = quote + 1;
    while (p < line.size()) {
        if (line[p] != '"') {
            value += line[p++];
            continue;
        }
        if (p + 1 < line.size() && line[p + 1] == '"') {
            value += '"';
            p += 2;
            continue;
        }
        const std::size_t comma = line.find(',', p + 1);
        // Text between the closing quote and the comma is kept: "ab"c,x gives abc.
        value += line.substr(p + 1, comma == std::string_view::npos ? std::string_view::npos : comma - p - 1);
        next = comma == std::string_view::npos ? std::string_view::npos : comma + 1;
        return true;
    }
    // For an unclosed quote, the caller splits the field as plain text, quote included.
    return false;
}

}    // namespace

TableFields splitTableLine(std::string_view line) {
    TableFields fields;
    std::size_t pos = 0;
    for (std::string& field : fields) {
        // Once the line is used up, the remaining fields stay empty. Text past the last field is
        // dropped, since that field stops at its comma.
        if (pos == std::string_view::npos) break;
        std::size_t first = pos;
        while (first < line.size() && isSpace(line[first])) ++first;
        std::string quoted;
        std::size_t next = 0;
        if (first < line.size() && line[first] == '"' && readQuoted(line, first, quoted, next)) {
            field = trimmed(quoted);
            pos = next;
            continue;
        }
        const std::size_t comma = line.find(',', pos);
        if (comma == std::string_view::npos) {
            field = trimmed(line.substr(pos));
            pos = std::string_view::npos;
        } else {
            field = trimmed(line.substr(pos, comma - pos));
            pos = comma + 1;
        }
    }
    return fields;
}

bool isTableHeader(const TableFields& fields) {
    return fields[0] == "M7" && fields[1] == "no_sup_devs" && fields[2] == "range" && fields[3] == "WidgetType" &&
           fields[4] == "CmdDisplay";
}

TableStatus readParameterTable(const std::filesystem::path& file, std::vector<ResCsvDataInfo>& rows) {
    std::error_code error;
    if (file.empty() || std::filesystem::is_directory(file, error)) return TableStatus::CannotOpen;
    std::ifstream in(file, std::ios::binary);
    if (!in) return TableStatus::CannotOpen;

    std::string line;
    if (!std::getline(in, line)) return TableStatus::Empty;
    // A UTF-8 byte order mark before the header would otherwise spoil the match of "M7".
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
    // A blank first line counts as Empty only when nothing follows it; otherwise it fails the
    // header check.
    if (trimmed(line).empty() && in.peek() == std::char_traits<char>::eof()) return TableStatus::Empty;
    if (!isTableHeader(splitTableLine(line))) return TableStatus::BadHeader;

    std::vector<ResCsvDataInfo> read;
    while (std::getline(in, line)) {
        if (trimmed(line).empty()) continue;
        TableFields fields = splitTableLine(line);
        // Designated initializers must follow member order, so fields[3] (WidgetType) comes before
        // fields[2] (range) here.
        read.push_back(ResCsvDataInfo{.m7 = std::move(fields[0]),
                                      .noSupDevs = std::move(fields[1]),
                                      .widgetType = std::move(fields[3]),
                                      .range = std::move(fields[2]),
                                      .cmdDisplay = std::move(fields[4])});
    }
    // A read error leaves `rows` untouched, as when the file cannot be opened.
    if (in.bad()) return TableStatus::CannotOpen;
    rows = std::move(read);
    return TableStatus::Loaded;
}

}    // namespace ordalis
