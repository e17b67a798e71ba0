#pragma once

#include <filesystem>
#include <string_view>

#if !defined(_WIN32)
#include <sys/types.h>
#endif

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

// With `replace` false the file is created only when it does not exist yet:
// one exclusive open, one write of the whole buffer, one close, and no other
// question to the file system (a name that is taken makes the open fail, and
// that says Exists). A write that fails removes the new file.
// With `replace` true the bytes go to a WorkingFile renamed over the target
// (not flushed to disk), so the old file stays whole until the new one is; a
// link is followed, and a special file (a device, a FIFO) is written into.
DeviceFileWrite writeDeviceFile(const std::filesystem::path& target, std::string_view bytes, bool replace);

// Whether a text may be used as the name of a file inside the destination
// folder: not empty, no path separator, not "." or "..", no control byte.
bool isPlainFileName(std::string_view name);

#if !defined(_WIN32)
// The system calls a new device file is written with. The program uses the
// real ones; a test puts counting or failing stand-ins in place (and back).
struct DeviceFileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int file, const void* bytes, std::size_t size);
    int (*close)(int file);
};
DeviceFileCalls& deviceFileCalls();
#endif

}    // namespace ordalis
