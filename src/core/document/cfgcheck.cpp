#include "core/document/cfgcheck.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <optional>

#include "core/base/language.h"
#include "core/base/textfields.h"
#include "core/catalogue/translatorconfig.h"
#include "core/document/linetext.h"

namespace ordalis {

namespace {

constexpr std::string_view kHeader = "#!version:1.0.0.1";
constexpr std::string_view kVersionMark = "#!version:";

bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

constexpr std::uint64_t kHashStart = 14695981039346656037ULL;
constexpr std::uint64_t kNumberPart = 0x2545F4914F6CDD1DULL;    // what every all-digit part counts as in a shape

constexpr std::uint64_t mix(std::uint64_t hash, std::uint64_t part) {
    hash = (hash ^ part) * 0x9E3779B97F4A7C15ULL;
    return hash ^ (hash >> 31);
}

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// A hash of `size` bytes at `bytes`, eight at a time; bytes up to `end` may
// be read (and are masked off) so a short tail costs one load.
std::uint64_t hashBytes(const char* bytes, std::size_t size, const char* end) {
    std::uint64_t hash = kHashStart ^ size;
    for (; size >= 8; bytes += 8, size -= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes, 8);
        hash = mix(hash, word);
    }
    if (size == 0) return hash;
    std::uint64_t word = 0;
    if (kLittleEndian && end - bytes >= 8) {
        std::memcpy(&word, bytes, 8);
        word &= ~std::uint64_t(0) >> (64 - 8 * size);
    } else {
        std::memcpy(&word, bytes, size);
    }
    return mix(hash, word);
}

// The high bit of every byte of `word` that is a digit.
constexpr std::uint64_t digitBytes(std::uint64_t word) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t low = word & kLow7;
    const std::uint64_t atLeast0 = low + 0x5050505050505050ULL;        // 0x30 + 0x50 = 0x80
    const std::uint64_t atLeastColon = low + 0x4646464646464646ULL;    // 0x3A + 0x46 = 0x80
    return atLeast0 & ~atLeastColon & ~word & 0x8080808080808080ULL;
}

std::size_t decimalLength(long long number) {
    std::size_t length = 1;
    for (; number >= 10; number /= 10) ++length;
    return length;
}

}    // namespace

// A key with its digits masked (eight bytes at a time), its runs of digits
// (where, how long, which number) and the hash of the masked key, as the
// quick look-up takes it.
struct CfgChecker::MaskedKey {
    struct Run {
        std::size_t start = 0;
        std::size_t length = 0;
        unsigned long long number = 0;
    };
    std::string_view text;
    std::string buffer;    // the masked key; kept from key to key, like `runs`
    std::vector<Run> runs;
    std::size_t runCount = 0;
    bool leadingZero = false;    // a number written with a leading zero
    std::uint64_t hash = 0;      // hashBytes() of the masked key

    // Masks `key`; the bytes from the key up to `end` may be read.
    void mask(std::string_view key, const char* end) {
        text = key;
        const char* const bytes = key.data();
        const std::size_t size = key.size();
        if (buffer.size() < size + 8) buffer.resize(std::max(size + 8, 2 * buffer.size()));
        if (runs.size() < size / 2 + 1) runs.resize(size / 2 + 1);
        char* const out = buffer.data();
        Run* const firstRun = runs.data();
        Run* next = firstRun;
        bool zeroFirst = false;
        std::uint64_t masked = kHashStart ^ size;
        for (std::size_t at = 0; at < size; at += 8) {
            const std::size_t left = size - at;
            std::uint64_t word = 0;
            if (end - (bytes + at) >= 8) {
                std::memcpy(&word, bytes + at, 8);
                if (left < 8) word &= ~std::uint64_t(0) >> (64 - 8 * left);
            } else {
                std::memcpy(&word, bytes + at, std::min<std::size_t>(left, 8));
            }
            std::uint64_t digits = digitBytes(word);
            const std::uint64_t maskedWord = word & ~((digits >> 7) * 0xFF);
            std::memcpy(out + at, &maskedWord, 8);
            masked = mix(masked, maskedWord);
            for (; digits != 0; digits &= digits - 1) {
                const std::size_t position = at + static_cast<std::size_t>(std::countr_zero(digits)) / 8;
                const auto digit = static_cast<unsigned>(bytes[position] - '0');
                if (next != firstRun && next[-1].start + next[-1].length == position) {
                    Run& run = next[-1];
                    zeroFirst = zeroFirst || (run.length == 1 && run.number == 0);
                    run.number = run.number * 10 + digit;
                    ++run.length;
                } else {
                    *next++ = Run{position, 1, digit};
                }
            }
        }
        runCount = static_cast<std::size_t>(next - firstRun);
        leadingZero = zeroFirst;
        hash = masked;
    }

