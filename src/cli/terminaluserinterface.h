#pragma once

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
    std::optional<Answer> fixedAnswer_;
    int errors_ = 0;
    std::size_t progressTotal_ = 0;
    bool progressShown_ = false;
};

}    // namespace ordalis::cli
