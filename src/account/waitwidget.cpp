/*
 * Wraps a white QProgressIndicator in a layout; start and stop only switch the indicator's
 * animation on and off.
 */
#include "waitwidget.h"

#include "ui/qprogressindicator.h"

#include <QHBoxLayout>

namespace {
// Passed as both width and height of the indicator.
const int IndicatorSize = 300;
} // namespace

WaitWidget::WaitWidget(QWidget *parent)
    : QWidget(parent)
    , mIndicator(new QProgressIndicator(IndicatorSize, IndicatorSize))
{
    mIndicator->setColor(Qt::white);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(mIndicator);
}

void WaitWidget::start()
{
    mIndicator->startAnimation();
}

void WaitWidget::stop()
{
    mIndicator->stopAnimation();
}
