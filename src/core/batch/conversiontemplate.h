#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ordalis {

// A unified template read once for a whole run, in the form every device
// file is made from: each line ends in CR LF, a UTF-8 byte-order mark at the
// start of a line is dropped, empty lines before the version line are left
// out. The first line kept must begin with "#!version:".
class ConversionTemplate final {
public:
    enum class Status { Ready, Unreadable, WrongTemplate };

    Status load(const std::filesystem::path& path);
    Status status() const { return status_; }

    // The Manual way's device file: the template lines as they stand.
    const std::string& copyBytes() const { return copy_; }

    // The Import File way's device file. The template lines whose key is
    // "account.<account>.<name>" for a column name (compared in lower case)
    // become "<key>=<value>" with that column's value; the first column whose
    // key matches wins. `names` are the lowered, normalised column names;
    // columns at or past values.size() change nothing. Appends to `out`.
    void composeRow(std::string_view account, const std::vector<std::string>& names,
                    const std::vector<std::string>& values, std::size_t columns, std::string& out) const;

    // Whether a line has the key "account.<account>.<name>" (`name` lowered
    // and normalised as for composeRow): whether the column can change anything.
    bool hasAccountKey(std::string_view account, std::string_view name) const;

private:
    Status status_ = Status::Unreadable;
    std::string copy_;
    std::vector<std::string> lines_;    // without line ends
    // Lowered key text of every line that has an "=", to its lines.
    std::unordered_map<std::string, std::vector<std::size_t>> linesOfKey_;
    mutable std::vector<std::pair<std::size_t, std::size_t>> changes_;    // (line, column), scratch
};

}    // namespace ordalis
