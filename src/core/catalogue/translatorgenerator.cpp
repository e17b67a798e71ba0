/*
 * Holds the header and parameter rows that make up a translator document, and turns them into file
 * bytes. LoadGeneratorHeader fills the header from INI sections and LoadParameterTable replaces
 * the rows. translatorDocumentBytes builds the document from both and serialises it through a
 * pugixml writer that collects a string. WriteTranslatorDocument adds path checks and writes those
 * bytes atomically. Both writers refuse an empty row list before building anything.
 */
#include "core/catalogue/translatorgenerator.h"

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "core/base/atomicfile.h"
#include "core/base/profile.h"
#include "core/catalogue/translatorgenerator_builder.h"
#include "core/catalogue/translatorgenerator_table.h"

namespace ordalis {

namespace {

// Passed as the size limit of every profile read in LoadGeneratorHeader.
constexpr std::size_t kProfileValueLimit = 2047;

// The document as the bytes of its file: one tab per level, UTF-8, no BOM.
std::string documentBytes(const pugi::xml_document& document) {
    struct StringWriter final : pugi::xml_writer {
        std::string bytes;
        void write(const void* data, std::size_t size) override { bytes.append(static_cast<const char*>(data), size); }
    } writer;
    document.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
    return std::move(writer.bytes);
}

}    // namespace

TranslatorGenerator& TranslatorGenerator::Instance() {
    static TranslatorGenerator instance;
    return instance;
}

void TranslatorGenerator::LoadGeneratorHeader(const std::filesystem::path& file) {
    const auto read = [&file](const std::string& section, const char* key) {
        return readProfileString(file, section, key, "", kProfileValueLimit);
    };
    header_.version = read("autopTranslator", "version");
    header_.dev = read("autopTranslator", "dev");
    header_.phoneTypes = read("autopTranslator", "phonetype");
    // Series slots map to 1-based sections: slot 0 reads "series1" and slot 4 reads "series5". A
    // missing section leaves both texts empty, and such a series is left out of the built
    // document.
    for (std::size_t n = 0; n < header_.series.size(); ++n) {
        const std::string section = "series" + std::to_string(n + 1);
        header_.series[n].name = read(section, "name");
        header_.series[n].members = read(section, "value");
    }
}

bool TranslatorGenerator::LoadParameterTable(const std::filesystem::path& file) {
    return ReadParameterTable(file) == TableStatus::Loaded;
}

TableStatus TranslatorGenerator::ReadParameterTable(const std::filesystem::path& file) {
    return readParameterTable(file, rows_);
}

std::optional<std::string> TranslatorGenerator::translatorDocumentBytes(GeneratedCounts* counts) const {
    if (rows_.empty()) return std::nullopt;
    pugi::xml_document document;
    const GeneratedCounts built = buildTranslatorDocument(header_, rows_, document);
    // The counts are handed out even when the document is then refused for having no objects.
    if (counts != nullptr) *counts = built;
    // A document without objects would not load.
    if (built.objects == 0) return std::nullopt;
    return documentBytes(document);
}

bool TranslatorGenerator::WriteTranslatorDocument(const std::filesystem::path& file, GeneratedCounts* counts) const {
    if (rows_.empty() || file.empty()) return false;
    // Without a document, whatever file is there stays.
    const auto bytes = translatorDocumentBytes(counts);
    if (!bytes) return false;
    std::error_code error;
    // A directory at the target path is refused before anything is written.
    if (std::filesystem::is_directory(file, error)) return false;
    return writeFileAtomically(file, *bytes);
}

}    // namespace ordalis
