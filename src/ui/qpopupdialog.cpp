/*
 * Builds a fixed-size dialog: a bold title strip above a content panel that holds the wrapped text
 * and a centred row of buttons. initDialog must run before the dialog is shown, because it fills
 * the texts and rebuilds the button row, with each button answering by its position. keyPressEvent
 * lets mButtons move the selection and answers with the selected button on OK. answer turns
 * position 0 into accepted() and any other position into rejected(). showEvent centres the dialog
 * over its parent each time it appears.
 */
#include "qpopupdialog.h"

#include "uilook.h"
#include "uimetrics.h"
#include "uistyle.h"
#include "core/systemconfig.h"
#include "platform/remotekey.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const int MaxButtons = 2;
const int TitleHeight = 50;
// At 720 lines.
const QSize ButtonSize(120, 40);

} // namespace

QPopupDialog::QPopupDialog(QWidget *parent)
    : QWidget(parent)
    , mTitleLabel(new QLabel)
    , mTextLabel(new QLabel)
    , mButtonLayout(new QHBoxLayout)
    , mButtons(this)
{
    // The size follows the screen: a 1280x720 screen gives a 512x240 dialog.
    setFixedSize(SystemConfig::getScreenWidth() * 2 / 5, SystemConfig::getScreenHeight() / 3);
    setFocusPolicy(Qt::StrongFocus);
    mTitleLabel->setFixedHeight(UiLook::lineBoxHeight(TitleHeight, mTitleLabel->font()));
    mTitleLabel->setAlignment(Qt::AlignCenter);
    mTitleLabel->setStyleSheet(UiStyle::panel(UiStyle::TitleImage, "white"));
    QFont font = mTitleLabel->font();
    font.setBold(true);
    mTitleLabel->setFont(font);
    mTextLabel->setAlignment(Qt::AlignCenter);
    mTextLabel->setWordWrap(true);
    mTextLabel->setStyleSheet("border-image:none; background-color: transparent; color: black;");

    auto *content = new QFrame;
    content->setObjectName("content");
    // The object name limits this style to the panel itself, so the text label and buttons inside
    // do not inherit its border image.
    content->setStyleSheet(QString("QFrame#content {%1}").arg(UiStyle::panel(UiStyle::ContentImage, "black")));
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(UiMetrics::px(24), UiMetrics::px(12), UiMetrics::px(24), UiMetrics::px(18));
    contentLayout->addWidget(mTextLabel, 1);
    contentLayout->addLayout(mButtonLayout);
    mButtonLayout->setSpacing(UiMetrics::px(30));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mTitleLabel);
    layout->addWidget(content, 1);
}

bool QPopupDialog::initDialog(const QString &title, const QString &text, const QStringList &buttons)
{
    if (buttons.isEmpty() || buttons.size() > MaxButtons) {
        qDebug() << "QPopupDialog::initDialog ERROR, empty or out of max(2) buttons !!";
        return false;
    }
    mTitleLabel->setText(title);
    mTextLabel->setText(text);
    // Empties the row, old stretches included, so a repeated call does not pile up items.
    mButtons.clear();
    while (mButtonLayout->count() > 0)
        delete mButtonLayout->takeAt(0);
    // The stretches on both sides keep one or two buttons centred.
    mButtonLayout->addStretch(1);
    for (int i = 0; i < buttons.size(); ++i) {
        QPushButton *button = mButtons.add(buttons.at(i), UiMetrics::px(ButtonSize), this);
        // Capturing the position i means a click and an OK on the same button reach answer with
        // the same number.
        connect(button, &QPushButton::clicked, this, [this, i] { answer(i); });
        mButtonLayout->addWidget(button);
    }
    mButtonLayout->addStretch(1);
    // With the first button selected, an OK right after showing accepts.
    mButtons.select(0);
    return true;
}

void QPopupDialog::keyPressEvent(QKeyEvent *event)
{
    qDebug() << "QPopupDialog::keyPressEvent!!!";
    // When mButtons takes the key as a selection move, the key is not also treated as an answer.
    if (mButtons.moveSelection(event->key()))
        return;
    if (event->key() == RemoteKey::Ok && mButtons.count() > 0)
        answer(mButtons.selected());
    // Every other key stops here: the dialog stands in front of everything.
}

// Shown in the middle of the window it belongs to, in front of its pages.
void QPopupDialog::showEvent(QShowEvent *event)
{
    // Example: a 1280x720 owner and a 512x240 dialog put the dialog at (384, 240).
    if (QWidget *owner = parentWidget())
        move((owner->width() - width()) / 2, (owner->height() - height()) / 2);
    raise();
    QWidget::showEvent(event);
}

void QPopupDialog::answer(int button)
{
    if (button == 0)
        emit accepted();
    else
        emit rejected();
}
