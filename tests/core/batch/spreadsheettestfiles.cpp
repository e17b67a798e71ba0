/*
 * Builds test inputs on disk. writeZip packs named byte strings into a zip with libzip. writeXlsx
 * wraps a sheet's rows and shared texts in the package parts a workbook needs and hands them to
 * writeZip. The two Python helpers make .xls files through xlwt when it is installed.
 */
#include "spreadsheettestfiles.h"

#include <cstdlib>
#include <stdexcept>

#include <zip.h>

#include "support/tempfolder.h"

namespace ordalis::test {

void writeZip(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    // ZIP_TRUNCATE empties any file already at path, so a test may reuse a name.
    zip_t* zip = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) throw std::runtime_error("cannot create " + path.string());
    for (const auto& [name, bytes] : entries) {
        // The source points into the caller's string and is told not to free it, so entries must
        // stay alive until zip_close, which is when the bytes are read and written.
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            // A failed zip_file_add leaves the source with the caller, so it is freed here before
            // the archive is dropped.
            if (source) zip_source_free(source);
            zip_discard(zip);
            throw std::runtime_error("cannot add " + name);
        }
    }
    if (zip_close(zip) != 0) {
        // When zip_close fails it leaves the archive open, so zip_discard still has to release it.
        zip_discard(zip);
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::string worksheetXml(const std::string& sheetData) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<sheetData>" +
           sheetData + "</sheetData></worksheet>";
}

void writeXlsx(const std::filesystem::path& path, const XlsxParts& parts) {
    const std::string ns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    std::vector<std::pair<std::string, std::string>> entries;
    entries.emplace_back(
        "[Content_Types].xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "</Types>");
    entries.emplace_back("_rels/.rels",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                         "<Relationship Id=\"rId1\" Type=\"" +
                             ns +
                             "/officeDocument\" Target=\"xl/workbook.xml\"/>"
                             "</Relationships>");
    // The second sheet is listed first in the relationships, the first sheet in
    // the workbook's order comes last there: the order of <sheets> decides.
    entries.emplace_back("xl/workbook.xml",
                         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" +
                             ns +
                             "\">"
                             "<sheets><sheet name=\"Devices\" sheetId=\"1\" r:id=\"rId3\"/>"
                             "<sheet name=\"Other\" sheetId=\"2\" r:id=\"rId1\"/></sheets></workbook>");
    // Sheet 1 is given by an absolute target and sheet 2 by one relative to xl/, so a reader must
    // resolve both forms. The rId2 relationship for the shared texts is added only when there are
    // any.
    std::string rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" +
        ns +
        "/worksheet\" Target=\"worksheets/sheet2.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"" +
        ns + "/worksheet\" Target=\"/xl/worksheets/sheet1.xml\"/>";
    if (!parts.sharedStrings.empty()) {
        rels += "<Relationship Id=\"rId2\" Type=\"" + ns + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
        entries.emplace_back("xl/sharedStrings.xml",
                             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                             "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
                                 parts.sharedStrings + "</sst>");
    }
    rels += "</Relationships>";
    entries.emplace_back("xl/_rels/workbook.xml.rels", rels);
    entries.emplace_back("xl/worksheets/sheet1.xml", worksheetXml(parts.sheet));
    // Both sheets are always written; secondSheet's default row shows plainly when the wrong sheet
    // is read.
    entries.emplace_back("xl/worksheets/sheet2.xml", worksheetXml(parts.secondSheet));
    writeZip(path, entries);
}

bool haveXlwt() {
    // The value is static, so python3 is asked once per process; a result of 0 means the import
    // ran without error.
    static const bool available = std::system("/usr/bin/python3 -c 'import xlwt' >/dev/null 2>&1") == 0;
    return available;
}

bool writeXlsWithPython(const std::filesystem::path& path, const std::string& body) {
    // The script is written next to the output as <name>.py and receives the output path as
    // sys.argv[1]. body runs between making book and book.save.
    const auto script = path.parent_path() / (path.filename().string() + ".py");
    writeFile(script, "# -*- coding: utf-8 -*-\nimport sys, xlwt\nbook = xlwt.Workbook(encoding='utf-8')\n" + body +
                          "\nbook.save(sys.argv[1])\n");
    const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + path.string() + "'";
    // Returns true only when the script exited with status 0.
    return std::system(command.c_str()) == 0;
}

}    // namespace ordalis::test
