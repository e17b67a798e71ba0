#pragma once

#include <QObject>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <thread>

#include "core/base/userinterface.h"
#include "core/batch/conversionengine.h"

namespace ordalis {

class MessageBoxService;

// One conversion job of the conversion page on a worker thread, so the window
// stays responsive during a long run. The engine's messages and questions go
// to the message-box service, which shows them on the GUI thread while the
// worker waits for the answer; its progress comes out as progressed() on the
// GUI thread, once per percent. finished() follows the last progressed().
class ConversionRun final : public QObject, private UserInterface {
    Q_OBJECT

public:
    struct Job {
        RunKind kind = RunKind::MacGeneration;
        std::filesystem::path source;
        std::filesystem::path target;
        std::filesystem::path folder;
        bool importMode = false;
    };

    ConversionRun(ConversionEngine& engine, MessageBoxService& messages, QObject* parent = nullptr);
    // Cancels a run still going and waits for it.
    ~ConversionRun() override;
    ConversionRun(const ConversionRun&) = delete;
    ConversionRun& operator=(const ConversionRun&) = delete;

    // Starts the job and returns at once; false while a run is going.
    bool start(const Job& job);
    bool running() const { return running_; }
    // Stops the run going before its next file.
    void cancel() {
        if (running_) engine_.RequestCancel();
    }
    // Waits for the run, delivering the service's boxes meanwhile.
    void wait();

signals:
    void progressed(int percent);
    void finished(int result);

private:
    void showMessage(const std::string& text, Icon icon) override;
    Answer ask(const std::string& text, Buttons buttons, Icon icon) override;
    void progressBegin(std::size_t total) override;
    void progressStep(std::size_t done) override;

    ConversionEngine& engine_;
    MessageBoxService& messages_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    bool serviceGone_ = false;
    std::size_t total_ = 0;    // worker thread only
    int percent_ = -1;         // worker thread only
};

}    // namespace ordalis