    // A hash of the key itself: the masked key's with its numbers put back.
    std::uint64_t keyHash() const {
        std::uint64_t whole = hash;
        for (std::size_t r = 0; r < runCount; ++r) {
            whole = mix(whole, runs[r].number ^ (std::uint64_t(runs[r].length) << 56) ^ (runs[r].start << 40));
        }
        return whole;
    }
};

void CfgChecker::addMasked() {
    if constexpr (!kLittleEndian) return;    // the masking reads little-endian words
    constexpr std::size_t kMostVariants = 4096;
    masked_.usable = true;
    for (std::size_t i = 0; i < offered_.patterns.size(); ++i) {
        const KeyPattern& pattern = offered_.patterns[i];
        // How many digits each index can have; a pattern no key can match is left out.
        std::vector<std::size_t> longest;
        std::size_t variants = 1;
        bool matchable = true;
        for (const KeySegment& segment : pattern.segments) {
            if (!segment.isIndex) continue;
            if (!isDigits(segment.text) || segment.first > segment.last || segment.last < 0) {
                matchable = false;
                break;
            }
            longest.push_back(std::min<std::size_t>(18, decimalLength(segment.last)));
            variants *= longest.back();
            if (variants > kMostVariants) break;
        }
        if (!matchable) continue;
        if (variants > kMostVariants) {
            // Too many to enter: every key takes the other way.
            masked_ = MaskedIndex{};
            return;
        }
        std::vector<std::size_t> lengths(longest.size(), 1);
        for (;;) {
            MaskedVariant variant;
            variant.pattern = i;
            std::size_t index = 0;
            for (std::size_t s = 0; s < pattern.segments.size(); ++s) {
                const KeySegment& segment = pattern.segments[s];
                if (s > 0) {
                    variant.key += '.';
                    variant.masked += '.';
                }
                if (segment.isIndex) {
                    const std::size_t length = lengths[index++];
                    variant.runs.push_back({variant.key.size(), length, true, segment.first, segment.last});
                    variant.key.append(length, '\0');
                    variant.masked.append(length, '\0');
                    continue;
                }
                for (const char c : segment.text) {
                    if (isDigit(c)) {
                        const bool extends =
                            !variant.runs.empty() && !variant.runs.back().isIndex &&
                            variant.runs.back().start + variant.runs.back().length == variant.key.size();
                        if (!extends) variant.runs.push_back({variant.key.size(), 0, false, 0, 0});
                        ++variant.runs.back().length;
                    }
                    variant.key += c;
                    variant.masked += isDigit(c) ? '\0' : c;
                }
            }
            const std::string& masked = variant.masked;
            masked_.byMask[hashBytes(masked.data(), masked.size(), masked.data() + masked.size())].push_back(
                masked_.variants.size());
            masked_.variants.push_back(std::move(variant));
            // The next combination of lengths.
            std::size_t at = 0;
            while (at < lengths.size() && lengths[at] == longest[at]) lengths[at++] = 1;
            if (at == lengths.size()) break;
            ++lengths[at];
        }
    }
}

