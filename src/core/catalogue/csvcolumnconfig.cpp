/*
 * Loads the CSV column catalogue and answers two questions for a phone type: which column titles a
 * table has, and how a given column changes the running key prefix. Both walk the objects in the
 * same order: an object's index column when it has a range, then its items, then its sub-objects,
 * skipping what no_sup_devs excludes. planColumn records the prefix changes as ColumnPlan steps,
 * and apply replays them on the caller's prefix.
 */
#include "core/catalogue/csvcolumnconfig.h"

#include <pugixml.hpp>

#include "core/catalogue/cataloguereader.h"
#include "core/catalogue/supportlist.h"
#include "core/catalogue/translatorattributes.h"

namespace ordalis {

namespace {

using translatorxml::attributeText;

CSVItemInfo readItem(const pugi::xml_node& element) {
    return CSVItemInfo{attributeText(element, "name"), attributeText(element, "range"),
                       attributeText(element, "no_sup_devs")};
}

// Digits only, without a leading zero: "12" passes, while "0", "07" and "" do not.
bool isPositiveNumber(std::string_view text) {
    if (text.empty() || text.front() == '0') return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// Takes the sub-object whose columns just ended back out of the key prefix:
// "account.2.sip_server.1." and "account.2.phone." both become "account.2.".
void leaveSubObject(std::string& prefix) {
    if (!prefix.empty() && prefix.back() == '.') prefix.pop_back();
    const auto dot = prefix.rfind('.');
    const std::string_view last =
        dot == std::string::npos ? std::string_view(prefix) : std::string_view(prefix).substr(dot + 1);
    if (isPositiveNumber(last)) {
        // An index value: drop it and the sub-object name before it.
        prefix.erase(dot == std::string::npos ? 0 : dot);
        if (const auto nameDot = prefix.rfind('.'); nameDot != std::string::npos) prefix.erase(nameDot + 1);
    } else {
        // With no dot left, the whole prefix goes: "account." becomes "".
        prefix.erase(dot == std::string::npos ? 0 : dot + 1);
    }
}

}    // namespace

// The column walk of MapColumn: `position` counts the model's columns in table
// order. Where it changes the key prefix it writes the change down in the plan.
struct CsvColumnConfig::Walk {
    const CsvColumnConfig& model;
    int column;
    std::string_view title;
    std::string_view phoneType;
    ColumnPlan& plan;
    // Columns are numbered from 1, in the order collect() lists their titles.
    int position = 1;

    bool supported(std::string_view noSupDevs) const { return model.IsPhoneTypeSupported(noSupDevs, phoneType); }
    void change(ColumnPlan::Step step, std::string text = {}) { plan.steps.emplace_back(step, std::move(text)); }

    // A title that differs at the target position does not stop the walk; counting goes on past it
    // and the result ends up Unknown.
    ColumnKind items(const std::vector<CSVItemInfo>& list) {
        for (const CSVItemInfo& item : list) {
            if (!supported(item.noSupDevs)) continue;
            if (item.name == title && position == column) return ColumnKind::Item;
            ++position;
        }
        return ColumnKind::Unknown;
    }

    // The prefix carries over from one column to the next, so steps are recorded only where the
    // target column sits at a boundary. The first column of a rangeless sub-object appends its
    // name, an index column appends its title, and the first column after a sub-object leaves it.
    ColumnKind subObjects(const std::vector<CSVObjectInfo>& list) {
        for (const CSVObjectInfo& object : list) {
            if (!supported(object.noSupDevs)) continue;
            if (!object.range.empty()) {
                if (position == column && object.name == title) {
                    change(ColumnPlan::Step::Append, std::string(title) + ".");
                    return ColumnKind::Index;
                }
                ++position;
            } else if (position == column) {
                change(ColumnPlan::Step::Append, object.name + ".");
            }
            if (const ColumnKind kind = items(object.items); kind != ColumnKind::Unknown) return kind;
            if (const ColumnKind kind = subObjects(object.subObjects); kind != ColumnKind::Unknown) return kind;
            if (position == column) change(ColumnPlan::Step::LeaveSubObject);
        }
        return ColumnKind::Unknown;
    }

