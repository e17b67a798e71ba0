#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/base/result.h"
#include "core/base/userinterface.h"
#include "core/ftp/ftpclient.h"

namespace ordalis {

// One upload: the server as typed ("[ftps://]host[:port][\folder]"), the
// login and the local files, in order.
struct UploadJob {
    std::string server;
    std::string user;
    std::string password;
    std::vector<std::filesystem::path> files;
    FtpTlsOptions tls;
    bool saveSettings = true;       // remember server, user and password after a successful run
    bool createFolders = false;     // make the server's missing folders instead of failing
    bool reportProgress = false;    // progressBegin/Step/End on the user interface, one step per file
};

// What became of the files of one run.
struct UploadTally {
    bool loggedIn = false;
    std::size_t uploaded = 0;
    std::size_t kept = 0;      // the server's file kept at the user's answer
    std::size_t failed = 0;    // not sent for a failure (a missing folder fails them all)
};

// The upload run on the calling thread: logs in, checks once that the
// server's folder is there (unless it is to be created), then per file asks
// before replacing a file the server already has (any answer but Yes keeps
// it), removes the old file and sends the new one. The run succeeds when at
// least one file was sent and none failed: "Files have been upload" (the
// settings are then saved; a password too long for the cipher is used but
// not remembered, with a warning); otherwise "Files upload failed" followed by
// the reasons (which server and folder, what the server said), which the
// result carries. `tally`, when given, receives the counts. Only one run at a
// time: a second one is refused with a message and fails without touching
// the server.
Status runUpload(const UploadJob& job, UserInterface& ui, UploadTally* tally = nullptr);

// The upload run on a thread of its own, for front ends that go on working.
// The user interface must outlive the run and accept calls from that thread.
class UploadWorker final {
public:
    UploadWorker() = default;
    UploadWorker(const UploadWorker&) = delete;
    UploadWorker& operator=(const UploadWorker&) = delete;
    ~UploadWorker() { wait(); }

    // Starts the run and returns at once. False, after telling the user, when
    // a run is still going (this worker's or any other).
    bool start(UploadJob job, UserInterface& ui);
    bool running() const { return running_; }
    // Waits for the run started last; its result (nullopt when none ran).
    std::optional<Status> wait();
    // The counts of the run started last; read after wait().
    const UploadTally& tally() const { return tally_; }

private:
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::optional<Status> result_;
    UploadTally tally_;
};

}    // namespace ordalis
