#pragma once

#include <filesystem>
#include <string_view>

namespace ordalis {

// Writing one generated device file (<MAC>.cfg) in a bulk run. Thousands of
// them are written in a row, so none is flushed to disk on its own; what
// matters is that no existing file is ever half replaced and no plain
// partial file is left behind.

enum class DeviceFileWrite {
    Written,    // the file holds exactly the given bytes
    Exists,     // a new file was asked for and one was already there: untouched
    Failed,     // nothing was written; an existing file is as it was
};

// With `replace` false the file is created only when it does not exist yet
// (one open, one write, one close); a write that fails removes the new file.
// With `replace` true the bytes go to a WorkingFile renamed over the target
// (not flushed to disk), so the old file stays whole until the new one is; a
// link is followed, and a special file (a device, a FIFO) is written into.
DeviceFileWrite writeDeviceFile(const std::filesystem::path& target, std::string_view bytes, bool replace);

// Whether a text may be used as the name of a file inside the destination
// folder: not empty, no path separator, not "." or "..", no control byte.
bool isPlainFileName(std::string_view name);

}    // namespace ordalis
