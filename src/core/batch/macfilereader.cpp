#include "core/batch/macfilereader.h"

#include <algorithm>
#include <cctype>

#include "core/batch/csvtext.h"
#include "core/batch/macaddress.h"

namespace ordalis {

namespace {

void trimSpacesFront(std::string& text) { text.erase(0, text.find_first_not_of(' ')); }

void trimSpacesBack(std::string& text) {
    const std::size_t last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
}

}    // namespace

MacFileReader::MacFileReader(const std::filesystem::path& path, const SpreadsheetLimits& limits) : file_(path, limits) {
    std::vector<std::string> fields;
    if (!file_.readRow(1, fields)) {
        empty_ = !file_.failed();
        return;
    }
    formLine(fields);
    dropFinalEmptyField(fields);
    accepted_ = fields[0] == "MAC";
    if (!accepted_) return;
    for (auto& field : fields) {
        field.erase(std::remove(field.begin(), field.end(), ' '), field.end());
        std::transform(field.begin(), field.end(), field.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    header_ = std::move(fields);
}

void MacFileReader::formLine(std::vector<std::string>& fields) const {
    if (fields.empty()) fields.emplace_back();
    // A text line quoted whole (each line typed into one spreadsheet cell) is
    // the line inside the quotes.
    if (file_.kind() == SpreadsheetFile::Kind::Text && fields.size() == 1 && file_.wasQuoted(0)) {
        const std::string inside = std::move(fields.front());
        splitAtCommas(inside, fields);
    }
    // A text line loses the spaces at both of its ends; a workbook row those
    // around its first cell.
    trimSpacesFront(fields.front());
    if (file_.kind() == SpreadsheetFile::Kind::Text) {
        trimSpacesBack(fields.back());
    } else {
        trimSpacesBack(fields.front());
    }
}

void MacFileReader::dropFinalEmptyField(std::vector<std::string>& fields) const {
    // A row that ends in a comma (or a blank last cell) has no field there:
    // the column counts as missing, not as an empty value. A quoted "" stays.
    if (fields.size() > 1 && fields.back().empty() && !file_.wasQuoted(fields.size() - 1)) fields.pop_back();
}

std::string MacFileReader::headerLine() const {
    std::string line;
    for (std::size_t i = 0; i < header_.size(); ++i) {
        if (i > 0) line += ',';
        appendCsvField(line, header_[i]);
    }
    return line;
}

void MacFileReader::restoreNumberMac(std::size_t row, std::string& mac) {
    // A MAC of decimal digits typed into a spreadsheet becomes a number and
    // loses its leading zeros: 001565000001 is stored as 1565000001.
    constexpr std::size_t kMacLength = 12;
    if (file_.kind() == SpreadsheetFile::Kind::Text || !file_.wasNumber(0)) return;
    if (mac.empty() || mac.size() >= kMacLength) return;
    if (!std::all_of(mac.begin(), mac.end(), [](char c) { return c >= '0' && c <= '9'; })) return;
    std::string restored = std::string(kMacLength - mac.size(), '0') + mac;
    restored_.push_back({row, mac, restored});
    mac = std::move(restored);
}

bool MacFileReader::next(std::vector<std::string>& fields) {
    if (!accepted_) return false;
    while (file_.nextRow(fields)) {
        const std::size_t row = file_.currentRow() - 1;
        formLine(fields);
        restoreNumberMac(row, fields[0]);
        if (fields.size() >= 2 && isMac(fields[0])) {
            dropFinalEmptyField(fields);
            lastRow_ = row;
            return true;
        }
        // A blank row carries nothing; any other row is told about.
        const bool blank =
            std::all_of(fields.begin(), fields.end(), [](const std::string& field) { return field.empty(); });
        if (blank) continue;
        RowProblem problem = RowProblem::MacAlone;
        if (fields[0].find_first_not_of(' ') == std::string::npos) {
            problem = RowProblem::NoMac;
        } else if (!isMac(fields[0])) {
            problem = RowProblem::NotAMac;
        }
        RowFailure skipped;
        skipped.row = row;
        skipped.mac = problem == RowProblem::NoMac ? std::string() : fields[0];
        skipped.problem = problem;
        skipped_.push_back(std::move(skipped));
    }
    return false;
}

}    // namespace ordalis
