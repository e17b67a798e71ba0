#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/base/userinterface.h"

namespace ordalis::test {

// A user interface that records every message and question and answers
// questions from a queue (Cancel once the queue is empty).
class QueuedUserInterface final : public UserInterface {
public:
    struct Shown {
        std::string text;
        Icon icon;
        bool question;
        Buttons buttons;
    };

    void queueAnswer(Answer answer) { answers_.push_back(answer); }

    void showMessage(const std::string& text, Icon icon) override;
    Answer ask(const std::string& text, Buttons buttons, Icon icon) override;
    void progressBegin(std::size_t total) override { progressTotal = total; }
    void progressStep(std::size_t done) override { progressDone = done; }

    std::vector<Shown> shown;    // messages and questions, in order
    std::size_t progressTotal = 0;
    std::size_t progressDone = 0;

    // The texts of everything shown, for short assertions.
    std::vector<std::string> texts() const;

private:
    std::deque<Answer> answers_;
};

}    // namespace ordalis::test
