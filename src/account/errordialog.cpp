/*
 * A screen-sized, frameless veil that centres one box: a title label above a frame holding the
 * message and a Close button. The constructor builds the layout through createBox, and setText
 * fills the texts and takes keyboard focus so keyPressEvent receives the remote keys. OK or a
 * click on Close calls close(), and WA_DeleteOnClose then deletes the widget.
 */
#include "errordialog.h"

#include "core/i18n.h"
#include "core/systemconfig.h"
#include "platform/remotekey.h"
#include "ui/focusframe.h"
#include "ui/uilook.h"
#include "ui/uimetrics.h"
#include "ui/uistyle.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const int TitleHeight = 50;
const QSize CloseButtonSize(180, 50);
} // namespace

ErrorDialog::ErrorDialog(QWidget *parent)
    : QWidget(parent)
    , mTitleLabel(new QLabel)
    , mMessageLabel(new QLabel)
    , mCloseButton(new QPushButton)
{
    // Fixed to the whole screen and filled with grey at alpha 200, so the screen behind shows
    // through dimmed.
    setFixedSize(SystemConfig::getScreenWidth(), SystemConfig::getScreenHeight());
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::FramelessWindowHint);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(115, 115, 115, 200));
    setPalette(palette);

    auto *layout = new QHBoxLayout(this);
    // Stretches of 2:1:2 centre the box horizontally; the box's own fixed size bounds it.
    layout->addStretch(2);
    layout->addWidget(createBox(), 1);
    layout->addStretch(2);
}

QWidget *ErrorDialog::createBox()
{
    QFont titleFont = mTitleLabel->font();
    titleFont.setPixelSize(UiMetrics::fontPx(SystemConfig::getTitleFontSize()));
    mTitleLabel->setFont(titleFont);
    mTitleLabel->setAlignment(Qt::AlignCenter);
    // The title height comes from UiLook::lineBoxHeight, given TitleHeight (50) and the title
    // font.
    mTitleLabel->setFixedHeight(UiLook::lineBoxHeight(TitleHeight, titleFont));
    mTitleLabel->setStyleSheet(UiStyle::panel(UiStyle::TitleImage, "white"));

    QFont messageFont = mMessageLabel->font();
    messageFont.setPixelSize(UiMetrics::fontPx(SystemConfig::getMenuFontSize()));
    mMessageLabel->setFont(messageFont);
    mMessageLabel->setWordWrap(true);
    mMessageLabel->setAlignment(Qt::AlignCenter);
    mMessageLabel->setStyleSheet(QStringLiteral("border-image:none;"));
    mCloseButton->setFixedSize(UiMetrics::px(CloseButtonSize));
    // The button takes no focus, so focus stays on the dialog and OK reaches keyPressEvent; clicks
    // still work.
    mCloseButton->setFocusPolicy(Qt::NoFocus);
    mCloseButton->setStyleSheet(UiStyle::dialogButton());
    FocusFrame::showOn(this, mCloseButton);
    connect(mCloseButton, &QPushButton::clicked, this, &ErrorDialog::close);

    auto *content = new QFrame;
    content->setStyleSheet(QStringLiteral("QFrame{%1}").arg(UiStyle::panel(UiStyle::ContentImage, "black")));
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(mCloseButton);
    buttonRow->addStretch();
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->addWidget(mMessageLabel, 1);
    contentLayout->addLayout(buttonRow);

    auto *box = new QWidget;
    // Half the screen wide and a third high; a 1920x1080 screen gives a 960x360 box.
    box->setFixedSize(SystemConfig::getScreenWidth() / 2, SystemConfig::getScreenHeight() / 3);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setSpacing(0);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->addWidget(mTitleLabel);
    boxLayout->addWidget(content);
    return box;
}

void ErrorDialog::setText(const QString &message, int titlePrompt)
{
    mTitleLabel->setText(tr(I18n::getString(I18N_PROMPT, titlePrompt)));
    mMessageLabel->setText(message);
    // The button label is the I18N_BUTTON text at index 6, translated with tr.
    mCloseButton->setText(tr(I18n::getString(I18N_BUTTON, 6)));
    // Takes focus so that remote keys come here rather than to the screen behind.
    setFocus();
}

void ErrorDialog::keyPressEvent(QKeyEvent *event)
{
    // Other keys are dropped without calling the base handler, so the event stays accepted and
    // never reaches the parent.
    if (event->key() == RemoteKey::Ok)
        close();
}
