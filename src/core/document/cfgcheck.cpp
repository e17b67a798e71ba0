#include "core/document/cfgcheck.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_map>

#include "core/catalogue/translatorconfig.h"
#include "core/document/linetext.h"

namespace ordalis {

namespace {

constexpr std::string_view kHeader = "#!version:1.0.0.1";
constexpr std::string_view kVersionMark = "#!version:";

bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A key with every all-digit part replaced by "#": keys of one pattern share
// it. Written into `shape`, whose buffer is reused from line to line.
void shapeOf(std::string_view key, std::string& shape) {
    shape.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = key.find('.', start);
        const std::string_view part = key.substr(start, dot == std::string_view::npos ? dot : dot - start);
        shape += isDigits(part) ? std::string_view("#") : part;
        if (dot == std::string_view::npos) return;
        shape += '.';
        start = dot + 1;
    }
}

// Characters of a UTF-8 text (continuation bytes not counted).
std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Edits (insert, delete, replace, swap of two neighbours) that turn `a` into `b`.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

// The numbers of a key's all-digit parts, in order.
std::vector<std::string_view> numbersOf(std::string_view key) {
    std::vector<std::string_view> numbers;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = key.find('.', start);
        const std::string_view part = key.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (isDigits(part)) numbers.push_back(part);
        if (dot == std::string_view::npos) return numbers;
        start = dot + 1;
    }
}

std::optional<long long> numberOf(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The key a pattern stands for nearest to `key`: its indexes take the key's
// numbers in order where they fit, else their first entry.
std::string nearestKey(const KeyPattern& pattern, const std::vector<std::string_view>& numbers) {
    std::string text;
    std::size_t next = 0;
    for (const KeySegment& segment : pattern.segments) {
        if (!text.empty()) text += '.';
        if (!segment.isIndex) {
            text += segment.text;
            continue;
        }
        const std::optional<long long> number =
            next < numbers.size() ? numberOf(numbers[next++]) : std::optional<long long>();
        text += number && *number >= segment.first && *number <= segment.last ? std::to_string(*number) : segment.text;
    }
    return text;
}

// Every pattern of the objects offered for `phoneType` ("" for any model).
std::vector<KeyPattern> patternsFor(const TranslatorConfig& catalogue, const CfgChecker::KeyCount& keyCount,
                                    const std::string& phoneType) {
    std::vector<KeyPattern> patterns;
    for (const ObjectInfo& object : catalogue.objects()) {
        if (object.name.empty() || !catalogue.IsPhoneTypeSupported(object.noSupDevs, phoneType)) continue;
        const int count = phoneType.empty() || !keyCount ? -1 : keyCount(object.name);
        std::vector<KeyPattern> rows = offeredKeyPatterns(catalogue, object, phoneType, count);
        std::move(rows.begin(), rows.end(), std::back_inserter(patterns));
    }
    return patterns;
}

}    // namespace

const char* severityName(FindingSeverity severity) { return severity == FindingSeverity::Error ? "error" : "warning"; }

CfgChecker::CfgChecker(const TranslatorConfig& catalogue, const KeyCount& keyCount, std::string phoneType)
    : catalogue_(catalogue), phoneType_(std::move(phoneType)) {
    add(offered_, patternsFor(catalogue, keyCount, phoneType_));
    add(known_, patternsFor(catalogue, keyCount, {}));
}

void CfgChecker::add(Index& index, std::vector<KeyPattern> patterns) {
    index.patterns = std::move(patterns);
    std::string shape;
    for (std::size_t i = 0; i < index.patterns.size(); ++i) {
        shapeOf(index.patterns[i].firstKey(), shape);
        index.byShape[shape].push_back(i);
    }
}

const KeyPattern* CfgChecker::find(const Index& index, std::string_view key, const std::string& shape, bool anyIndex) {
    const auto candidates = index.byShape.find(shape);
    if (candidates == index.byShape.end()) return nullptr;
    for (const std::size_t i : candidates->second) {
        if (index.patterns[i].matches(key, anyIndex)) return &index.patterns[i];
    }
    return nullptr;
}

std::vector<std::string> CfgChecker::suggestions(std::string_view key) const {
    const std::vector<std::string_view> numbers = numbersOf(key);
    const std::size_t limit = std::max<std::size_t>(2, key.size() / 5);
    std::vector<std::pair<std::size_t, std::string>> scored;
    for (const KeyPattern& pattern : offered_.patterns) {
        std::string candidate = nearestKey(pattern, numbers);
        const std::size_t gap =
            candidate.size() > key.size() ? candidate.size() - key.size() : key.size() - candidate.size();
        if (gap > limit) continue;
        const std::size_t distance = editDistance(key, candidate);
        if (distance <= limit) scored.emplace_back(distance, std::move(candidate));
    }
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> result;
    for (auto& [distance, candidate] : scored) {
        // Only the nearest: one typo should not bring every key one edit further.
        if (result.size() == 3 || distance > scored.front().first) break;
        if (std::find(result.begin(), result.end(), candidate) == result.end()) result.push_back(std::move(candidate));
    }
    return result;
}

