/*
 * Shows a spinner beside a wait message inside the account screen's frame, and lets the Return key
 * ask the account screen to exit. The animation starts in the constructor. deregisterEvents stops
 * it and deletes the spinner, after which registerEvents and deregisterEvents do nothing.
 */
#include "loginprogress.h"

#include "account/accountscreen.h"
#include "core/i18n.h"
#include "core/logmask.h"
#include "platform/remotekey.h"
#include "ui/qprogressindicator.h"
#include "ui/uimetrics.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

namespace {
const int IndicatorSize = 200;
const int TextPointSize = 40;
const int IndicatorGap = 40;
} // namespace

LoginProgress::LoginProgress(QWidget *parent)
    : QWidget(parent)
    , mIndicator(new QProgressIndicator(IndicatorSize, IndicatorSize))
{
    auto *text = new QLabel(tr(I18n::getString(I18N_PROMPT, 2)));
    QFont font = text->font();
    // TextPointSize goes through UiMetrics::fontPx, so the pixel size is scaled rather than taken
    // as given.
    font.setPixelSize(UiMetrics::fontPx(TextPointSize));
    text->setFont(font);
    // The spinner turns on the light panel, in the colour of the title bars.
    mIndicator->setColor(QColor(31, 78, 140));
    // Spinner and text side by side in the middle of the panel.
    auto *content = new QHBoxLayout;
    content->addStretch(1);
    content->addWidget(mIndicator);
    content->addSpacing(IndicatorGap);
    content->addWidget(text);
    content->addStretch(1);
    // buildFrame places the content in the shared frame; the shortcut key object it returns is
    // kept.
    mShortCutKey = AccountScreen::buildFrame(this, content);
    setFocusPolicy(Qt::StrongFocus);
    registerEvents();
}

void LoginProgress::registerEvents()
{
    // mIndicator is null once deregisterEvents has run, so both slots check it first.
    if (mIndicator)
        mIndicator->startAnimation();
}

void LoginProgress::deregisterEvents()
{
    // A second call returns at once.
    if (!mIndicator)
        return;
    mIndicator->stopAnimation();
    delete mIndicator;
    mIndicator = nullptr;
}

void LoginProgress::resizeEvent(QResizeEvent *event)
{
    // The background is repainted for each new size before the base handling.
    AccountScreen::paintBackground(this, event->size());
    QWidget::resizeEvent(event);
}

void LoginProgress::keyPressEvent(QKeyEvent *event)
{
    qDebug("has been Press key=%s", qPrintable(LogMask::key(this, event->key(), 16)));
    // Only Return is acted on; other keys are not passed to the base class.
    if (event->key() == RemoteKey::Return)
        onReturnClicked();
}

void LoginProgress::onReturnClicked()
{
    AccountScreen::requestExit("LoginProgress");
}