// The first offered pattern (in catalogue order) the key matches, when the
// quick look-up can tell: every pattern a key without leading zeros can
// match has an entry for its masked form, in catalogue order. None sends
// the key the other way (which finds what it does not).
std::optional<std::size_t> CfgChecker::findMasked(const MaskedKey& key) const {
    if (!masked_.usable || key.leadingZero) return std::nullopt;
    const auto candidates = masked_.byMask.find(key.hash);
    if (candidates == masked_.byMask.end()) return std::nullopt;
    const std::size_t size = key.text.size();
    for (const std::size_t v : candidates->second) {
        const MaskedVariant& variant = masked_.variants[v];
        if (variant.masked.size() != size || variant.runs.size() != key.runCount ||
            std::memcmp(variant.masked.data(), key.buffer.data(), size) != 0) {
            continue;
        }
        bool matches = true;
        for (std::size_t r = 0; matches && r < key.runCount; ++r) {
            const MaskedVariant::Run& expected = variant.runs[r];
            const MaskedKey::Run& given = key.runs[r];
            if (expected.start != given.start || expected.length != given.length) {
                matches = false;
            } else if (expected.isIndex) {
                const auto number = static_cast<long long>(given.number);
                matches = number >= expected.first && number <= expected.last;
            } else {
                matches = std::memcmp(key.text.data() + given.start, variant.key.data() + expected.start,
                                      expected.length) == 0;
            }
        }
        if (matches) return variant.pattern;
    }
    return std::nullopt;
}

namespace {

// The line each key of a text was first given on: an open-addressing table
// over the text's own bytes, so a line costs no copy and no allocation. One
// table serves every check of a thread: a large file's table is not asked of
// the system (and faulted in page by page) again for every file, and a new
// check empties it by starting a new generation instead of clearing it.
class FirstLines {
public:
    static FirstLines& ofThisThread() {
        thread_local FirstLines table;
        table.startCheck();
        return table;
    }

    // The line `key` was given on before, or 0 when it is new (it is then
    // remembered with `line`, which counts from 1).
    std::size_t firstOrAdd(std::string_view key, std::uint64_t hash, std::size_t line) {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        for (std::size_t at = hash & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[at];
            if (slot.generation != generation_) {
                slot = Slot{hash, key, line, generation_};
                ++used_;
                return 0;
            }
            if (slot.hash == hash && slot.key == key) return slot.line;
        }
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::string_view key;
        std::size_t line = 0;
        std::uint64_t generation = 0;    // the slot is empty unless it is the check's
    };

    void startCheck() {
        ++generation_;
        used_ = 0;
    }

    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<std::size_t>(1024, old.size() * 2), Slot{});
        for (const Slot& slot : old) {
            if (slot.generation != generation_) continue;
            std::size_t at = slot.hash & (slots_.size() - 1);
            while (slots_[at].generation == generation_) at = (at + 1) & (slots_.size() - 1);
            slots_[at] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    std::uint64_t generation_ = 0;
};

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
    addMasked();
}

// A key as the checker matches it: its dotted parts (where each lies,
// whether it is all digits and which number) and the hash of its shape
// (every all-digit part the same, so every key of a pattern has the pattern's).
struct CfgChecker::SplitKey {
    struct Part {
        std::size_t start = 0;
        std::size_t length = 0;
        bool digits = false;              // all digits, at least one
        unsigned long long number = 0;    // read when `digits`; 18 digits at the most make an index
    };
    std::string_view text;
    std::vector<Part> parts;    // the first `partCount` are the key's; kept from key to key
    std::size_t partCount = 0;
    std::uint64_t shape = 0;