std::string CfgChecker::rangeFinding(const KeyPattern& pattern, std::string_view key) const {
    const std::vector<std::string_view> numbers = numbersOf(key);
    std::size_t next = 0;
    for (const KeySegment& segment : pattern.segments) {
        if (!segment.isIndex || next >= numbers.size()) continue;
        const std::string_view number = numbers[next++];
        const std::optional<long long> value = numberOf(number);
        if (value && *value >= segment.first && *value <= segment.last) continue;
        const std::string allowed =
            segment.first > segment.last ? "none" : std::to_string(segment.first) + "-" + std::to_string(segment.last);
        return std::string(key) + ": index " + std::string(number) + " is beyond " + phoneType_ + "'s range (" +
               allowed + ")";
    }
    return std::string(key) + ": index beyond " + phoneType_ + "'s range";
}

std::string CfgChecker::valueFinding(const KeyPattern& pattern, std::string_view key, std::string_view value) const {
    const ItemInfo& item = *pattern.item;
    if (value.empty()) return {};
    if (item.type == "edit") {
        const std::size_t length = characterCount(value);
        if (item.edit.maxlength > 0 && length > static_cast<std::size_t>(item.edit.maxlength)) {
            return std::string(key) + ": value is " + std::to_string(length) + " characters long, at most " +
                   std::to_string(item.edit.maxlength) + " allowed";
        }
        return {};
    }
    if (item.type != "cmb") return {};
    const std::optional<long long> number = numberOf(value);
    const auto offered = [&](const CmbAttribute& choice) {
        return catalogue_.IsPhoneTypeSupported(choice.noSupDevs, phoneType_);
    };
    if (number && std::any_of(item.options.begin(), item.options.end(),
                              [&](const CmbAttribute& choice) { return choice.value == *number && offered(choice); })) {
        return {};
    }
    std::string allowed;
    for (const CmbAttribute& choice : item.options) {
        if (!offered(choice)) continue;
        if (!allowed.empty()) allowed += ", ";
        allowed += std::to_string(choice.value) + " (" + choice.show + ")";
    }
    return std::string(key) + ": value \"" + std::string(value) + "\" is not one of " +
           (allowed.empty() ? std::string("the choices (none offered)") : allowed);
}

CfgFinding CfgChecker::checkLine(std::string_view line) const {
    std::string shape;
    return checkLine(line, shape);
}

CfgFinding CfgChecker::checkLine(std::string_view line, std::string& shape) const {
    if (line.find('=') == std::string_view::npos) {
        return CfgFinding{0, FindingSeverity::Error, "line without \"=\": \"" + std::string(trimmed(line)) + "\""};
    }
    const std::string_view key = lineKey(line);
    if (key.empty()) return CfgFinding{0, FindingSeverity::Error, "line without a key before \"=\""};
    shapeOf(key, shape);
    if (const KeyPattern* pattern = find(offered_, key, shape, false)) {
        std::string message = valueFinding(*pattern, key, lineValue(line));
        return CfgFinding{0, FindingSeverity::Error, std::move(message)};
    }
    if (const KeyPattern* pattern = find(offered_, key, shape, true)) {
        return CfgFinding{0, FindingSeverity::Error, rangeFinding(*pattern, key)};
    }
    if (find(known_, key, shape, true) != nullptr) {
        return CfgFinding{0, FindingSeverity::Error, std::string(key) + ": not offered for " + phoneType_};
    }
    std::string message = std::string(key) + ": unknown key";
    const std::vector<std::string> closest = suggestions(key);
    for (std::size_t i = 0; i < closest.size(); ++i) message += (i == 0 ? "; did you mean " : " or ") + closest[i];
    if (!closest.empty()) message += "?";
    return CfgFinding{0, FindingSeverity::Error, std::move(message)};
}

std::vector<CfgFinding> CfgChecker::check(std::string_view text) const {
    std::vector<CfgFinding> findings;
    std::unordered_map<std::string_view, std::size_t> firstLineOfKey;
    firstLineOfKey.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::string shape;
    bool headerSeen = false;
    std::size_t number = 0;
    std::size_t start = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") start = 3;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        ++number;
        if (line.empty()) continue;
        if (!headerSeen) {
            headerSeen = true;
            if (line.substr(0, kVersionMark.size()) == kVersionMark) {
                if (line != kHeader) {
                    findings.push_back(
                        {number, FindingSeverity::Warning,
                         "header \"" + std::string(line) + "\", expected \"" + std::string(kHeader) + "\""});
                }
                continue;
            }
            findings.push_back({number, FindingSeverity::Error, "missing header \"" + std::string(kHeader) + "\""});
        }
        if (line.front() == '#') continue;    // a comment
        CfgFinding finding = checkLine(line, shape);
        if (!finding.message.empty()) {
            finding.line = number;
            findings.push_back(std::move(finding));
        }
        if (line.find('=') == std::string_view::npos) continue;
        const auto [first, added] = firstLineOfKey.emplace(lineKey(line), number);
        if (!added) {
            findings.push_back({number, FindingSeverity::Warning,
                                std::string(lineKey(line)) + ": key given twice (first on line " +
                                    std::to_string(first->second) + ")"});
        }
    }
    if (!headerSeen) findings.push_back({0, FindingSeverity::Error, "missing header \"" + std::string(kHeader) + "\""});
    return findings;
}

}    // namespace ordalis
