#include "core/batch/csvgeneration.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/base/language.h"
#include "core/batch/csvtext.h"
#include "core/batch/macaddress.h"

namespace ordalis {

namespace {

bool blankCell(const std::string& text) { return trimBlanks(text).empty(); }

using Fields = std::initializer_list<std::pair<std::string_view, std::string>>;

// Puts the values into the "{name}" marks of a translated text (the Chinese
// texts order their parts differently); the values themselves are not searched.
std::string fill(std::string_view text, Fields fields) {
    std::string result;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) break;
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const auto field = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == name; });
        result += text.substr(at, open - at);
        if (field != fields.end()) {
            result += field->second;
        } else {
            result += text.substr(open, close - open + 1);
        }
        at = close + 1;
    }
    if (at < text.size()) result += text.substr(at);
    return result;
}

CsvRowProblem problemOf(MacFileResult result, const std::string& account) {
    switch (result) {
    case MacFileResult::NoFileName: return CsvRowProblem::NotAMac;
    case MacFileResult::InvalidAccount:
        return account.empty() ? CsvRowProblem::NoAccount : CsvRowProblem::InvalidAccount;
    case MacFileResult::ExistingUnreadable: return CsvRowProblem::ExistingUnreadable;
    case MacFileResult::WriteFailed: return CsvRowProblem::WriteFailed;
    case MacFileResult::Written:
    case MacFileResult::NothingToWrite: break;
    }
    return CsvRowProblem::NothingToWrite;
}

std::string reasonText(const CsvRowFailure& failure) {
    switch (failure.problem) {
    case CsvRowProblem::NoMac: return translate("no MAC address");
    case CsvRowProblem::NotAMac: return translate("not a MAC address: 12 characters, each 0~9, a~f or A~F");
    case CsvRowProblem::NoAccount: return translate("no account number");
    case CsvRowProblem::InvalidAccount:
        if (failure.accountLimit < 1) return translate("this model has no accounts");
        return fill(translate("the account number must be from 1 to {max}, not \"{value}\""),
                    {{"max", std::to_string(failure.accountLimit)}, {"value", failure.account}});
    case CsvRowProblem::ExistingUnreadable: return translate("the existing file cannot be read");
    case CsvRowProblem::NothingToWrite: return translate("nothing to write");
    case CsvRowProblem::WriteFailed: return translate("the file cannot be written");
    }
    return {};
}

}    // namespace

bool hasGeneratorMac(const CsvRecord& record) { return !record.empty() && isMac(record[0]); }

CsvTableGeneration::CsvTableGeneration(ConfigDocument& document, const CsvColumnConfig& columns, std::string phoneType,
                                       int accountCount, const std::vector<std::string>& titles,
                                       std::filesystem::path folder)
    : generator_(document, columns, std::move(phoneType), accountCount),
      accountCount_(accountCount),
      folder_(std::move(folder)) {
    headers_.reserve(titles.size() + 1);
    headers_.emplace_back("Mac");
    headers_.insert(headers_.end(), titles.begin(), titles.end());
    for (std::size_t i = 0; i < headers_.size(); ++i) {
        if (headers_[i] == "account") accountColumn_ = static_cast<int>(i);
    }
}

void CsvTableGeneration::fail(std::size_t row, const CsvRecord& record, CsvRowProblem problem) {
    CsvRowFailure failure;
    failure.row = row;
    failure.mac = record.empty() ? std::string() : record[0];
    failure.problem = problem;
    if (problem == CsvRowProblem::NoAccount || problem == CsvRowProblem::InvalidAccount) {
        failure.account = record[static_cast<std::size_t>(accountColumn_)];
        failure.accountLimit = accountCount_;
    }
    const bool macProblem = problem == CsvRowProblem::NoMac || problem == CsvRowProblem::NotAMac;
    ++(macProblem ? summary_.skipped : summary_.failed);
    summary_.failures.push_back(std::move(failure));
}

bool CsvTableGeneration::addRow(std::size_t row, const CsvRecord& record) {
    if (std::all_of(record.begin(), record.end(), blankCell)) return false;
    if (record.empty() || record[0].empty()) {
        fail(row, record, CsvRowProblem::NoMac);
        return false;
    }
    if (!hasGeneratorMac(record)) {
        fail(row, record, CsvRowProblem::NotAMac);
        return false;
    }
    CsvRecord values = record;
    values.resize(headers_.size());
    const MacFileResult result = generator_.generateRow(folder_, accountColumn_, values, headers_, headers_.size());
    if (result != MacFileResult::Written) {
        const std::string account =
            accountColumn_ < 0 ? std::string() : values[static_cast<std::size_t>(accountColumn_)];
        fail(row, values, problemOf(result, account));
        return false;
    }
    ++summary_.written;
    return true;
}

std::string describeRowFailure(const CsvRowFailure& failure) {
    std::string line =
        failure.mac.empty() ? translate("Row {row}: {reason}") : translate("Row {row} ({mac}): {reason}");
    return fill(line, {{"row", std::to_string(failure.row)}, {"mac", failure.mac}, {"reason", reasonText(failure)}});
}

std::string rowsWithoutFileHeading(const CsvGenerationSummary& summary) {
    const std::size_t total = summary.written + summary.failed + summary.skipped;
    return fill(translate("{count} of {total} rows got no file:"),
                {{"count", std::to_string(summary.failures.size())}, {"total", std::to_string(total)}});
}

bool csvGenerationSucceeded(const CsvGenerationSummary& summary) { return summary.written > 0; }

std::string csvGenerationMessage(const CsvGenerationSummary& summary) {
    return translate(csvGenerationSucceeded(summary) ? "Save Success!" : "Save failed!");
}

}    // namespace ordalis
