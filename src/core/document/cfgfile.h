#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/linelist.h"

namespace ordalis {

// The fixed head of every cfg file: the version line, a note, an empty line.
inline constexpr std::string_view kCfgHeader =
    "#!version:1.0.0.1\n"
    "## the file header \"#!version:1.0.0.1\" can not be edited or deleted. ##\n"
    "\n";

// Whether a file may be opened as a cfg file: its first line (a UTF-8
// byte-order mark skipped) begins with "#!version:" followed by some non-blank
// text. False when the file cannot be read.
bool isUnifiedTemplate(const std::filesystem::path& path);

// The lines of a text file, whole however long, without their line ends
// (LF or CR LF) and without a leading UTF-8 byte-order mark. None when the
// file cannot be read (missing, a folder, unreadable).
std::optional<std::vector<std::string>> readTextLines(const std::filesystem::path& path);

// The lines of a text held in memory, as readTextLines gives those of a file.
std::vector<std::string> splitTextLines(std::string_view text);

// The document lines a cfg file gives when opened: comment and section lines
// (first byte ";", "#" or "[") and empty lines are skipped, the rest trimmed,
// in file order, duplicates kept. None when the file cannot be read.
std::optional<std::vector<std::string>> readCfgLines(const std::filesystem::path& path);

// The bytes of the cfg file for a list: the header, then every line that
// contains a "." followed by LF, with an empty line wherever the section (the
// text before the first ".") changes. None for an empty list. The second
// form takes lines the caller has put together itself (per-MAC files).
std::optional<std::string> formatCfgFile(const LineList& list);
std::optional<std::string> formatCfgFile(const std::vector<std::string_view>& lines);

// The same layout made line by line, appended to a buffer the caller keeps
// (a bulk run formats every file into one buffer). The lines must stay where
// they are until the last one is added.
class CfgFileLayout final {
public:
    // Appends the header.
    explicit CfgFileLayout(std::string& out);
    void add(std::string_view line);
    // Appends lines another layout has laid out, from the second line of a
    // run on (its lines' empty lines in front are right once the first line of
    // the run is added here); `lastSection` is that layout's section() after them.
    void addLaidOut(std::string_view bytes, std::string_view lastSection);
    // The section of the last line written; empty before the first.
    std::string_view section() const { return previous_; }

private:
    std::string& out_;
    std::string_view previous_;    // the section of the last line written
    bool first_ = true;
};

// Writes the list as a cfg file. The bytes go to a temporary file beside the
// target that is then renamed over it, so a failed save leaves the old file as
// it was. False for an empty path or list, or when the file cannot be written.
bool writeCfgFile(const std::filesystem::path& path, const LineList& list);

}    // namespace ordalis
