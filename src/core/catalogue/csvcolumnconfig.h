#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ordalis {

struct CSVSeriesInfo {
    std::string name;
    std::string members;    // searched for a phone type as a substring
};

// One value column: its title, which is also the last part of the key (it may
// hold dots, as in "sip_server.1.address").
struct CSVItemInfo {
    std::string name;
    std::string range;    // read, not used
    std::string noSupDevs;
};

// A key segment; with a non-empty range the object also has an index column
// titled with its name.
struct CSVObjectInfo {
    std::string name;
    std::string range;
    std::string noSupDevs;
    std::vector<CSVObjectInfo> subObjects;
    std::vector<CSVItemInfo> items;
};

// What MapColumn says about a column.
enum class ColumnKind { Unknown = 0, Index = 1, Item = 2 };

// What MapColumn makes of one column, worked out once: its kind and the
// changes it makes to the key prefix. They depend on the column, its title and
// the phone type only, never on the prefix, so a run whose header does not
// change maps each column once and replays the changes on every row.
struct ColumnPlan {
    enum class Step {
        Set,              // the prefix becomes the text
        Append,           // the text is added to the prefix
        LeaveSubObject    // the last sub-object (and its index value) is taken off
    };
    ColumnKind kind = ColumnKind::Unknown;
    std::vector<std::pair<Step, std::string>> steps;

    // Makes the plan's changes to a prefix, in order.
    void apply(std::string& prefix) const;
};

// The columns of the CSV table (after the MAC column) and the keys their values
// are written under, read from the CSV column document (root "CSVconfig").
// The process shares one loaded copy through Instance(); tests construct their own.
class CsvColumnConfig final {
public:
    static CsvColumnConfig& Instance();

    // Replaces the contents with the document at `path`. True when it was read
    // and holds at least one top-level object; on failure the model is empty.
    bool LoadCsvConfig(const std::filesystem::path& path);

    // Replaces `titles` with the column titles for the phone type, in table
    // order; true when there is at least one.
    bool CollectColumns(std::string_view phoneType, std::vector<std::string>& titles) const;

    // For model column `column` (1 = first column after the MAC) titled `title`:
    // ColumnKind::Index (the caller then appends the row's value and "." to `prefix`),
    // ColumnKind::Item (the key is prefix + title) or ColumnKind::Unknown. The caller asks
    // for columns 1, 2, 3 ... in order, keeping `prefix` (empty at first) between calls.
    ColumnKind MapColumn(int column, std::string_view title, std::string& prefix, std::string_view phoneType) const;
    // The same for any prefix: MapColumn is planColumn(...).apply(prefix).
    ColumnPlan planColumn(int column, std::string_view title, std::string_view phoneType) const;

    bool IsPhoneTypeSupported(std::string_view noSupDevs, std::string_view phoneType) const;
    std::string FindSeriesOfPhoneType(std::string_view phoneType) const;

    const std::string& version() const { return version_; }
    const std::string& dev() const { return dev_; }
    const std::vector<CSVSeriesInfo>& series() const { return series_; }
    const std::vector<CSVObjectInfo>& objects() const { return objects_; }

private:
    struct Walk;

    std::string version_ = "0.0.0.1";
    std::string dev_ = "V72";
    std::vector<CSVSeriesInfo> series_;
    std::vector<CSVObjectInfo> objects_;
};

}    // namespace ordalis
