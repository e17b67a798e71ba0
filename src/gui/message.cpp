/*
 * Implements the program's four-button message box. The constructor builds the icon, the text and
 * four fixed buttons once. set chooses which buttons show and maps each shown slot to an Answer
 * through styleButtons; a click makes that slot's answer the dialog's result. exec and reject set
 * answer_ to Closed, so a box closed without a button answers Closed. ask chains set, setIcon and
 * exec into a single call.
 */
#include "gui/message.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace ordalis {

namespace {

QStyle::StandardPixmap iconPixmap(Icon icon) {
    switch (icon) {
    case Icon::Information: return QStyle::SP_MessageBoxInformation;
    case Icon::Warning: return QStyle::SP_MessageBoxWarning;
    case Icon::Error: return QStyle::SP_MessageBoxCritical;
    // Question and None share the question icon, but setIcon returns before calling here for None.
    case Icon::Question:
    case Icon::None: break;
    }
    return QStyle::SP_MessageBoxQuestion;
}

}    // namespace

QList<CMessage::StyleButton> CMessage::styleButtons(Buttons style) {
    const auto yes = StyleButton{QStringLiteral("Yes"), Answer::Yes};
    const auto yesToAll = StyleButton{QStringLiteral("Yes To All"), Answer::YesToAll};
    const auto cancel = StyleButton{QStringLiteral("Cancel"), Answer::Cancel};
    const auto ok = StyleButton{QStringLiteral("OK"), Answer::Ok};
    switch (style) {
    case Buttons::Ok: return {ok};
    case Buttons::OkCancel: return {ok, cancel};
    case Buttons::YesNo: return {yes, {QStringLiteral("No"), Answer::No}};
    case Buttons::YesNoCancel: return {yes, {QStringLiteral("No"), Answer::No}, cancel};
    case Buttons::YesYesToAllCancel: return {yes, yesToAll, cancel};
    case Buttons::YesYesToAllNoNoToAll:
        return {yes, yesToAll, {QStringLiteral("NO"), Answer::No}, {QStringLiteral("No To All"), Answer::NoToAll}};
    }
    // Reached only for a style outside the enum; such a box shows a single OK.
    return {ok};
}

CMessage::CMessage(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("messageDialog"));
    setModal(true);

    iconLabel_ = new QLabel(this);
    iconLabel_->setObjectName(QStringLiteral("iconLabel"));
    iconLabel_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    iconLabel_->hide();

    textLabel_ = new QLabel(this);
    textLabel_->setObjectName(QStringLiteral("messageLabel"));
    textLabel_->setWordWrap(true);
    textLabel_->setTextFormat(Qt::PlainText);
    textLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // About 48 average characters wide, so a short message doesn't squeeze the box and a long one
    // wraps.
    textLabel_->setMinimumWidth(fontMetrics().averageCharWidth() * 48);

    auto* textRow = new QHBoxLayout;
    textRow->setSpacing(12);
    textRow->addWidget(iconLabel_);
    textRow->addWidget(textLabel_, 1);

    // The shown buttons sit side by side, centred as a group.
    static constexpr std::array<const char*, kButtonCount> names{"firstButton", "secondButton", "thirdButton",
                                                                 "fourthButton"};
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    for (int index = 0; index < kButtonCount; ++index) {
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(names[static_cast<std::size_t>(index)]));
        // The lambda captures the slot index, not an answer, so set can remap what each button
        // answers without reconnecting.
        connect(button, &QPushButton::clicked, this, [this, index] { answerWith(index); });
        buttons_[static_cast<std::size_t>(index)] = button;
        buttonRow->addWidget(button);
    }
    buttonRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(textRow, 1);
    layout->addSpacing(8);
    layout->addLayout(buttonRow);

    set(QString(), QString(), Buttons::Ok);
}

void CMessage::set(const QString& text, const QString& caption, Buttons style) {
    textLabel_->setText(text);
    setWindowTitle(caption);
    style_ = style;
    answer_ = Answer::Closed;
    // Hiding all four first clears buttons left from an earlier style: YesNoCancel followed by Ok
    // shows only the first button.
    for (auto* button : buttons_) button->hide();
    std::size_t index = 0;
    for (const auto& entry : styleButtons(style)) {
        buttons_[index]->setText(entry.text);
        buttons_[index]->show();
        answers_[index] = entry.answer;
        ++index;
    }
    // The first button is the default in every style, so Enter answers Yes or OK.
    buttons_[0]->setDefault(true);
}

void CMessage::setIcon(Icon icon) {
    if (icon == Icon::None) {
        iconLabel_->clear();
        iconLabel_->hide();
        return;
    }
    const QStyle* look = QWidget::style();
    // The pixmap takes the style's message box icon size in both directions.
    const int size = look->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    iconLabel_->setPixmap(look->standardIcon(iconPixmap(icon), nullptr, this).pixmap(size, size));
    iconLabel_->show();
}

int CMessage::exec() {
    // Reset so that a box executed again after an answer starts from Closed.
    answer_ = Answer::Closed;
    return QDialog::exec();
}

void CMessage::reject() {
    answer_ = Answer::Closed;
    // Esc and the close box end here, so exec returns Closed's number.
    done(static_cast<int>(answer_));
}

void CMessage::answerWith(int index) {
    // For example, in YesYesToAllNoNoToAll the third button gives answers_[2], which is No.
    answer_ = answers_[static_cast<std::size_t>(index)];
    done(static_cast<int>(answer_));
}

Answer CMessage::ask(QWidget* parent, const QString& text, const QString& caption, Buttons style, Icon icon) {
    CMessage box(parent);
    box.set(text, caption, style);
    box.setIcon(icon);
    // The return value of exec is not used; answer() holds the same Answer.
    box.exec();
    return box.answer();
}

}    // namespace ordalis