    // Set replaces the whole prefix, so leaving one top-level object needs no step. Example:
    // account, with a range, holds items label and enable and sub-object sip_server, which also
    // has a range. Column 4 titled "sip_server" passes positions 1 to 3, then appends
    // "sip_server." and yields Index.
    ColumnKind topLevel(const std::vector<CSVObjectInfo>& list) {
        for (const CSVObjectInfo& object : list) {
            if (!supported(object.noSupDevs)) continue;
            if (!object.range.empty()) {
                if (position == column && object.name == title) {
                    change(ColumnPlan::Step::Set, std::string(title) + ".");
                    return ColumnKind::Index;
                }
                // The object's index column is passed whatever its title, so
                // that the later columns keep their table positions.
                ++position;
            } else if (position == column) {
                change(ColumnPlan::Step::Set, object.name + ".");
            }
            if (const ColumnKind kind = items(object.items); kind != ColumnKind::Unknown) return kind;
            if (const ColumnKind kind = subObjects(object.subObjects); kind != ColumnKind::Unknown) return kind;
        }
        return ColumnKind::Unknown;
    }
};

void ColumnPlan::apply(std::string& prefix) const {
    for (const auto& [step, text] : steps) {
        switch (step) {
        case Step::Set: prefix = text; break;
        case Step::Append: prefix += text; break;
        case Step::LeaveSubObject: leaveSubObject(prefix); break;
        }
    }
}

CsvColumnConfig& CsvColumnConfig::Instance() {
    // Built on first use; every caller shares this one catalogue.
    static CsvColumnConfig instance;
    return instance;
}

bool CsvColumnConfig::LoadCsvConfig(const std::filesystem::path& path) {
    return translatorxml::loadCatalogueDocument<CSVSeriesInfo, CSVObjectInfo>(
        path, "CSVconfig", {version_, dev_, series_, objects_}, readItem);
}

namespace {

// Lists titles in the same order Walk counts positions, so title N is the title of column N.
void collect(const CsvColumnConfig& model, const std::vector<CSVObjectInfo>& objects, std::string_view phoneType,
             std::vector<std::string>& titles) {
    for (const CSVObjectInfo& object : objects) {
        if (!model.IsPhoneTypeSupported(object.noSupDevs, phoneType)) continue;
        if (!object.range.empty()) titles.push_back(object.name);
        for (const CSVItemInfo& item : object.items) {
            if (model.IsPhoneTypeSupported(item.noSupDevs, phoneType)) titles.push_back(item.name);
        }
        collect(model, object.subObjects, phoneType, titles);
    }
}

}    // namespace

bool CsvColumnConfig::CollectColumns(std::string_view phoneType, std::vector<std::string>& titles) const {
    titles.clear();
    collect(*this, objects_, phoneType, titles);
    // False when the phone type leaves no column.
    return !titles.empty();
}

ColumnKind CsvColumnConfig::MapColumn(int column, std::string_view title, std::string& prefix,
                                      std::string_view phoneType) const {
    const ColumnPlan plan = planColumn(column, title, phoneType);
    // Steps recorded before a mismatch are applied even when the kind is Unknown.
    plan.apply(prefix);
    return plan.kind;
}

ColumnPlan CsvColumnConfig::planColumn(int column, std::string_view title, std::string_view phoneType) const {
    ColumnPlan plan;
    Walk walk{*this, column, title, phoneType, plan};
    plan.kind = walk.topLevel(objects_);
    return plan;
}

bool CsvColumnConfig::IsPhoneTypeSupported(std::string_view noSupDevs, std::string_view phoneType) const {
    if (phoneType.empty() || noSupDevs.empty()) return true;    // spares the series search
    return !isDeviceExcluded(noSupDevs, phoneType, FindSeriesOfPhoneType(phoneType));
}

std::string CsvColumnConfig::FindSeriesOfPhoneType(std::string_view phoneType) const {
    return firstSeriesContaining(series_, phoneType);
}

}    // namespace ordalis
