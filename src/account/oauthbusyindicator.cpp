/*
 * Wraps one large white spinner in a layout; start() and stop() only switch its animation, and the
 * spinner lives as long as the widget.
 */
#include "oauthbusyindicator.h"

#include "ui/qprogressindicator.h"

#include <QHBoxLayout>

namespace {
const int IndicatorSize = 300;
} // namespace

OAuthBusyIndicator::OAuthBusyIndicator(QWidget *parent)
    : QWidget(parent)
    , mIndicator(new QProgressIndicator(IndicatorSize, IndicatorSize))
{
    mIndicator->setColor(Qt::white);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(mIndicator);
}

void OAuthBusyIndicator::start()
{
    mIndicator->startAnimation();
}

void OAuthBusyIndicator::stop()
{
    mIndicator->stopAnimation();
}
