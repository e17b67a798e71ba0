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
    bool saveSettings = true;    // remember server, user and password after a successful run
};

// The upload run on the calling thread: logs in, then per file asks before
// replacing a file the server already has (any answer but Yes skips it),
// removes the old file and sends the new one. The run succeeds when at least
// one file was sent and none failed: "Files have been upload" (the settings
// are then saved); otherwise "Files upload failed" followed by the reasons
// (which server and folder, what the server said), which the result carries. Only one run at a time: a
// second one is refused with a message and fails without touching the server.
Status runUpload(const UploadJob& job, UserInterface& ui);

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

private:
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::optional<Status> result_;
};

}    // namespace ordalis
