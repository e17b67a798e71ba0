/*
 * Shows the program's messages and questions, either in a QMessageBox with translated button texts
 * or, for the sets usesFourButtonBox picks, through CMessage::ask. showMessage and ask turn the
 * text into a QString. Called from a thread other than this object's, they run present on the
 * object's thread while the caller blocks. present records every call in shown_ and takes its
 * answer from the test queue, from a box, or from dismissAnswer while closing. The helpers map the
 * program's Icon and Answer values to and from Qt's, and closing_ is the flag read across threads.
 */
#include "gui/messageboxservice.h"

#include <QMessageBox>
#include <QPushButton>
#include <QThread>

#include "core/base/language.h"
#include "gui/message.h"

namespace ordalis {

namespace {

QString title() { return QString::fromLatin1(kMessageBoxTitle); }

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    }
    // Reached only for a value outside the listed enumerators; such an icon shows as no icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton standardButton(Answer answer) {
    switch (answer) {
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::YesToAll: return QMessageBox::YesToAll;
    case Answer::NoToAll: return QMessageBox::NoToAll;
    case Answer::Closed: break;
    }
    // Closed has no button of its own, so it maps to NoButton.
    return QMessageBox::NoButton;
}

Answer answerOf(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::YesToAll: return Answer::YesToAll;
    case QMessageBox::NoToAll: return Answer::NoToAll;
    // Any other button, NoButton included, reads as a closed box.
    default: return Answer::Closed;
    }
}

QString translated(const char* english) { return QString::fromStdString(translate(english)); }

QString buttonText(Answer answer) {
    switch (answer) {
    case Answer::Yes: return translated("Yes");
    case Answer::No: return translated("No");
    case Answer::Ok: return translated("Ok");
    case Answer::Cancel: return translated("Cancel");
    case Answer::YesToAll: return translated("Yes To All");
    case Answer::NoToAll: return translated("No To All");
    case Answer::Closed: break;
    }
    return QString();
}

// Compares each pair once; for Yes, No, Cancel where No and Cancel share a text it returns true on
// the pair (1, 2).
bool hasDuplicateText(const QList<MessageBoxService::ButtonLabel>& labels) {
    for (qsizetype i = 0; i < labels.size(); ++i) {
        for (qsizetype j = i + 1; j < labels.size(); ++j) {
            if (labels[i].text == labels[j].text) return true;
        }
    }
    return false;
}

}    // namespace

MessageBoxService::MessageBoxService(QWidget* owner) : owner_(owner) {}

MessageBoxService::~MessageBoxService() {
    // Set before the signal, so calls made while slots wait for a worker are answered without
    // boxes, and later calls from other threads return at once.
    closing_ = true;
    emit aboutToBeDestroyed();
}

bool MessageBoxService::usesFourButtonBox(Buttons buttons) {
    return buttons == Buttons::YesYesToAllCancel || buttons == Buttons::YesYesToAllNoNoToAll;
}

QList<MessageBoxService::ButtonLabel> MessageBoxService::buttonLabels(Buttons buttons) {
    QList<ButtonLabel> labels;
    if (usesFourButtonBox(buttons)) {
        // The four-button sets keep CMessage's own texts; the translation below is for the
        // QMessageBox sets only.
        for (const auto& button : CMessage::styleButtons(buttons)) labels.append({button.answer, button.text});
        return labels;
    }
    for (const auto& button : CMessage::styleButtons(buttons))
        labels.append({button.answer, buttonText(button.answer)});
    // The Chinese table gives "No" and "Cancel" the same text; a box offering
    // both would show two equal buttons with different effects (in the
    // save question one of them discards the user's changes). Such a box
    // labels Yes and No with the plain yes / no words instead.
    if (hasDuplicateText(labels) && currentLanguage() == Language::Chinese) {
        for (auto& label : labels) {
            if (label.answer == Answer::Yes) label.text = QStringLiteral(u"是");
            if (label.answer == Answer::No) label.text = QStringLiteral(u"否");
        }
    }
    return labels;
}