    // Splits `key`; the bytes from the key up to `end` may be read (so a
    // word can be loaded where fewer bytes are left).
    void split(std::string_view key, const char* end) {
        text = key;
        if (parts.size() < key.size() + 1) parts.resize(key.size() + 1);    // a part has a byte at least, but the last
        const char* const bytes = key.data();
        const std::size_t size = key.size();
        Part* const firstPart = parts.data();
        Part* next = firstPart;
        std::uint64_t shapeHash = kHashStart;
        const auto addPart = [&](std::size_t start, std::size_t length) {
            const char* const part = bytes + start;
            bool digits = length > 0 && isDigit(part[0]);
            unsigned long long number = 0;
            for (std::size_t i = 0; digits && i < length; ++i) {
                digits = isDigit(part[i]);
                number = number * 10 + static_cast<unsigned>(part[i] - '0');
            }
            *next++ = Part{start, length, digits, number};
            shapeHash = mix(shapeHash, digits ? kNumberPart : hashBytes(part, length, end));
        };
        std::size_t start = 0;
        std::size_t at = 0;
        if constexpr (kLittleEndian) {
            // The dots eight bytes at a time: the high bit of each byte that is a dot.
            constexpr std::uint64_t kDots = 0x2E2E2E2E2E2E2E2EULL;
            constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
            for (; at < size && end - (bytes + at) >= 8; at += 8) {
                std::uint64_t word = 0;
                std::memcpy(&word, bytes + at, 8);
                const std::uint64_t x = word ^ kDots;
                std::uint64_t dots = ~(((x & kLow7) + kLow7) | x | kLow7);
                if (size - at < 8) dots &= ~std::uint64_t(0) >> (64 - 8 * (size - at));
                for (; dots != 0; dots &= dots - 1) {
                    const std::size_t dot = at + static_cast<std::size_t>(std::countr_zero(dots)) / 8;
                    addPart(start, dot - start);
                    start = dot + 1;
                }
            }
        }
        for (; at < size; ++at) {
            if (bytes[at] != '.') continue;
            addPart(start, at - start);
            start = at + 1;
        }
        addPart(start, size - start);
        partCount = static_cast<std::size_t>(next - firstPart);
        shape = shapeHash;
    }
};

void CfgChecker::add(Index& index, std::vector<KeyPattern> patterns) const {
    index.patterns = std::move(patterns);
    SplitKey first;
    for (std::size_t i = 0; i < index.patterns.size(); ++i) {
        const KeyPattern& pattern = index.patterns[i];
        Compiled compiled;
        compiled.firstPart = index.parts.size();
        for (const KeySegment& segment : pattern.segments) {
            if (segment.isIndex) {
                // An index always shows a number; one that does not never matches a key.
                const bool number = isDigits(segment.text);
                index.parts.push_back(PatternPart{
                    number ? PatternPart::Kind::Index : PatternPart::Kind::Never, {}, segment.first, segment.last});
                continue;
            }
            std::size_t start = 0;
            for (;;) {
                const std::size_t dot = segment.text.find('.', start);
                index.parts.push_back(PatternPart{PatternPart::Kind::Text, segment.text.substr(start, dot - start)});
                if (dot == std::string::npos) break;
                start = dot + 1;
            }
        }
        compiled.partCount = index.parts.size() - compiled.firstPart;
        const std::string key = pattern.firstKey();
        first.split(key, key.data() + key.size());
        const ItemInfo& item = *pattern.item;
        if (item.type == "edit") {
            compiled.value.kind = ValueRule::Kind::Edit;
            compiled.value.maxlength = item.edit.maxlength;
        } else if (item.type == "cmb") {
            compiled.value.kind = ValueRule::Kind::List;
            for (const CmbAttribute& choice : item.options) {
                if (catalogue_.IsPhoneTypeSupported(choice.noSupDevs, phoneType_))
                    compiled.value.values.push_back(choice.value);
            }
        }
        index.compiled.push_back(std::move(compiled));
        index.byShape[first.shape].push_back(i);
    }
}

