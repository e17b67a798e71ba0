#include "gui/previewchecker.h"

#include <string>
#include <unordered_map>

#include "core/document/cfgcheck.h"
#include "core/document/linelist.h"
#include "core/shell/resourceset.h"
#include "gui/previewmodel.h"

namespace ordalis {

namespace {

// The header line the rows are checked behind: the first line of a written file.
constexpr std::string_view kHeaderLine = "#!version:1.0.0.1";

}    // namespace

PreviewChecker::PreviewChecker(PreviewModel& model, const ModelResourceSet& resources, QObject* parent)
    : QObject(parent), model_(model), resources_(resources) {
    timer_.setSingleShot(true);
    timer_.setInterval(kDelayMs);
    connect(&timer_, &QTimer::timeout, this, &PreviewChecker::checkNow);
    connect(&model_, &PreviewModel::linesChanged, this, &PreviewChecker::schedule);
}

void PreviewChecker::schedule() { timer_.start(); }

void PreviewChecker::checkNow() {
    timer_.stop();
    errors_ = 0;
    warnings_ = 0;
    std::unordered_map<int, PreviewMark> marks;
    const LineList* lines = model_.lines();
    const std::string device = resources_.currentDevice();
    if (lines && !lines->empty() && !device.empty() && resources_.translatorLoaded()) {
        const ResourceCatalogues& catalogues = resources_.catalogues();
        const PhoneDataCatalog& phones = *catalogues.phoneData;
        // Made for every check: a family switch replaces the catalogue it points into.
        const CfgChecker checker(
            *catalogues.translator, [&](std::string_view kind) { return phones.keyCountByKind(kind, device); }, device);
        // The rows as the file would hold them: the header on line 1, row r on line r + 2.
        std::string text(kHeaderLine);
        text += '\n';
        for (const std::string& line : *lines) {
            text += line;
            text += '\n';
        }
        for (CfgFinding& finding : checker.check(text)) {
            if (finding.line < 2 || finding.line - 2 >= lines->size()) continue;
            const auto row = static_cast<int>(finding.line - 2);
            (finding.severity == FindingSeverity::Error ? errors_ : warnings_)++;
            PreviewMark& mark = marks[row];
            if (mark.message.empty()) {
                mark.severity = finding.severity;
                mark.line = (*lines)[static_cast<std::size_t>(row)];
            } else {
                mark.message += '\n';
                if (finding.severity == FindingSeverity::Error) mark.severity = FindingSeverity::Error;
            }
            mark.message += finding.message;
        }
    }
    model_.setMarks(std::move(marks));
    emit checked(errors_, warnings_);
}

}    // namespace ordalis
