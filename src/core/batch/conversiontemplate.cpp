/*
 * Reads a unified template once into normalised lines and a CR LF copy, and indexes every line
 * holding an "=" by its lowered, trimmed key. composeRow later copies those lines, replacing the
 * ones whose key is an account key named by a row's column. load must return Ready before the
 * other members give anything useful, since a failed load leaves the lines, copy and index empty.
 */
#include "core/batch/conversiontemplate.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/batch/conversiontext.h"

namespace ordalis {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kVersionLine = "#!version:";
constexpr std::string_view kLineEnd = "\r\n";

}    // namespace

ConversionTemplate::Status ConversionTemplate::load(const fs::path& path) {
    // Clearing first means a failed load keeps nothing from an earlier template.
    copy_.clear();
    lines_.clear();
    linesOfKey_.clear();
    std::error_code error;
    // A missing path or a directory counts as Unreadable, and the error_code overload keeps the
    // check from throwing.
    if (!fs::is_regular_file(path, error)) return status_ = Status::Unreadable;
    std::ifstream in(path, std::ios::binary);
    if (!in) return status_ = Status::Unreadable;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reaching the end sets eof and fail on the stream, not bad, so only a real read error ends
    // here.
    if (in.bad()) return status_ = Status::Unreadable;

    std::string_view rest = bytes;
    bool started = false;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // Without a further newline the rest is the last line; a file ending in a newline yields
        // no empty final line.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        // The mark is dropped at the start of any line, not only the first.
        if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
        if (!started) {
            if (line.empty()) continue;
            if (!line.starts_with(kVersionLine)) return status_ = Status::WrongTemplate;
            started = true;
        }
        lines_.emplace_back(line);
        copy_ += line;
        copy_ += kLineEnd;
    }
    // An empty file, or one holding only empty lines, never reaches the version line.
    if (!started) return status_ = Status::WrongTemplate;

    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string_view line = trimSpaces(lines_[i]);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        // For "  Account.1.User = x" the key is "account.1.user"; a repeated key keeps all its
        // line indices in ascending order.
        linesOfKey_[lowerAscii(trimSpaces(line.substr(0, equals)))].push_back(i);
    }
    return status_ = Status::Ready;
}

bool ConversionTemplate::hasAccountKey(std::string_view account, std::string_view name) const {
    // Only the account is lowered here; `name` is used as passed.
    std::string key = "account." + lowerAscii(account) + ".";
    key += name;
    return linesOfKey_.contains(key);
}

void ConversionTemplate::composeRow(std::string_view account, const std::vector<std::string>& names,
                                    const std::vector<std::string>& values, std::size_t columns,
                                    std::string& out) const {
    changes_.clear();
    // With 5 columns, 4 names and 3 values, only columns 0 to 2 are looked up.
    const std::size_t used = std::min({columns, names.size(), values.size()});
    std::string key = "account." + lowerAscii(account) + ".";
    const std::size_t stem = key.size();
    for (std::size_t column = 0; column < used; ++column) {
        key.resize(stem);
        key += names[column];
        const auto found = linesOfKey_.find(key);
        if (found == linesOfKey_.end()) continue;
        for (const std::size_t line : found->second) changes_.emplace_back(line, column);
    }
    // The first column whose key matches a line wins.
    std::stable_sort(changes_.begin(), changes_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    out.reserve(out.size() + copy_.size() + 64);
    std::size_t next = 0;
    // lines_.size() matches no real line index, so the first change is never skipped.
    std::size_t last = lines_.size();
    for (const auto& [line, column] : changes_) {
        if (line == last) continue;    // an earlier column already changed it
        last = line;
        for (; next < line; ++next) {
            out += lines_[next];
            out += kLineEnd;
        }
        const std::string_view trimmedLine = trimSpaces(lines_[line]);
        // The rebuilt line keeps only the lowered key; its spacing and the old value are dropped.
        out += lowerAscii(trimSpaces(trimmedLine.substr(0, trimmedLine.find('='))));
        out += '=';
        // A value read from a quoted field may hold a line break; the line stays one line.
        for (const char c : values[column]) out += (c == '\r' || c == '\n') ? ' ' : c;
        out += kLineEnd;
        next = line + 1;
    }
    // Lines after the last change, or all lines when no column matched, are copied as they are.
    for (; next < lines_.size(); ++next) {
        out += lines_[next];
        out += kLineEnd;
    }
}

}    // namespace ordalis
