/*
 * Checks the four-slot message box: which buttons each style shows and how they are laid out,
 * which result code each button returns, what closing or Esc returns, that Enter takes the first
 * button, and that the static ask() shows the given text, caption and icon. Modal runs go through
 * runModal, which arms a zero-delay timer before exec() so the timer's slot acts on the box from
 * inside the box's own event loop. All boxes and timers are parented to window_, which init()
 * makes fresh and cleanup() deletes, so a leftover timer dies with it.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "gui/message.h"

using ordalis::Answer;
using ordalis::Buttons;
using ordalis::CMessage;

// Registers the Buttons enum with the meta-type system so QTest::addColumn and QFETCH can carry it
// in data rows.
Q_DECLARE_METATYPE(ordalis::Buttons)

class MessageTest final : public QObject {
    Q_OBJECT

private slots:
    void init() { window_ = std::make_unique<QWidget>(); }
    void cleanup() { window_.reset(); }

    void showsTheButtonsOfItsStyle_data();
    void showsTheButtonsOfItsStyle();
    void answersWithTheCodeOfTheClickedButton_data();
    void answersWithTheCodeOfTheClickedButton();
    void closingWithoutAButtonAnswersClosed_data();
    void closingWithoutAButtonAnswersClosed();
    void enterPressesTheFirstButton();
    void showsTextCaptionAndIcon();

private:
    // Runs the box modally; `action` acts on it once it is up. A box the
    // action leaves open is rejected, so a failed step cannot hang exec().
    int runModal(CMessage& box, const std::function<void(CMessage&)>& action) {
        // Parented to window_, so the timer is deleted in cleanup() rather than here; a zero-delay
        // single shot fires once exec() below starts its event loop.
        auto* timer = new QTimer(window_.get());
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, window_.get(), [action] {
            // The box is looked up through the application rather than taken from `box`, so the
            // action only runs on a box that is actually modal; when none is up the slot does
            // nothing.
            auto* active = qobject_cast<CMessage*>(QApplication::activeModalWidget());
            if (!active) return;
            action(*active);
            if (active->isVisible()) active->reject();
        });
        timer->start(0);
        // Returns exactly what exec() returns, which the tests compare against the answer codes.
        return box.exec();
    }

    std::unique_ptr<QWidget> window_;
};

void MessageTest::showsTheButtonsOfItsStyle_data() {
    QTest::addColumn<Buttons>("style");
    QTest::addColumn<QStringList>("texts");
    // Each row pairs a style with the visible button texts in slot order; the third text of the
    // four-button row is expected exactly as written, in capitals.
    QTest::newRow("0") << Buttons::Ok << QStringList{QStringLiteral("OK")};
    QTest::newRow("1") << Buttons::OkCancel << QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")};
    QTest::newRow("2") << Buttons::YesNo << QStringList{QStringLiteral("Yes"), QStringLiteral("No")};
    QTest::newRow("3") << Buttons::YesNoCancel
                       << QStringList{QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")};
    QTest::newRow("4") << Buttons::YesYesToAllCancel
                       << QStringList{QStringLiteral("Yes"), QStringLiteral("Yes To All"), QStringLiteral("Cancel")};
    QTest::newRow("5") << Buttons::YesYesToAllNoNoToAll
                       << QStringList{QStringLiteral("Yes"), QStringLiteral("Yes To All"), QStringLiteral("NO"),
                                      QStringLiteral("No To All")};
}

void MessageTest::showsTheButtonsOfItsStyle() {
    QFETCH(Buttons, style);
    QFETCH(QStringList, texts);
    CMessage box(window_.get());
    // A box set to the widest style first must hide what the narrower one does not name.
    box.set(QStringLiteral("x"), QStringLiteral("y"), Buttons::YesYesToAllNoNoToAll);
    box.set(QStringLiteral("Replace it?"), QStringLiteral("Norvane Configured Tool"), style);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QStringList shown;
    // Collects texts in slot order over all kButtonCount slots, so a button left visible by the
    // first set() would show up as an extra entry.
    for (int index = 0; index < CMessage::kButtonCount; ++index) {
        if (box.button(index)->isVisible()) shown.append(box.button(index)->text());
    }
    QCOMPARE(shown, texts);
    // The shown buttons come first, in order, and stand side by side left to right.
    for (int index = 1; index < texts.size(); ++index) {
        QVERIFY(box.button(index)->isVisible());
        // Each button's left edge must lie past the previous one's right edge, which checks both
        // their order and that they do not overlap.
        QVERIFY(box.button(index)->geometry().left() > box.button(index - 1)->geometry().right());
    }
    // The group is centred.
    const int left = box.button(0)->geometry().left();
    const int right = box.button(static_cast<int>(texts.size()) - 1)->geometry().right();
    // Integer midpoint of the group against half the box width, allowing 2 px for rounding; for
    // example left 40 and right 260 give 150, matching a box 300 wide.
    QVERIFY(qAbs((left + right) / 2 - box.width() / 2) <= 2);
}

void MessageTest::answersWithTheCodeOfTheClickedButton_data() {
    QTest::addColumn<Buttons>("style");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("code");
    // Expected code for each slot of each style in slot order; set against the texts in
    // showsTheButtonsOfItsStyle this gives Yes 1, No 2, Ok 3, Cancel 4, Yes To All 5 and No To All
    // 6.
    const struct {
        Buttons style;
        std::vector<int> codes;
    } table[] = {
        {Buttons::Ok, {3}},
        {Buttons::OkCancel, {3, 4}},
        {Buttons::YesNo, {1, 2}},
        {Buttons::YesNoCancel, {1, 2, 4}},
        {Buttons::YesYesToAllCancel, {1, 5, 4}},
        {Buttons::YesYesToAllNoNoToAll, {1, 5, 2, 6}},
    };
    for (const auto& row : table) {
        for (int button = 0; button < static_cast<int>(row.codes.size()); ++button) {
            // Row names join the style's underlying number and the slot, for example "style 3
            // button 2", which expects code 4.
            const QByteArray name =
                "style " + QByteArray::number(static_cast<int>(row.style)) + " button " + QByteArray::number(button);
            QTest::newRow(name.constData()) << row.style << button << row.codes[static_cast<std::size_t>(button)];
        }
    }
}

void MessageTest::answersWithTheCodeOfTheClickedButton() {
    QFETCH(Buttons, style);
    QFETCH(int, button);
    QFETCH(int, code);
    CMessage box(window_.get());
    box.set(QStringLiteral("The file exists."), QStringLiteral("Norvane Configured Tool"), style);
    const int result =
        runModal(box, [button](CMessage& shown) { QTest::mouseClick(shown.button(button), Qt::LeftButton); });
    // The same code must come from exec(), resultCode() and answer(), so answer()'s enum values
    // must equal the codes in the table.
    QCOMPARE(result, code);
    QCOMPARE(box.resultCode(), code);
    QCOMPARE(static_cast<int>(box.answer()), code);
}

void MessageTest::closingWithoutAButtonAnswersClosed_data() {
    QTest::addColumn<Buttons>("style");
    QTest::addColumn<bool>("escape");
    // Rows cover both the window's close request and the Esc key, on a one-button, a three-button
    // and the four-button style.
    QTest::newRow("style 0, close box") << Buttons::Ok << false;
    QTest::newRow("style 3, Esc") << Buttons::YesNoCancel << true;
    QTest::newRow("style 5, close box") << Buttons::YesYesToAllNoNoToAll << false;
    QTest::newRow("style 5, Esc") << Buttons::YesYesToAllNoNoToAll << true;
}

void MessageTest::closingWithoutAButtonAnswersClosed() {
    QFETCH(Buttons, style);
    QFETCH(bool, escape);
    CMessage box(window_.get());
    box.set(QStringLiteral("Replace it?"), QStringLiteral("Norvane Configured Tool"), style);
    // Answered once, the box closed the next time still answers Closed.
    QCOMPARE(runModal(box, [](CMessage& shown) { QTest::mouseClick(shown.button(0), Qt::LeftButton); }),
             static_cast<int>(style == Buttons::Ok ? Answer::Ok : Answer::Yes));
    // Runs the same box again: the second run must not carry over the first run's answer.
    const int result = runModal(box, [escape](CMessage& shown) {
        if (escape) {
            QTest::keyClick(&shown, Qt::Key_Escape);
        } else {
            shown.close();
        }
    });
    // 7 is what exec() returns for a box closed without a button, and answer() maps it to
    // Answer::Closed.
    QCOMPARE(result, 7);
    QCOMPARE(box.answer(), Answer::Closed);
}

void MessageTest::enterPressesTheFirstButton() {
    CMessage box(window_.get());
    box.set(QStringLiteral("Replace it?"), QStringLiteral("Norvane Configured Tool"), Buttons::YesYesToAllNoNoToAll);
    // Return goes to the box itself, not to a button; the first slot of this style is Yes.
    const int result = runModal(box, [](CMessage& shown) { QTest::keyClick(&shown, Qt::Key_Return); });
    QCOMPARE(result, static_cast<int>(Answer::Yes));
}

void MessageTest::showsTextCaptionAndIcon() {
    const QString text = QStringLiteral("The Ftp server had have the file a.cfg!\n Do you want to replace it?");
    // ask() builds and runs its own box, so runModal cannot be used; the same zero-delay timer
    // finds that box as the active modal widget.
    const Answer answer = [&] {
        auto* timer = new QTimer(window_.get());
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, window_.get(), [text] {
            auto* active = qobject_cast<CMessage*>(QApplication::activeModalWidget());
            if (!active) return;
            // Title, message label text and icon label visibility are all checked before any
            // button is clicked.
            const bool right = active->windowTitle() == QStringLiteral("Norvane Configured Tool") &&
                               active->findChild<QLabel*>(QStringLiteral("messageLabel"))->text() == text &&
                               active->findChild<QLabel*>(QStringLiteral("iconLabel"))->isVisible();
            // Only a box that shows what it was given is answered No To All.
            if (right) QTest::mouseClick(active->button(3), Qt::LeftButton);
            // A box that failed the check is rejected, so ask() returns something other than
            // NoToAll and the comparison below fails instead of hanging.
            if (active->isVisible()) active->reject();
        });
        timer->start(0);
        return CMessage::ask(window_.get(), text, QStringLiteral("Norvane Configured Tool"),
                             Buttons::YesYesToAllNoNoToAll, ordalis::Icon::Question);
    }();
    QCOMPARE(answer, Answer::NoToAll);
}

QTEST_MAIN(MessageTest)
#include "message_test.moc"
