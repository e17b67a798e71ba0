#include "core/base/profile.h"

#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

#include "core/base/atomicfile.h"
#include "core/base/filebytes.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    }
    return true;
}

enum class LineKind { Other, Section, Key };

// One line of a profile file, as offsets into the file's text.
struct Line {
    std::size_t begin = 0;         // first byte (after a byte-order mark on the first line)
    std::size_t contentEnd = 0;    // before the line end
    std::size_t end = 0;           // after the line end ("\n", "\r\n" or nothing at the end of the file)
    LineKind kind = LineKind::Other;
    std::string_view name;         // section or key name, trimmed
    std::string_view value;        // key value, trimmed
    std::size_t valueBegin = 0;    // offset of the value in the file (Key lines)
};

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t position = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (position < text.size()) {
        Line line;
        line.begin = position;
        const std::size_t newline = text.find('\n', position);
        line.end = newline == std::string_view::npos ? text.size() : newline + 1;
        line.contentEnd = newline == std::string_view::npos ? text.size() : newline;
        if (line.contentEnd > line.begin && text[line.contentEnd - 1] == '\r') --line.contentEnd;
        position = line.end;

        const std::string_view content = text.substr(line.begin, line.contentEnd - line.begin);
        const std::string_view body = trimmed(content);
        if (body.starts_with('[') && body.find(']') != std::string_view::npos) {
            line.kind = LineKind::Section;
            line.name = trimmed(body.substr(1, body.find(']') - 1));
        } else if (!body.starts_with(';') && body.find('=') != std::string_view::npos) {
            const std::size_t equals = content.find('=');
            line.kind = LineKind::Key;
            line.name = trimmed(content.substr(0, equals));
            std::size_t valueStart = equals + 1;
            while (valueStart < content.size() && isBlank(content[valueStart])) ++valueStart;
            line.valueBegin = line.begin + valueStart;
            line.value = trimmed(content.substr(valueStart));
        }
        lines.push_back(line);
    }
    return lines;
}

// Where a key sits: the first section of the name, and the first key of the name in it.
struct Location {
    std::optional<std::size_t> section;    // index of the section header line
    std::optional<std::size_t> key;        // index of the key line
    std::size_t sectionEnd = 0;            // index of the line after the section's last line
};

Location locate(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    Location where;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != LineKind::Section || !sameName(lines[i].name, section)) continue;
        where.section = i;
        std::size_t j = i + 1;
        for (; j < lines.size() && lines[j].kind != LineKind::Section; ++j) {
            if (!where.key && lines[j].kind == LineKind::Key && sameName(lines[j].name, key)) where.key = j;
        }
        where.sectionEnd = j;
        break;
    }
    return where;
}

// Drops a pair of matching quotes around a value, as the Windows profile functions do.
std::string_view unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// At most maxLength bytes, never ending inside a UTF-8 sequence.
std::string cutTo(std::string_view text, std::size_t maxLength) {
    if (text.size() <= maxLength) return std::string(text);
    std::size_t cut = maxLength;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut));
}

bool hasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// The line end the file already uses; new files get the Windows one.
std::string_view lineEndOf(std::string_view text) {
    const std::size_t newline = text.find('\n');
    if (newline == std::string_view::npos) return "\r\n";
    return (newline > 0 && text[newline - 1] == '\r') ? "\r\n" : "\n";
}

}    // namespace

std::string readProfileString(const fs::path& file, std::string_view section, std::string_view key,
                              std::string_view defaultValue, std::size_t maxLength) {
    const std::optional<std::string> text = readFileBytes(file);
    if (!text) return cutTo(defaultValue, maxLength);
    const std::vector<Line> lines = splitLines(*text);
    const Location where = locate(lines, trimmed(section), trimmed(key));
    if (!where.key) return cutTo(defaultValue, maxLength);
    return cutTo(unquoted(lines[*where.key].value), maxLength);
}

long readProfileInt(const fs::path& file, std::string_view section, std::string_view key, long defaultValue) {
    const std::string value = readProfileString(file, section, key, {}, 4095);
    if (value.empty()) return defaultValue;
    // Leading white space, an optional sign and the digits that follow; nothing numeric reads as 0.
    return std::strtol(value.c_str(), nullptr, 10);
}

bool writeProfileString(const fs::path& file, std::string_view section, std::string_view key, std::string_view value) {
    section = trimmed(section);
    key = trimmed(key);
    // Names or values that would break the line structure cannot be stored.
    if (section.empty() || key.empty() || hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value) ||
        section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos ||
        key.starts_with('[') || key.starts_with(';')) {
        return false;
    }

    std::string text;
    std::error_code error;
    if (fs::exists(file, error)) {
        std::optional<std::string> existing = readFileBytes(file);
        if (!existing) return false;
        text = std::move(*existing);
    }
    const std::vector<Line> lines = splitLines(text);
    const std::string_view lineEnd = lineEndOf(text);
    const Location where = locate(lines, section, key);
    const std::string keyLine = std::string(key) + "=" + std::string(value);

    std::string updated;
    if (where.key) {
        // Keep the key as written and the spacing after "=", replace only the value.
        const Line& line = lines[*where.key];
        updated = text.substr(0, line.valueBegin);
        updated += value;
        updated += text.substr(line.contentEnd);
    } else if (where.section) {
        // After the section's last non-blank line.
        std::size_t last = *where.section;
        for (std::size_t i = *where.section + 1; i < where.sectionEnd; ++i) {
            const Line& line = lines[i];
            if (!trimmed(std::string_view(text).substr(line.begin, line.contentEnd - line.begin)).empty()) last = i;
        }
        const Line& anchor = lines[last];
        updated = text.substr(0, anchor.end);
        if (anchor.end == anchor.contentEnd) updated += lineEnd;
        updated += keyLine;
        updated += lineEnd;
        updated += text.substr(anchor.end);
    } else {
        updated = text;
        if (!updated.empty() && updated.back() != '\n' && updated != kByteOrderMark) updated += lineEnd;
        updated += "[" + std::string(section) + "]";
        updated += lineEnd;
        updated += keyLine;
        updated += lineEnd;
    }
    return writeFileAtomically(file, updated);
}

}    // namespace ordalis
