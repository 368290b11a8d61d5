/*
 * Wraps a QProgressIndicator of fixed side in a transparent, borderless widget and passes start
 * and stop on to it, with a 250 ms animation delay.
 */
#include "downloadlabel.h"

#include "qprogressindicator.h"

#include <QHBoxLayout>

namespace {
const int IndicatorSide = 200;
const int AnimationDelayMs = 250;
} // namespace

DownloadLabel::DownloadLabel(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    mIndicator = new QProgressIndicator(IndicatorSide, IndicatorSide, this);
    mIndicator->setAnimationDelay(AnimationDelayMs);
    layout->addWidget(mIndicator);
    setStyleSheet(QStringLiteral("DownloadLabel{background-color:transparent; border:0px;}"));
}

void DownloadLabel::startAnimation()
{
    mIndicator->startAnimation();
}

void DownloadLabel::stopAnimation()
{
    mIndicator->stopAnimation();
}
