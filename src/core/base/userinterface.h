#pragma once

#include <cstddef>
#include <string>

namespace ordalis {

// The core never shows a window. Everything it has to tell or ask the user goes
// through this interface: the desktop program implements it with message boxes,
// ordalis-cli with the terminal and its flags, the tests with queued answers.
//
// Texts handed to it are final: already passed through translate() and with
// any path or figure appended. The title of every box is "Norvane Configured Tool".

enum class Icon { None, Information, Warning, Error, Question };

// The button sets a question can offer. The first six are the styles of the
// program's own four-button box; the order of the values is that style number.
enum class Buttons {
    Ok,                      // style 0
    OkCancel,                // style 1
    YesNo,                   // style 2
    YesNoCancel,             // style 3
    YesYesToAllCancel,       // style 4
    YesYesToAllNoNoToAll,    // style 5
};

// The answer to a question; the numbers are the four-button box's result codes.
enum class Answer {
    Yes = 1,
    No = 2,
    Ok = 3,
    Cancel = 4,
    YesToAll = 5,
    NoToAll = 6,
    Closed = 7,    // the box was closed without a button (close box, Esc)
};

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A message box with an OK button.
    virtual void showMessage(const std::string& text, Icon icon = Icon::Information) = 0;

    // A question; blocks until the user answers.
    virtual Answer ask(const std::string& text, Buttons buttons, Icon icon = Icon::Question) = 0;

    // Progress of a long run: begin with the number of steps, then the steps done.
    virtual void progressBegin(std::size_t total) { (void)total; }
    virtual void progressStep(std::size_t done) { (void)done; }
    virtual void progressEnd() {}
};

// Says nothing and answers every question with `answer`; for callers that must
// not be interrupted (and for tests that only care about files).
class SilentUserInterface final : public UserInterface {
public:
    explicit SilentUserInterface(Answer answer = Answer::Cancel) : answer_(answer) {}
    void showMessage(const std::string&, Icon) override {}
    Answer ask(const std::string&, Buttons, Icon) override { return answer_; }

private:
    Answer answer_;
};

}    // namespace ordalis
