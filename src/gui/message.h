#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <array>

#include "core/base/userinterface.h"

class QLabel;
class QPushButton;

namespace ordalis {

// The program's own four-button box. Its style (the order of `Buttons`)
// decides which of the four buttons show and what each answers:
//
//   Ok                    "OK"                                    Ok
//   OkCancel              "OK", "Cancel"                          Ok, Cancel
//   YesNo                 "Yes", "No"                             Yes, No
//   YesNoCancel           "Yes", "No", "Cancel"                   Yes, No, Cancel
//   YesYesToAllCancel     "Yes", "Yes To All", "Cancel"           Yes, YesToAll, Cancel
//   YesYesToAllNoNoToAll  "Yes", "Yes To All", "NO", "No To All"  Yes, YesToAll, No, NoToAll
//
// The button texts are English in both interface languages. Closing the box
// without a button (close box, Esc) answers Closed. exec() returns the
// answer's number.
class CMessage final : public QDialog {
    Q_OBJECT

public:
    static constexpr int kButtonCount = 4;

    struct StyleButton {
        QString text;
        Answer answer;
    };
    // The shown buttons of a style, in button order.
    static QList<StyleButton> styleButtons(Buttons style);

    explicit CMessage(QWidget* parent = nullptr);

    // The text, the window caption and the style; the answer starts as Closed.
    void set(const QString& text, const QString& caption, Buttons style);
    void setIcon(Icon icon);

    Answer answer() const { return answer_; }
    int resultCode() const { return static_cast<int>(answer_); }
    Buttons buttonStyle() const { return style_; }

    // The four buttons in their fixed order (hidden ones included).
    QPushButton* button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

    // Shows a box modally and returns the answer.
    static Answer ask(QWidget* parent, const QString& text, const QString& caption, Buttons style,
                      Icon icon = Icon::None);

public slots:
    int exec() override;
    void reject() override;

private:
    void answerWith(int index);

    QLabel* iconLabel_ = nullptr;
    QLabel* textLabel_ = nullptr;
    std::array<QPushButton*, kButtonCount> buttons_{};
    std::array<Answer, kButtonCount> answers_{};
    Buttons style_ = Buttons::Ok;
    Answer answer_ = Answer::Closed;
};

}    // namespace ordalis
