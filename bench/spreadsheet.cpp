// Reading a 100 000-row device list: CSV and .xlsx through SpreadsheetFile,
// against the floor of reading the CSV's bytes line by line with std::getline.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <zip.h>

#include "core/batch/csvreader.h"
#include "core/batch/macfilereader.h"
#include "core/batch/spreadsheetfile.h"

namespace {

// Each table holds kRows device rows under one header row, so readers that return the header as a
// row are expected to give kRows + 1 and a reader of device rows only is expected to give kRows.
constexpr int kRows = 100000;

// Six lowercase hex digits padded with zeros, e.g. 255 gives "0000ff". The largest value passed
// here is 99 999 * 7 = 699 993, below 16^6 = 16 777 216, so six digits always fit in the 8-byte
// buffer.
std::string hex6(int value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%06x", value);
    return buffer;
}

// One CSV file and one .xlsx file with the same 100 000 device rows.
struct Files {
    std::filesystem::path folder;
    std::filesystem::path csv;
    std::filesystem::path xlsx;

    Files() {
        // A random number in the folder name keeps two runs from writing into the same folder.
        folder =
            std::filesystem::temp_directory_path() / ("ordalis-bench-sheet-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
        csv = folder / "devices.csv";
        xlsx = folder / "devices.xlsx";

        const std::vector<std::string> header = {"MAC", "account", "label", "user_name", "password"};
        // The CSV uses CRLF line ends. Both files are built fully in memory before anything is
        // written.
        std::string text = "MAC,account,label,user_name,password\r\n";
        std::string shared;
        std::string sheet = "<row r=\"1\">";
        int sharedCount = 0;
        // Adds the string to the shared-string table and a t="s" cell whose value is the string's
        // index. Header cells take indexes 0 to 4, and each data row then takes three more, e.g.
        // the first row's MAC is 5, its label 6 and its password 7.
        const auto sharedCell = [&](const std::string& ref, const std::string& value) {
            shared += "<si><t>" + value + "</t></si>";
            sheet += "<c r=\"" + ref + "\" t=\"s\"><v>" + std::to_string(sharedCount++) + "</v></c>";
        };
        const char* columns = "ABCDE";
        for (int c = 0; c < 5; ++c) sharedCell(std::string(1, columns[c]) + "1", header[static_cast<std::size_t>(c)]);
        sheet += "</row>";
        for (int i = 0; i < kRows; ++i) {
            // A twelve-hex-digit MAC that differs on every row, e.g. i = 10 gives "00aa0000000a";
            // the account cycles through 1, 2, 3.
            const std::string mac = "00aa00" + hex6(i);
            const std::string account = std::to_string(i % 3 + 1);
            const std::string label = "Desk " + std::to_string(i);
            const std::string user = std::to_string(2000 + i);
            const std::string password = "pw" + hex6(i * 7);
            text += mac + "," + account + "," + label + "," + user + "," + password + "\r\n";
            // Sheet rows are numbered from 2 because row 1 holds the header.
            const std::string row = std::to_string(i + 2);
            sheet += "<row r=\"" + row + "\">";
            sharedCell("A" + row, mac);
            // The account and user columns are numeric cells with no t attribute, so their <v>
            // holds the value itself rather than a shared-string index.
            sheet += "<c r=\"B" + row + "\"><v>" + account + "</v></c>";
            sharedCell("C" + row, label);
            sheet += "<c r=\"D" + row + "\"><v>" + user + "</v></c>";
            sharedCell("E" + row, password);
            sheet += "</row>";
        }
        // The temporary stream is closed at the end of this statement, so the CSV is complete
        // before any benchmark reads it.
        std::ofstream(csv, std::ios::binary) << text;

        const std::string ns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
        // The smallest package that still names its parts: root relationships point to the
        // workbook, the workbook names one sheet as rId1, and the workbook relationships map rId1
        // to the sheet and rId2 to the shared strings.
        const std::vector<std::pair<std::string, std::string>> parts = {
            {"[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
            {"_rels/.rels",
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"" +
                 ns + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
            {"xl/workbook.xml", "<workbook xmlns:r=\"" + ns +
                                    "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels",
             "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"" +
                 ns +
                 "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                 "<Relationship Id=\"rId2\" Type=\"" +
                 ns + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>"},
            {"xl/sharedStrings.xml", "<sst>" + shared + "</sst>"},
            {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + sheet + "</sheetData></worksheet>"},
        };
        int error = 0;
        // ZIP_TRUNCATE replaces an existing archive of the same name instead of adding to it.
        zip_t* zip = zip_open(xlsx.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        for (const auto& [name, bytes] : parts) {
            // With freep 0 libzip does not free the buffers and reads them only when the archive
            // is written at zip_close, so `parts` must stay alive until then.
            zip_file_add(zip, name.c_str(), zip_source_buffer(zip, bytes.data(), bytes.size(), 0), ZIP_FL_OVERWRITE);
        }
        zip_close(zip);
    }
    ~Files() {
        std::error_code ec;
        // The error_code overload keeps cleanup at program exit from throwing.
        std::filesystem::remove_all(folder, ec);
    }
};

const Files& files() {
    // A function-local static builds both files on the first call and removes them at exit, so
    // every benchmark reads the same files.
    static const Files instance;
    return instance;
}

void BM_GetlineFloor(benchmark::State& state) {
    const auto& f = files();
    // Only counts lines without splitting fields, giving the lowest time a line reader can reach
    // on the same bytes.
    for (auto _ : state) {
        std::ifstream in(f.csv, std::ios::binary);
        std::string line;
        std::size_t lines = 0;
        while (std::getline(in, line)) ++lines;
        benchmark::DoNotOptimize(lines);
        // The count includes the header line. getline keeps the '\r' of each CRLF in the line, but
        // that does not change the count.
        if (lines != kRows + 1) state.SkipWithError("wrong line count");
    }
    // Items are data rows only, so items per second compare directly across all the benchmarks.
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_GetlineFloor)->Unit(benchmark::kMillisecond);

void BM_CsvReader(benchmark::State& state) {
    const auto& f = files();
    for (auto _ : state) {
        ordalis::CsvReader reader;
        reader.open(f.csv);
        std::vector<std::string> fields;
        std::size_t rows = 0;
        while (reader.next(fields)) ++rows;
        if (rows != kRows + 1) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CsvReader)->Unit(benchmark::kMillisecond);

// Both formats go through the same loop. The file object is built inside the loop, so opening it,
// including unpacking the archive for .xlsx, is part of the timed work.
void readSpreadsheet(benchmark::State& state, const std::filesystem::path& path) {
    for (auto _ : state) {
        ordalis::SpreadsheetFile file(path);
        std::vector<std::string> cells;
        std::size_t rows = 0;
        while (file.nextRow(cells)) ++rows;
        // failed() is checked after the loop so that a read error, which also ends nextRow, is not
        // mistaken for the end of the file.
        if (file.failed() || rows != kRows + 1) state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_SpreadsheetFileCsv(benchmark::State& state) { readSpreadsheet(state, files().csv); }
BENCHMARK(BM_SpreadsheetFileCsv)->Unit(benchmark::kMillisecond);

void BM_SpreadsheetFileXlsx(benchmark::State& state) { readSpreadsheet(state, files().xlsx); }
BENCHMARK(BM_SpreadsheetFileXlsx)->Unit(benchmark::kMillisecond);

void BM_MacFileReaderXlsx(benchmark::State& state) {
    for (auto _ : state) {
        ordalis::MacFileReader reader(files().xlsx);
        std::vector<std::string> fields;
        std::size_t rows = 0;
        while (reader.next(fields)) ++rows;
        // MacFileReader is expected to yield device rows only, so the header row is not counted
        // here.
        if (rows != kRows) state.SkipWithError("wrong device count");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_MacFileReaderXlsx)->Unit(benchmark::kMillisecond);

}    // namespace

BENCHMARK_MAIN();