// The first pattern (in catalogue order) the key matches: of those sharing
// its shape hash, the first whose fixed parts equal the key's and whose
// index parts take the key's numbers (in their runs, unless `anyIndex`).
std::optional<std::size_t> CfgChecker::find(const Index& index, const SplitKey& key, bool anyIndex) {
    const auto candidates = index.byShape.find(key.shape);
    if (candidates == index.byShape.end()) return std::nullopt;
    for (const std::size_t i : candidates->second) {
        const Compiled& compiled = index.compiled[i];
        if (compiled.partCount != key.partCount) continue;
        const auto matches = [&] {
            for (std::size_t at = 0; at < key.partCount; ++at) {
                const PatternPart& part = index.parts[compiled.firstPart + at];
                const SplitKey::Part& given = key.parts[at];
                switch (part.kind) {
                case PatternPart::Kind::Text:
                    if (key.text.substr(given.start, given.length) != part.text) return false;
                    break;
                case PatternPart::Kind::Index: {
                    if (!given.digits || given.length > 18) return false;
                    const auto number = static_cast<long long>(given.number);
                    if (!anyIndex && (number < part.first || number > part.last)) return false;
                    break;
                }
                case PatternPart::Kind::Never: return false;
                }
            }
            return true;
        };
        if (matches()) return i;
    }
    return std::nullopt;
}

// True when the value surely passes checkItemValue(); false leaves it to checkItemValue().
bool CfgChecker::valueFine(const ValueRule& rule, std::string_view value) {
    if (value.empty()) return true;
    switch (rule.kind) {
    case ValueRule::Kind::Free: return true;
    case ValueRule::Kind::Edit: return rule.maxlength <= 0 || value.size() <= static_cast<std::size_t>(rule.maxlength);
    case ValueRule::Kind::List: {
        const bool negative = value.front() == '-';
        const std::string_view digits = value.substr(negative ? 1 : 0);
        if (digits.empty() || digits.size() > 18) return false;
        long long number = 0;
        for (const char c : digits) {
            if (!isDigit(c)) return false;
            number = number * 10 + (c - '0');
        }
        if (negative) number = -number;
        return std::find(rule.values.begin(), rule.values.end(), number) != rule.values.end();
    }
    }
    return false;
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
        if (segment.first > segment.last) {
            return fillFields(translate("{key}: index {index} is beyond {model}'s range (none)"),
                              {{"key", key}, {"index", number}, {"model", phoneType_}});
        }
        const std::string allowed = std::to_string(segment.first) + "-" + std::to_string(segment.last);
        return fillFields(translate("{key}: index {index} is beyond {model}'s range ({allowed})"),
                          {{"key", key}, {"index", number}, {"model", phoneType_}, {"allowed", allowed}});
    }
    return fillFields(translate("{key}: index beyond {model}'s range"), {{"key", key}, {"model", phoneType_}});
}

std::string checkItemValue(const TranslatorConfig& catalogue, std::string_view phoneType, const ItemInfo& item,
                           std::string_view key, std::string_view value) {
    if (value.empty()) return {};
    if (item.type == "edit") {
        if (item.edit.maxlength <= 0 || value.size() <= static_cast<std::size_t>(item.edit.maxlength)) return {};
        const std::size_t length = characterCount(value);
        if (length <= static_cast<std::size_t>(item.edit.maxlength)) return {};
        return fillFields(
            translate("{key}: value is {length} characters long, at most {max} allowed"),
            {{"key", key}, {"length", std::to_string(length)}, {"max", std::to_string(item.edit.maxlength)}});
    }
    if (item.type != "cmb") return {};
    const std::optional<long long> number = numberOf(value);
    const auto offered = [&](const CmbAttribute& choice) {
        return catalogue.IsPhoneTypeSupported(choice.noSupDevs, phoneType);
    };
    if (number && std::any_of(item.options.begin(), item.options.end(),
                              [&](const CmbAttribute& choice) { return choice.value == *number && offered(choice); })) {
        return {};
    }
    std::string allowed;
    for (const CmbAttribute& choice : item.options) {
        if (!offered(choice)) continue;
        if (!allowed.empty()) allowed += ", ";
        allowed += std::to_string(choice.value) + " (" + translate(choice.show) + ")";
    }
    if (allowed.empty()) {
        return fillFields(translate("{key}: value \"{value}\" is not one of the choices (none offered)"),
                          {{"key", key}, {"value", value}});
    }
    return fillFields(translate("{key}: value \"{value}\" is not one of {choices}"),
                      {{"key", key}, {"value", value}, {"choices", allowed}});
}

