/*
 * Records every message and question in shown, in order, and answers questions from the queue.
 */
#include "support/queueduserinterface.h"

namespace ordalis::test {

void QueuedUserInterface::showMessage(const std::string& text, Icon icon) {
    shown.push_back({text, icon, false, Buttons::Ok});
}

// The question is recorded before it is answered. Once the queue is empty, every further question
// gets Cancel.
Answer QueuedUserInterface::ask(const std::string& text, Buttons buttons, Icon icon) {
    shown.push_back({text, icon, true, buttons});
    if (answers_.empty()) return Answer::Cancel;
    Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::vector<std::string> QueuedUserInterface::texts() const {
    std::vector<std::string> result;
    for (const auto& entry : shown) result.push_back(entry.text);
    return result;
}

}    // namespace ordalis::test
