/*
 * Runs one engine job on a std::thread, and this object is the engine's UserInterface for that
 * job. Messages and questions go to the message-box service, and progress becomes percent signals.
 * `running_` is set by start() and cleared by the worker just before finished(); wait() and
 * cancel() rely on it. Once the service announces its destruction, `serviceGone_` makes later
 * starts fail and stops wait() from pumping the service.
 */
#include "gui/conversionrun.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

#include "gui/messageboxservice.h"

namespace ordalis {

ConversionRun::ConversionRun(ConversionEngine& engine, MessageBoxService& messages, QObject* parent)
    : QObject(parent), engine_(engine), messages_(messages) {
    // The service goes first when the main window closes: the run ends while it still answers (without boxes).
    connect(&messages, &MessageBoxService::aboutToBeDestroyed, this, [this] {
        // The run is cancelled and awaited while the service can still deliver the worker's boxes.
        cancel();
        wait();
        serviceGone_ = true;
    });
}

ConversionRun::~ConversionRun() {
    cancel();
    wait();
}

bool ConversionRun::start(const Job& job) {
    if (running_ || serviceGone_) return false;
    // A finished thread that was never joined must be joined first, since assigning to a joinable
    // std::thread calls std::terminate.
    if (thread_.joinable()) thread_.join();
    running_ = true;
    engine_.setUserInterface(this);
    // The job is captured by copy, so the caller's Job may go away once start() returns.
    thread_ = std::thread([this, job] {
        const int result = engine_.Run(job.kind, job.source, job.target, job.folder, job.importMode);
        // Cleared before the signal, so a slot on finished() already sees running() as false.
        running_ = false;
        emit finished(result);
    });
    return true;
}

void ConversionRun::wait() {
    // The worker may be waiting for a box the GUI thread is to show.
    while (running_) {
        // On the service's thread, the worker's queued box requests would never run while this
        // loop sleeps; sending the posted meta-call events delivers them, so the worker can
        // return.
        if (!serviceGone_ && messages_.thread() == QThread::currentThread()) {
            QCoreApplication::sendPostedEvents(&messages_, QEvent::MetaCall);
        }
        QThread::msleep(5);
    }
    if (thread_.joinable()) thread_.join();
}

void ConversionRun::showMessage(const std::string& text, Icon icon) { messages_.showMessage(text, icon); }

Answer ConversionRun::ask(const std::string& text, Buttons buttons, Icon icon) {
    return messages_.ask(text, buttons, icon);
}

void ConversionRun::progressBegin(std::size_t total) {
    total_ = total;
    percent_ = 0;
    emit progressed(0);
}

void ConversionRun::progressStep(std::size_t done) {
    // A run announced with no files emits no steps, which also avoids dividing by zero.
    if (total_ == 0) return;
    // With total 3, done 1 gives 33 and done 2 gives 66. A done value above the total is capped at
    // 100. The signal fires only when the percent changes.
    const int percent = static_cast<int>(std::min(done, total_) * 100 / total_);
    if (percent == percent_) return;
    percent_ = percent;
    emit progressed(percent);
}

}    // namespace ordalis
