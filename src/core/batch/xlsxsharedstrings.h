#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/batch/spreadsheetrows.h"

namespace ordalis {

class ZipArchive;

// The shared texts of an .xlsx workbook, in order, kept in one buffer: a
// cell refers to its text by number, and no text costs a string object of
// its own (a sheet of a million distinct texts needs about their bytes).
class XlsxSharedStrings final {
public:
    std::size_t size() const { return ends_.size(); }
    std::string_view operator[](std::size_t index) const {
        const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
        return std::string_view(text_).substr(begin, ends_[index] - begin);
    }
    // What the texts take: their bytes and the end of each.
    std::size_t bytes() const { return text_.size() + ends_.size() * sizeof(Offset); }

    void clear();
    void add(std::string_view text);
    // Gives back what growing the buffers left unused.
    void shrink();

private:
    using Offset = std::uint32_t;    // the reader keeps the texts together below 4 GB
    std::string text_;
    std::vector<Offset> ends_;
};

// Reads the shared texts of an .xlsx workbook. Rich-text runs are joined;
// phonetic guides are left out. The texts together (bytes() of the table)
// must stay within limits.maxSharedStringBytes and the unpacked part within
// limits.maxPartBytes; beyond that the workbook is refused. False with
// `error` set on any failure.
bool readXlsxSharedStrings(ZipArchive& zip, std::string_view partName, const SpreadsheetLimits& limits,
                           XlsxSharedStrings& strings, std::string& error);

}    // namespace ordalis
