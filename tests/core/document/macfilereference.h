/*
 * Builds one per-MAC config file from a CSV row by plain linear scans. composeMacFile first checks
 * the row's account column. It then walks the columns in order and lets the column config classify
 * each one: index columns extend a dotted key prefix, item columns replace lines with the same
 * key, and any other kind ends the walk. Document lines whose key is still absent are appended
 * last, and the combined list is sorted and formatted.
 */
#pragma once

// The per-MAC file composed the plain way, step by step with linear scans
// over the working list and the document. MacFileGenerator must give the same
// bytes; the CSV generation benchmark measures it against this.

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/csvcolumnconfig.h"
#include "core/document/cfgfile.h"
#include "core/document/linelist.h"
#include "core/document/linetext.h"

namespace ordalis::reference {

// Each byte is lowered through unsigned char so bytes above 127 never reach tolower as negative
// values; keys of different length never match.
inline bool sameKeyIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Returns nullopt for an empty row or header list or a rejected account; existing is taken by
// value and becomes the working list.
inline std::optional<std::string> composeMacFile(const LineList& document, const CsvColumnConfig& columns,
                                                 std::string_view phoneType, int accountCount, int accountColumn,
                                                 const std::vector<std::string>& values,
                                                 const std::vector<std::string>& headers, std::size_t count,
                                                 std::vector<std::string> existing) {
    if (values.empty() || headers.empty()) return std::nullopt;
    if (accountColumn != -1) {
        if (accountColumn < 0 || static_cast<std::size_t>(accountColumn) >= values.size()) return std::nullopt;
        const std::string& account = values[static_cast<std::size_t>(accountColumn)];
        // An account must be 1 to 9 digits with no leading zero, e.g. "12" passes while "", "012"
        // and "1234567890" fail; nine digits keep stol in range.
        if (account.empty() || account[0] == '0' || account.size() > 9) return std::nullopt;
        for (char c : account) {
            if (c < '0' || c > '9') return std::nullopt;
        }
        // The account number may not exceed accountCount: "5" with accountCount 4 rejects the row.
        if (std::stol(account) > accountCount) return std::nullopt;
    }
    std::vector<std::string> f = std::move(existing);
    std::string prefix;
    // Column 0 is skipped and at most columns 1 to 49 are read, also bounded by count and the
    // header count; a row shorter than the headers gives empty values.
    for (std::size_t i = 1; i < count && i <= 49 && i < headers.size(); ++i) {
        const std::string value = i < values.size() ? values[i] : std::string();
        const ColumnKind kind = columns.MapColumn(static_cast<int>(i), headers[i], prefix, phoneType);
        if (kind == ColumnKind::Index) {
            // Index values chain: values "1" then "2" make the prefix "1.2." for later item keys.
            prefix += value + ".";
        } else if (kind == ColumnKind::Item) {
            const std::string key = prefix + headers[i];
            bool stop = false;
            // Every line whose key matches ignoring case is erased; j only advances when nothing
            // was erased, so the line shifted into slot j is still checked.
            for (std::size_t j = 0; j < f.size();) {
                if (f[j].find('=') != std::string::npos && sameKeyIgnoringCase(lineKey(f[j]), key)) {
                    // An empty value keeps the first matching line and adds nothing for this
                    // column.
                    if (value.empty()) {
                        stop = true;
                        break;
                    }
                    f.erase(f.begin() + static_cast<std::ptrdiff_t>(j));
                } else {
                    ++j;
                }
            }
            if (stop) continue;
            std::string line = key + " = " + value;
            // Line breaks in a cell become spaces so one cell yields exactly one output line.
            std::replace_if(
                line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
            f.push_back(line);
        } else {
            break;
        }
    }
    // Document lines only fill keys the row did not set; this comparison is case-sensitive, unlike
    // the item replacement above.
    for (const std::string& line : document) {
        const std::string_view key = lineKey(line);
        bool found = false;
        for (const std::string& have : f) {
            if (lineKey(have) == key) {
                found = true;
                break;
            }
        }
        if (!found) f.push_back(line);
    }
    LineList list(std::move(f));
    list.sort();
    return formatCfgFile(list);
}

}    // namespace ordalis::reference
