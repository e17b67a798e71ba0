/*
 * Reads .xls workbooks through a separate helper program, started as a child process with the file
 * path and the row, column, cell and row-byte limits as arguments. Its output is parsed by
 * XlsRowStreamReader, which pulls bytes through the process with a timeout. Each open, including
 * each rewind, starts a fresh helper and stream. next stops the helper once rows run out or fail.
 */
#include "core/batch/xlsreader.h"

#include <mutex>

#include "core/base/programpaths.h"
#include "core/batch/helperprocess.h"
#include "core/batch/xlsrowstream.h"

namespace ordalis {

namespace {

namespace fs = std::filesystem;

constexpr char kHelperName[] = "ordalis-xls-reader";

// The override can be set from any thread, hence the mutex; while it is empty, the helper in
// helperFolder() is used.
std::mutex programMutex;
fs::path programOverride;

}    // namespace

fs::path xlsReaderProgram() {
    {
        std::lock_guard lock(programMutex);
        if (!programOverride.empty()) return programOverride;
    }
    return helperFolder() / kHelperName;
}

void setXlsReaderProgram(const fs::path& program) {
    std::lock_guard lock(programMutex);
    programOverride = program;
}

XlsRows::XlsRows(const fs::path& path, const SpreadsheetLimits& limits) : path_(path), limits_(limits) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error_ = xlsFailureText(XlsFailure::CannotOpen);
        return;
    }
    open();
}

XlsRows::~XlsRows() = default;

bool XlsRows::open() {
    stream_.reset();
    process_ = std::make_unique<HelperProcess>();
    const fs::path program = xlsReaderProgram();
    const std::vector<std::string> arguments = {
        path_.string(),
        std::to_string(limits_.maxRows),
        std::to_string(limits_.maxColumns),
        std::to_string(limits_.maxCellBytes),
        std::to_string(limits_.maxRowBytes),
    };
    std::error_code ec;
    // A missing program file and a failed start give the same message, which names the program
    // path.
    if (!fs::is_regular_file(program, ec) || !process_->start(program, arguments, HelperLimits{})) {
        error_ = "The Excel reader " + program.string() + " cannot be started.";
        return false;
    }
    HelperProcess* process = process_.get();
    const auto timeout = limits_.xlsReaderTimeout;
    // The read function holds a raw pointer to the process. It stays valid because open resets
    // stream_ before it replaces process_. Each read may wait up to xlsReaderTimeout.
    stream_ = std::make_unique<XlsRowStreamReader>(
        [process, timeout](char* buffer, std::size_t size) { return process->read(buffer, size, timeout); }, limits_);
    if (!stream_->start()) {
        error_ = stream_->error();
        process_->stop();
        return false;
    }
    rows_ = stream_->rows();
    columns_ = stream_->columns();
    return true;
}

bool XlsRows::rewind() {
    // A reader that failed cannot be rewound; a working one starts the helper again from the first
    // row.
    if (!stream_ || failed()) return false;
    return open();
}

bool XlsRows::wasNumber(std::size_t i) const { return stream_ && stream_->wasNumber(i); }

bool XlsRows::next(std::vector<std::string>& cells) {
    if (!stream_ || failed()) return false;
    if (stream_->next(cells)) return true;
    if (stream_->failed()) error_ = stream_->error();
    // The helper is stopped at a normal end as well as on failure.
    process_->stop();
    return false;
}

}    // namespace ordalis
