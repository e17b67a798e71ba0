#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ordalis {

// One phone-type series of the family: its name and its member phone types.
struct GeneratorSeries {
    std::string name;
    std::string members;
};

// The header data of a generated translator document (GenerateRes.cfg).
struct GeneratorHeader {
    std::string version;       // root "version" attribute
    std::string dev;           // root "dev" attribute
    std::string phoneTypes;    // every phone type of the family, "/"-separated
    std::array<GeneratorSeries, 5> series;
};

// One row of the parameter table (Res.csv), fields trimmed.
struct ResCsvDataInfo {
    std::string m7;            // dotted key; "X"/"Y" segments stand for indexes
    std::string noSupDevs;     // empty, "Y(a/b)" or "N(a/b)"
    std::string widgetType;    // "cmb" for a list of choices, else free text
    std::string range;         // index ranges in placeholder order, ";"-separated
    std::string cmdDisplay;    // choices of a "cmb" key, ";"-separated
};

// What reading a parameter table came to.
enum class TableStatus {
    Loaded,        // header accepted, rows replaced
    CannotOpen,    // missing or unreadable file
    Empty,         // no header line
    BadHeader,     // the first line is not the expected column list
};

// Figures of a written document.
struct GeneratedCounts {
    std::size_t objects = 0;        // top-level objects
    std::size_t items = 0;          // items at every level
    std::size_t skippedRows = 0;    // rows whose key has no "."
};

// Turns a parameter table into a translator document that LoadTranslator reads.
// Start-up runs it once: LoadGeneratorHeader, then LoadParameterTable and, when
// that succeeded, WriteTranslatorDocument.
class TranslatorGenerator final {
public:
    // The process-wide generator whose inputs stay loaded until the program ends.
    static TranslatorGenerator& Instance();

    // Reads version, dev, phonetype and the five series from an INI file.
    // Missing file or keys read as empty texts.
    void LoadGeneratorHeader(const std::filesystem::path& file);

    // True when the file was opened and its header line accepted; the rows are
    // then replaced by the table's data rows. Otherwise the rows stay as they were.
    bool LoadParameterTable(const std::filesystem::path& file);
    // The same, telling why a table was refused.
    TableStatus ReadParameterTable(const std::filesystem::path& file);

    // Writes the document for the loaded rows, replacing the file at `file` in
    // one step (a working file beside it, then a rename), so a failed run
    // leaves any earlier file as it was. False when there are no rows, no path,
    // no row yields an object, or the file cannot be written.
    bool WriteTranslatorDocument(const std::filesystem::path& file, GeneratedCounts* counts = nullptr) const;
    // The bytes WriteTranslatorDocument writes; nullopt when there are no rows
    // or no row yields an object.
    std::optional<std::string> translatorDocumentBytes(GeneratedCounts* counts = nullptr) const;

    const GeneratorHeader& header() const { return header_; }
    void setHeader(GeneratorHeader header) { header_ = std::move(header); }
    const std::vector<ResCsvDataInfo>& rows() const { return rows_; }
    void setRows(std::vector<ResCsvDataInfo> rows) { rows_ = std::move(rows); }

private:
    GeneratorHeader header_;
    std::vector<ResCsvDataInfo> rows_;
};

}    // namespace ordalis