Answer MessageBoxService::dismissAnswer(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    // Closing a Yes/No box counts as No, and an Ok/Cancel or Yes/No/Cancel box as Cancel; the
    // four-button sets fall through to Closed.
    case Buttons::YesNo: return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel: return Answer::Cancel;
    case Buttons::YesYesToAllCancel:
    case Buttons::YesYesToAllNoNoToAll: break;
    }
    return Answer::Closed;
}

void MessageBoxService::queueAnswer(Answer answer) {
    // Queuing implies test mode, so a test need not call setTestMode first.
    testMode_ = true;
    answers_.enqueue(answer);
}

QStringList MessageBoxService::shownTexts() const {
    QStringList texts;
    for (const auto& entry : shown_) texts.append(entry.text);
    return texts;
}

bool MessageBoxService::onOwnThread() const { return QThread::currentThread() == thread(); }

void MessageBoxService::showMessage(const std::string& text, Icon icon) {
    const QString message = QString::fromStdString(text);
    if (onOwnThread()) {
        present(message, false, Buttons::Ok, icon);
        return;
    }
    // Once destruction has begun, a message from another thread is dropped, neither shown nor
    // recorded.
    if (closing_) return;
    // The caller blocks until the object's thread has run the lambda, which keeps the locals
    // captured by reference alive for it.
    QMetaObject::invokeMethod(
        this, [&] { present(message, false, Buttons::Ok, icon); }, Qt::BlockingQueuedConnection);
}

Answer MessageBoxService::ask(const std::string& text, Buttons buttons, Icon icon) {
    const QString question = QString::fromStdString(text);
    if (onOwnThread()) return present(question, true, buttons, icon);
    // A call that is dropped unanswered (the service going away) counts as a closed box.
    Answer answer = dismissAnswer(buttons);
    if (closing_) return answer;
    // answer is written by the lambda on the object's thread and read here only after the blocking
    // call returns.
    QMetaObject::invokeMethod(
        this, [&] { answer = present(question, true, buttons, icon); }, Qt::BlockingQueuedConnection);
    return answer;
}

Answer MessageBoxService::present(const QString& text, bool question, Buttons buttons, Icon icon) {
    // The default is what closing the box gives for a question and Ok for a message; it stands
    // when neither branch below replaces it.
    Answer answer = question ? dismissAnswer(buttons) : Answer::Ok;
    if (testMode_) {
        // In test mode messages are only recorded; a YesNo question with an empty queue answers
        // No.
        if (question && !answers_.isEmpty()) answer = answers_.dequeue();
    } else if (!closing_) {
        // While closing and not in test mode no box opens, and the default answer stands.
        answer = showBox(text, question, buttons, icon);
    }
    // Messages are recorded with Ok as their button set, whatever set was passed.
    shown_.append({text, icon, question, question ? buttons : Buttons::Ok, answer});
    return answer;
}

Answer MessageBoxService::showBox(const QString& text, bool question, Buttons buttons, Icon icon) {
    // Four-button questions go to CMessage with the same owner and title.
    if (question && usesFourButtonBox(buttons)) return CMessage::ask(owner_, text, title(), buttons, icon);
    QMessageBox box(boxIcon(icon), title(), text, QMessageBox::NoButton, owner_);
    box.setTextFormat(Qt::PlainText);
    for (const auto& label : buttonLabels(buttons)) {
        // Each label becomes a standard button with its text replaced, so box.standardButton can
        // map the click back to an Answer.
        box.addButton(standardButton(label.answer))->setText(label.text);
    }
    box.exec();
    auto* clicked = box.clickedButton();
    // A box left without a clicked button gives the set's dismiss answer.
    if (!clicked) return dismissAnswer(buttons);
    return answerOf(box.standardButton(clicked));
}

}    // namespace ordalis
