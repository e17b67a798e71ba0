#pragma once

#include <chrono>
#include <cstddef>
#include <optional>

#include "core/base/userinterface.h"

namespace ordalis::cli {

// Messages go to standard error (errors, warnings) or standard output (the
// rest). Questions are answered by a fixed answer when a command set one
// (from its flags), else asked on the terminal when standard input is one,
// else answered with the safe choice (No / Cancel).
class TerminalUserInterface final : public UserInterface {
public:
    void showMessage(const std::string& text, Icon icon) override;
    Answer ask(const std::string& text, Buttons buttons, Icon icon) override;
    void progressBegin(std::size_t total) override;
    void progressStep(std::size_t done) override;
    void progressEnd() override;

    void setFixedAnswer(std::optional<Answer> answer) { fixedAnswer_ = answer; }
    // Counts the messages shown with the error icon.
    int errorCount() const { return errors_; }

private:
    void drawProgress(std::size_t done);

    std::optional<Answer> fixedAnswer_;
    int errors_ = 0;
    // The bar is drawn only on a terminal (decided when a run begins), and at
    // most every kProgressInterval: a bulk run takes thousands of steps a second.
    std::size_t progressTotal_ = 0;
    bool progressOnTerminal_ = false;
    bool progressShown_ = false;
    std::size_t progressDrawn_ = 0;     // the step the bar shows
    std::size_t progressLatest_ = 0;    // the last step reported
    std::chrono::steady_clock::time_point progressDrawnAt_{};
};

}    // namespace ordalis::cli