std::string CfgChecker::keyFinding(const SplitKey& split, std::string_view value) const {
    const std::string_view key = split.text;
    if (const auto pattern = find(offered_, split, false)) {
        if (valueFine(offered_.compiled[*pattern].value, value)) return {};
        return checkItemValue(catalogue_, phoneType_, *offered_.patterns[*pattern].item, key, value);
    }
    if (const auto pattern = find(offered_, split, true)) return rangeFinding(offered_.patterns[*pattern], key);
    if (find(known_, split, true)) {
        return fillFields(translate("{key}: not offered for {model}"), {{"key", key}, {"model", phoneType_}});
    }
    const std::vector<std::string> closest = suggestions(key);
    if (closest.empty()) return fillFields(translate("{key}: unknown key"), {{"key", key}});
    std::string keys;
    for (std::size_t i = 0; i < closest.size(); ++i) keys += (i == 0 ? std::string() : translate(" or ")) + closest[i];
    return fillFields(translate("{key}: unknown key; did you mean {keys}?"), {{"key", key}, {"keys", keys}});
}

namespace {

std::string noEqualsMessage(std::string_view line) {
    return fillFields(translate("line without \"=\": \"{line}\""), {{"line", trimmed(line)}});
}

std::string missingHeaderMessage() {
    return fillFields(translate("missing header \"{header}\""), {{"header", kHeader}});
}

}    // namespace

struct CfgChecker::Scratch {
    MaskedKey masked;
    SplitKey split;
};

std::string CfgChecker::lineFinding(std::string_view key, std::string_view value, const char* end,
                                    Scratch& scratch) const {
    scratch.masked.mask(key, end);
    if (key.empty()) return translate("line without a key before \"=\"");
    if (const auto pattern = findMasked(scratch.masked)) {
        if (valueFine(offered_.compiled[*pattern].value, value)) return {};
        return checkItemValue(catalogue_, phoneType_, *offered_.patterns[*pattern].item, key, value);
    }
    scratch.split.split(key, end);
    return keyFinding(scratch.split, value);
}

CfgFinding CfgChecker::checkLine(std::string_view line) const {
    if (line.find('=') == std::string_view::npos) return CfgFinding{0, FindingSeverity::Error, noEqualsMessage(line)};
    Scratch scratch;
    return CfgFinding{0, FindingSeverity::Error,
                      lineFinding(lineKey(line), lineValue(line), line.data() + line.size(), scratch)};
}

std::vector<CfgFinding> CfgChecker::check(std::string_view text) const {
    std::vector<CfgFinding> findings;
    FirstLines& firstLines = FirstLines::ofThisThread();
    Scratch scratch;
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
                    findings.push_back({number, FindingSeverity::Warning,
                                        fillFields(translate("header \"{header}\", expected \"{expected}\""),
                                                   {{"header", line}, {"expected", kHeader}})});
                }
                continue;
            }
            findings.push_back({number, FindingSeverity::Error, missingHeaderMessage()});
        }
        if (line.front() == '#') continue;    // a comment
        // The line is split once here; checkLine() does the same for one line.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            findings.push_back({number, FindingSeverity::Error, noEqualsMessage(line)});
            continue;
        }
        const std::string_view key = trimmed(line.substr(0, equals));
        std::string message = lineFinding(key, trimmed(line.substr(equals + 1)), text.data() + text.size(), scratch);
        if (!message.empty()) findings.push_back({number, FindingSeverity::Error, std::move(message)});
        if (const std::size_t first = firstLines.firstOrAdd(key, scratch.masked.keyHash(), number)) {
            findings.push_back({number, FindingSeverity::Warning,
                                fillFields(translate("{key}: key given twice (first on line {line})"),
                                           {{"key", key}, {"line", std::to_string(first)}})});
        }
    }
    if (!headerSeen) findings.push_back({0, FindingSeverity::Error, missingHeaderMessage()});
    return findings;
}

}    // namespace ordalis
