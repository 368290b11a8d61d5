/*
 * Builds and drives the Yes-or-No question box. The constructor puts a message label and two
 * choice buttons on a content panel, with the select help bar below. The init methods store the
 * kind and text through setQuestion. Keys and clicks both end in yesBtnPress or noBtnPress.
 */
#include "yesornodialog.h"

#include "qshortcutkey.h"
#include "recordfields.h"
#include "uimetrics.h"
#include "uistyle.h"
#include "core/i18n.h"
#include "core/systemconfig.h"
#include "platform/remotekey.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Lengths at 720 lines.
const int ButtonHeight = 48;
const int ButtonSpacing = 40;
// Above and below a button's caption.
const int ButtonPadding = 6;

QString buttonText(int index)
{
    return QObject::tr(I18n::getString(I18N_BUTTON, index));
}

} // namespace

yesOrNoDialog::yesOrNoDialog(QWidget *parent)
    : QWidget(parent)
    , mMessageLabel(new QLabel)
    , mButtons(this)
{
    const int width = SystemConfig::getScreenWidth();
    // The box is 1.2 times the wait notice: on 1280 by 720 that is 614 by 216, before the help bar
    // is added.
    setFixedSize(int(width * 2 / 5.0 * 1.2), int(SystemConfig::getScreenHeight() / 4.0 * 1.2));
    setFocusPolicy(Qt::StrongFocus);
    auto *frame = new QFrame;
    frame->setStyleSheet(UiStyle::panel(UiStyle::ContentImage, "black"));
    mMessageLabel->setStyleSheet("border-image:none; background-color: transparent;");
    mMessageLabel->setAlignment(Qt::AlignCenter);
    mMessageLabel->setWordWrap(true);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(UiMetrics::px(ButtonSpacing));
    buttons->addStretch(1);
    // A button is 48 lines scaled, or taller when the font height plus 6 scaled pixels above and
    // below needs more.
    const int buttonHeight =
        qMax(UiMetrics::px(ButtonHeight), fontMetrics().height() + 2 * UiMetrics::px(ButtonPadding));
    // width / 10 is divided as an integer first, so 1280 gives 128, and 128 * 1.2 gives 153.
    const QSize buttonSize(int(width / 10 * 1.2), buttonHeight);
    connect(mButtons.add(buttonText(1), buttonSize, frame), &QPushButton::clicked, this, &yesOrNoDialog::yesBtnPress);
    connect(mButtons.add(buttonText(2), buttonSize, frame), &QPushButton::clicked, this, &yesOrNoDialog::noBtnPress);
    // Every QPushButton under frame goes into the row, between the two stretches that centre them.
    for (QPushButton *button : frame->findChildren<QPushButton *>())
        buttons->addWidget(button);
    buttons->addStretch(1);

    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(UiMetrics::px(24), UiMetrics::px(18), UiMetrics::px(24), UiMetrics::px(22));
    frameLayout->addWidget(mMessageLabel, 1);
    frameLayout->addLayout(buttons);
    QShortCutKey *helpBar = QShortCutKey::createSelectBar();
    // The fixed height is read before any layout is set, so the help bar is added below the
    // question box rather than taken out of it.
    setFixedHeight(height() + helpBar->height());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(frame);
    layout->addWidget(helpBar);
}

void yesOrNoDialog::initDeleteDialog(const QString &text, const QVariant &record)
{
    Q_UNUSED(record);
    setQuestion(DeleteKind, text);
}

void yesOrNoDialog::initFollowDialog(const QString &text, const QVariant &record)
{
    setQuestion(RecordFields::isFollowing(record) ? UnFollowKind : FollowKind, text);
}

void yesOrNoDialog::initLogoutDialog(const QString &text)
{
    setQuestion(LogoutKind, text);
}

void yesOrNoDialog::setQuestion(int kind, const QString &text)
{
    mKind = kind;
    mText = text;
    mMessageLabel->setText(text);
    // Each new question resets the selection, so a deletion starts on No even when Yes was chosen
    // last.
    selectYes(isYesFirst());
}

void yesOrNoDialog::selectYes(bool yes)
{
    mYesSelected = yes;
    // Index 0 is Yes and 1 is No, in the order the constructor added them.
    mButtons.select(yes ? 0 : 1);
}

void yesOrNoDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        qDebug() << "yesOrNoDialog Press left key";
        selectYes(true);
        break;
    case Qt::Key_Right:
        qDebug() << "yesOrNoDialog Press right key";
        selectYes(false);
        break;
    case RemoteKey::Ok:
        if (mYesSelected) {
            qDebug() << "Press yes button";
            yesBtnPress();
        } else {
            qDebug() << "Press Cancel button";
            noBtnPress();
        }
        break;
    case RemoteKey::Return:
        // Leaving the question must not leave Yes one OK away.
        qDebug() << "yesOrNoDialog Press return key";
        noBtnPress();
        break;
    default:
        // Up and Down keep the focus; the colour keys do nothing.
        break;
    }
}

void yesOrNoDialog::focusInEvent(QFocusEvent *event)
{
    // Regaining focus selects the first-offered answer again.
    selectYes(isYesFirst());
    QWidget::focusInEvent(event);
}

void yesOrNoDialog::yesBtnPress()
{
    emit yesBtnClick();
}

void yesOrNoDialog::noBtnPress()
{
    // Logout, follow and unfollow each have their own cancel signal; a deletion, the default kind,
    // sends btnClick.
    switch (mKind) {
    case LogoutKind:
        emit cancelLogoutClick();
        break;
    case FollowKind:
        emit cancelFollowClick();
        break;
    case UnFollowKind:
        emit cancelUnFollowClick();
        break;
    default:
        emit btnClick();
        break;
    }
}
