/*
 * Keeps the run's language in an atomic, translates English texts by searching the fixed table and
 * then the supplement, and stores the language in a file as a 4-byte little-endian value.
 */
#include "core/base/language.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <fstream>

#include "core/base/languagetable.h"

namespace ordalis {

namespace {
// Atomic, so any thread may call translate while start-up sets the language.
std::atomic<Language> runLanguage{Language::English};
}

Language currentLanguage() { return runLanguage.load(); }

void setCurrentLanguage(Language language) { runLanguage.store(language); }

std::string translate(std::string_view english) {
    // English needs no lookup; otherwise each call scans both tables front to back.
    if (currentLanguage() == Language::English) return std::string(english);
    for (const auto table : {translationTable(), supplementTable()}) {
        for (const auto& pair : table) {
            if (pair.english == english) return std::string(pair.chinese);
        }
    }
    return std::string(english);
}

Language readLanguageFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 4> bytes{};
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) return Language::English;
    // Example: the bytes 04 00 00 00 assemble to 4, Chinese; 09 00 00 00 give 9, English.
    const auto value = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24);
    return value == static_cast<std::int32_t>(Language::Chinese) ? Language::Chinese : Language::English;
}

bool writeLanguageFile(Language language, const std::filesystem::path& file) {
    const auto value = static_cast<std::uint32_t>(language);
    // Low byte first, matching readLanguageFile: Chinese writes 04 00 00 00.
    const std::array<char, 4> bytes{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                                    static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF)};
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), bytes.size());
    out.close();
    // Closing first makes a failed flush show in the stream state returned.
    return static_cast<bool>(out);
}

Language otherLanguage(Language language) {
    return language == Language::English ? Language::Chinese : Language::English;
}

}    // namespace ordalis
