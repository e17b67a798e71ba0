/*
 * Checks MessageBoxService in two modes: with answers queued or test mode set, ask() takes its
 * answer from the queue or from the style's dismiss answer and shows no window; otherwise it shows
 * a real box, a QMessageBox for the Ok, YesNo and YesNoCancel styles tested here and a CMessage
 * for the two Yes To All styles. answerNextBox arms a timer that finds the next modal box, records
 * its caption, text and buttons into a Seen, then clicks a button or closes the box. Real and
 * queued calls alike are recorded and can be read through shown() and shownTexts(). The worker
 * tests call the service from a std::thread while the GUI thread waits in
 * QTRY_VERIFY_WITH_TIMEOUT.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>

#include "core/base/language.h"
#include "gui/message.h"
#include "gui/messageboxservice.h"

using ordalis::Answer;
using ordalis::Buttons;
using ordalis::CMessage;
using ordalis::Icon;
using ordalis::MessageBoxService;

// Both enums are registered so that data rows can carry them.
Q_DECLARE_METATYPE(ordalis::Buttons)
Q_DECLARE_METATYPE(ordalis::Answer)

namespace {

// The texts of a box's buttons, whichever kind of box it is.
QStringList buttonTexts(QWidget* box) {
    QStringList texts;
    // A CMessage keeps all its slots, so only the visible ones count; a QMessageBox lists just the
    // buttons it has, and any other widget gives an empty list.
    if (auto* message = qobject_cast<CMessage*>(box)) {
        for (int index = 0; index < CMessage::kButtonCount; ++index) {
            if (message->button(index)->isVisible()) texts.append(message->button(index)->text());
        }
    } else if (auto* standard = qobject_cast<QMessageBox*>(box)) {
        for (auto* button : standard->buttons()) texts.append(button->text());
    }
    // Sorted so the comparison does not depend on the order a box keeps its buttons in; the
    // expected lists are written sorted too.
    texts.sort();
    return texts;
}

QAbstractButton* buttonWithText(QWidget* box, const QString& text) {
    for (auto* button : box->findChildren<QAbstractButton*>()) {
        // Only a visible button counts and the first match wins; nullptr comes back when no
        // visible button carries the text, and the caller then closes the box.
        if (button->isVisible() && button->text() == text) return button;
    }
    return nullptr;
}

}    // namespace

class MessageBoxServiceTest final : public QObject {
    Q_OBJECT

private slots:
    void init() { window_ = std::make_unique<QWidget>(); }
    // Also restores English, because chineseButtonTextsStayDistinct switches the process-wide
    // language and the other tests expect English texts.
    void cleanup() {
        window_.reset();
        ordalis::setCurrentLanguage(ordalis::Language::English);
    }

    void queuedAnswersShowNoBox();
    void emptyQueueAnswersAsAClosedBox_data();
    void emptyQueueAnswersAsAClosedBox();
    void showsTheRealBoxes_data();
    void showsTheRealBoxes();
    void chineseButtonTextsStayDistinct();
    void callsFromAWorkerRunOnTheGuiThread();
    void aRealBoxAskedFromAWorkerIsAnswered();

private:
    // Answers the next modal box by clicking the button with `click`, after
    // noting what the box showed; a box left open is closed.
    struct Seen {
        QString title;
        QString text;
        QStringList buttons;
        // True when the box was a CMessage; its text is then not read, so text stays empty.
        bool fourButtonBox = false;
    };
    void answerNextBox(const QString& click, Seen& seen, int interval = 0) {
        auto* timer = new QTimer(window_.get());
        // Repeating, not single-shot: the timer keeps firing until a modal box appears, which
        // matters when the box comes up later from a worker's call.
        timer->setInterval(interval);
        // seen is captured by reference, so it must outlive the answered box; each test keeps it
        // on the stack until after ask() returns.
        connect(timer, &QTimer::timeout, window_.get(), [timer, click, &seen] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;    // a worker's box may not be up yet
            timer->stop();
            seen.title = box->windowTitle();
            seen.fourButtonBox = qobject_cast<CMessage*>(box) != nullptr;
            if (auto* standard = qobject_cast<QMessageBox*>(box)) seen.text = standard->text();
            seen.buttons = buttonTexts(box);
            if (auto* button = buttonWithText(box, click)) QTest::mouseClick(button, Qt::LeftButton);
            // Closing without a click yields the style's closed answer; after a successful click
            // the box is already hidden and this does nothing.
            if (box->isVisible()) box->close();
        });
        timer->start();
    }

    std::unique_ptr<QWidget> window_;
};

void MessageBoxServiceTest::queuedAnswersShowNoBox() {
    MessageBoxService service(window_.get());
    // Queueing an answer switches the service into test mode, as the check below confirms.
    service.queueAnswer(Answer::Yes);
    service.queueAnswer(Answer::NoToAll);
    QVERIFY(service.testMode());

    // showMessage takes no queued answer: the next two asks still receive Yes and NoToAll.
    service.showMessage("Files have been upload", Icon::Information);
    QCOMPARE(service.ask("Replace a.cfg?", Buttons::YesNoCancel), Answer::Yes);
    QCOMPARE(service.ask("Replace b.cfg?", Buttons::YesYesToAllNoNoToAll), Answer::NoToAll);
    // The queue is empty by now, so this ask gets the YesNoCancel dismiss answer, Cancel.
    QCOMPARE(service.ask("Save?", Buttons::YesNoCancel, Icon::Warning), Answer::Cancel);
    QCOMPARE(service.queuedAnswers(), 0);

    QCOMPARE(service.shownTexts(),
             (QStringList{QStringLiteral("Files have been upload"), QStringLiteral("Replace a.cfg?"),
                          QStringLiteral("Replace b.cfg?"), QStringLiteral("Save?")}));
    // shown() keeps one record per call, showMessage included, so index 2 is the second ask.
    const auto& shown = service.shown();
    QVERIFY(!shown[0].question);
    QCOMPARE(shown[0].icon, Icon::Information);
    QVERIFY(shown[2].question);
    QCOMPARE(shown[2].buttons, Buttons::YesYesToAllNoNoToAll);
    QCOMPARE(shown[2].answer, Answer::NoToAll);
    QCOMPARE(shown[3].icon, Icon::Warning);
    QVERIFY(QApplication::topLevelWidgets().size() == 1);    // the test window only
}

void MessageBoxServiceTest::emptyQueueAnswersAsAClosedBox_data() {
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<Answer>("answer");
    QTest::newRow("Ok") << Buttons::Ok << Answer::Ok;
    QTest::newRow("OkCancel") << Buttons::OkCancel << Answer::Cancel;
    QTest::newRow("YesNo") << Buttons::YesNo << Answer::No;
    QTest::newRow("YesNoCancel") << Buttons::YesNoCancel << Answer::Cancel;
    QTest::newRow("YesYesToAllCancel") << Buttons::YesYesToAllCancel << Answer::Closed;
    QTest::newRow("YesYesToAllNoNoToAll") << Buttons::YesYesToAllNoNoToAll << Answer::Closed;
}

void MessageBoxServiceTest::emptyQueueAnswersAsAClosedBox() {
    QFETCH(Buttons, buttons);
    QFETCH(Answer, answer);
    MessageBoxService service(window_.get());
    // Test mode is set without queueing anything, so ask() finds the queue empty at once.
    service.setTestMode(true);
    QCOMPARE(service.ask("Question", buttons), answer);
    // The queued path and dismissAnswer must agree for each style, matching what the real boxes in
    // showsTheRealBoxes answer when closed without a button.
    QCOMPARE(MessageBoxService::dismissAnswer(buttons), answer);
}

void MessageBoxServiceTest::showsTheRealBoxes_data() {
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<QString>("click");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("fourButtonBox");
    const QString yes = QStringLiteral("Yes"), no = QStringLiteral("No"), cancel = QStringLiteral("Cancel");
    // Expected texts are sorted as buttonTexts returns them; an empty click text closes the box
    // without pressing any button.
    QTest::newRow("Ok") << Buttons::Ok << QStringLiteral("Ok") << Answer::Ok << QStringList{QStringLiteral("Ok")}
                        << false;
    QTest::newRow("YesNoCancel, No") << Buttons::YesNoCancel << no << Answer::No << QStringList{cancel, no, yes}
                                     << false;
    QTest::newRow("YesNoCancel, Cancel") << Buttons::YesNoCancel << cancel << Answer::Cancel
                                         << QStringList{cancel, no, yes} << false;
    // Closed without a button, YesNo answers No, while the four-button style below answers Closed.
    QTest::newRow("YesNo, closed") << Buttons::YesNo << QString() << Answer::No << QStringList{no, yes} << false;
    QTest::newRow("style 5, No To All") << Buttons::YesYesToAllNoNoToAll << QStringLiteral("No To All")
                                        << Answer::NoToAll
                                        << QStringList{QStringLiteral("NO"), QStringLiteral("No To All"), yes,
                                                       QStringLiteral("Yes To All")}
                                        << true;
    QTest::newRow("style 5, closed") << Buttons::YesYesToAllNoNoToAll << QString() << Answer::Closed
                                     << QStringList{QStringLiteral("NO"), QStringLiteral("No To All"), yes,
                                                    QStringLiteral("Yes To All")}
                                     << true;
    QTest::newRow("style 4, Yes To All") << Buttons::YesYesToAllCancel << QStringLiteral("Yes To All")
                                         << Answer::YesToAll << QStringList{cancel, yes, QStringLiteral("Yes To All")}
                                         << true;
}

void MessageBoxServiceTest::showsTheRealBoxes() {
    QFETCH(Buttons, buttons);
    QFETCH(QString, click);
    QFETCH(Answer, answer);
    QFETCH(QStringList, texts);
    QFETCH(bool, fourButtonBox);
    MessageBoxService service(window_.get());
    Seen seen;
    answerNextBox(click, seen);
    // The Ok style goes through showMessage, which returns nothing; the comma expression supplies
    // Answer::Ok so every row is compared the same way.
    const Answer given = buttons == Buttons::Ok ? (service.showMessage("Save Success!"), Answer::Ok)
                                                : service.ask("Save Success!", buttons);
    QCOMPARE(given, answer);
    QCOMPARE(seen.title, QStringLiteral("Norvane Configured Tool"));
    QCOMPARE(seen.buttons, texts);
    QCOMPARE(seen.fourButtonBox, fourButtonBox);
    // Text is read only from a QMessageBox, so it is checked only for those rows.
    if (!fourButtonBox) QCOMPARE(seen.text, QStringLiteral("Save Success!"));
    // A real box is recorded just like a queued call, together with the answer it received.
    QCOMPARE(service.shownTexts(), QStringList{QStringLiteral("Save Success!")});
    QCOMPARE(service.shown().front().answer, answer);
}

void MessageBoxServiceTest::chineseButtonTextsStayDistinct() {
    ordalis::setCurrentLanguage(ordalis::Language::Chinese);
    const auto texts = [](Buttons buttons) {
        QStringList list;
        // buttonLabels gives the label texts for the current language without showing any box.
        for (const auto& label : MessageBoxService::buttonLabels(buttons)) list.append(label.text);
        return list;
    };
    QCOMPARE(texts(Buttons::Ok), QStringList{QStringLiteral(u"确定")});
    QCOMPARE(texts(Buttons::OkCancel), (QStringList{QStringLiteral(u"确定"), QStringLiteral(u"取消")}));
    // YesNo gets the same two texts as OkCancel.
    QCOMPARE(texts(Buttons::YesNo), (QStringList{QStringLiteral(u"确定"), QStringLiteral(u"取消")}));
    // The table gives No and Cancel one text; the save question needs them told apart.
    QCOMPARE(texts(Buttons::YesNoCancel),
             (QStringList{QStringLiteral(u"是"), QStringLiteral(u"否"), QStringLiteral(u"取消")}));
    // The four-button box keeps its English texts in Chinese too.
    QCOMPARE(texts(Buttons::YesYesToAllNoNoToAll), (QStringList{QStringLiteral("Yes"), QStringLiteral("Yes To All"),
                                                                QStringLiteral("NO"), QStringLiteral("No To All")}));

    MessageBoxService service(window_.get());
    Seen seen;
    // Clicking by text works here only because No and Cancel have different texts; buttonWithText
    // takes the first visible match.
    answerNextBox(QStringLiteral(u"否"), seen);
    QCOMPARE(service.ask("您需要保存变更吗？", Buttons::YesNoCancel), Answer::No);
    QCOMPARE(seen.title, QStringLiteral("Norvane Configured Tool"));
    QCOMPARE(seen.text, QStringLiteral(u"您需要保存变更吗？"));
}

void MessageBoxServiceTest::callsFromAWorkerRunOnTheGuiThread() {
    MessageBoxService service(window_.get());
    service.queueAnswer(Answer::No);
    service.queueAnswer(Answer::YesToAll);

    // finished is atomic because the GUI thread polls it while the worker sets it; first and
    // second are plain and are read only after join().
    std::atomic<bool> finished{false};
    Answer first = Answer::Closed, second = Answer::Closed;
    std::thread worker([&] {
        first = service.ask("Replace a.cfg?", Buttons::YesNoCancel);
        second = service.ask("Replace b.cfg?", Buttons::YesYesToAllNoNoToAll);
        service.showMessage("Files have been upload");
        finished = true;
    });
    // Waits up to 20 s while still processing GUI events, so the GUI thread is not blocked while
    // the worker's calls are in progress; join() follows only once finished is set.
    QTRY_VERIFY_WITH_TIMEOUT(finished.load(), 20000);
    worker.join();

    QCOMPARE(first, Answer::No);
    QCOMPARE(second, Answer::YesToAll);
    // Calls from the worker are recorded in call order, just as calls on the GUI thread are.
    QCOMPARE(service.shownTexts(), (QStringList{QStringLiteral("Replace a.cfg?"), QStringLiteral("Replace b.cfg?"),
                                                QStringLiteral("Files have been upload")}));
}

void MessageBoxServiceTest::aRealBoxAskedFromAWorkerIsAnswered() {
    // Widgets exist on the GUI thread only: the box must be made there.
    MessageBoxService service(window_.get());
    Seen seen;
    // Polls every 10 ms, because the box appears only once the worker's call has made it on the
    // GUI thread.
    answerNextBox(QStringLiteral("Yes"), seen, 10);
    std::atomic<bool> finished{false};
    Answer answer = Answer::Closed;
    std::thread worker([&] {
        answer =
            service.ask("The Ftp server had have the file a.cfg!\n Do you want to replace it?", Buttons::YesNoCancel);
        finished = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(finished.load(), 20000);
    worker.join();
    // Clicking Yes on the real box hands Answer::Yes back to the worker.
    QCOMPARE(answer, Answer::Yes);
    QCOMPARE(seen.title, QStringLiteral("Norvane Configured Tool"));
}

QTEST_MAIN(MessageBoxServiceTest)
#include "messageboxservice_test.moc"
