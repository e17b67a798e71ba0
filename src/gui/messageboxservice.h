#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <atomic>

#include "core/base/userinterface.h"

namespace ordalis {

// The title of every message box; never translated.
inline constexpr char kMessageBoxTitle[] = "Norvane Configured Tool";

// Every message and question of the desktop program: a message box titled
// kMessageBoxTitle with the asked buttons and icon. The four-button styles
// with "Yes To All" are shown with CMessage, the others with QMessageBox
// and translated button texts. Progress is the business of the page that
// runs a job (the conversion page has its own bar).
//
// Calls from another thread (the FTP upload runs on one) are carried out on
// the GUI thread while the caller waits, so a GUI thread that waits for such
// a worker must keep delivering this object's posted calls.
//
// Test mode: no box is shown; messages and questions are recorded and each
// question takes the next queued answer (an empty queue answers as if the
// box had been closed). Queuing an answer switches test mode on.
class MessageBoxService final : public QObject, public UserInterface {
    Q_OBJECT

public:
    struct Shown {
        QString text;
        Icon icon;
        bool question;
        Buttons buttons;
        Answer answer;    // Ok for a message
    };

    explicit MessageBoxService(QWidget* owner);
    ~MessageBoxService() override;

    void showMessage(const std::string& text, Icon icon = Icon::Information) override;
    Answer ask(const std::string& text, Buttons buttons, Icon icon = Icon::Question) override;

    void setOwner(QWidget* owner) { owner_ = owner; }

    void setTestMode(bool on) { testMode_ = on; }
    bool testMode() const { return testMode_; }
    void queueAnswer(Answer answer);
    int queuedAnswers() const { return static_cast<int>(answers_.size()); }

    // Everything shown (in any mode), oldest first.
    const QList<Shown>& shown() const { return shown_; }
    QStringList shownTexts() const;
    void clearShown() { shown_.clear(); }

    // The buttons of a set in order, with the texts the box gives them.
    struct ButtonLabel {
        Answer answer;
        QString text;
    };
    static QList<ButtonLabel> buttonLabels(Buttons buttons);
    // What a box of this set answers when it is closed without a button.
    static Answer dismissAnswer(Buttons buttons);
    // True for the sets shown with CMessage.
    static bool usesFourButtonBox(Buttons buttons);

signals:
    // Emitted at the start of destruction, on the GUI thread, while every
    // call is still answered (without boxes): a run still using the service
    // can be waited for here.
    void aboutToBeDestroyed();

private:
    Answer present(const QString& text, bool question, Buttons buttons, Icon icon);
    Answer showBox(const QString& text, bool question, Buttons buttons, Icon icon);
    bool onOwnThread() const;

    QPointer<QWidget> owner_;
    bool testMode_ = false;
    std::atomic<bool> closing_{false};
    QQueue<Answer> answers_;
    QList<Shown> shown_;
};

}    // namespace ordalis
