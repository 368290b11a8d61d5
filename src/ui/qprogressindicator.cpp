/*
 * Draws a spinner of rotated rounded capsules whose alpha falls off behind a leading angle.
 * startAnimation starts a timer; each timerEvent advances mAngle by 30 degrees and repaints, and
 * stopAnimation kills the timer. An mTimerId of -1 marks the stopped state that isAnimated and
 * paintEvent check.
 */
#include "qprogressindicator.h"

#include <QPainter>

namespace {

const int CapsuleCount = 12;
const int StepDegrees = 30;
const int SmallSide = 32;

} // namespace

QProgressIndicator::QProgressIndicator(int width, int height, QWidget *parent)
    : QWidget(parent)
    , mSize(width, height)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

bool QProgressIndicator::isAnimated() const
{
    return mTimerId != -1;
}

QSize QProgressIndicator::sizeHint() const
{
    return mSize;
}

int QProgressIndicator::heightForWidth(int w) const
{
    return w;
}

void QProgressIndicator::startAnimation()
{
    mAngle = 0;
    // A second start only resets the angle and never starts a second timer.
    if (mTimerId == -1)
        mTimerId = startTimer(mDelay);
}

void QProgressIndicator::stopAnimation()
{
    if (mTimerId != -1)
        killTimer(mTimerId);
    mTimerId = -1;
    update();
}

void QProgressIndicator::setAnimationDelay(int delay)
{
    mDelay = delay;
    if (mTimerId == -1)
        return;
    killTimer(mTimerId);
    // Restarts a running timer so the new delay takes effect at once.
    mTimerId = startTimer(mDelay);
}

void QProgressIndicator::setDisplayedWhenStopped(bool state)
{
    mDisplayedWhenStopped = state;
    update();
}

void QProgressIndicator::setColor(const QColor &color)
{
    mColor = color;
    update();
}

void QProgressIndicator::timerEvent(QTimerEvent *)
{
    // Twelve steps of 30 degrees bring the angle back to 0 after a full turn.
    mAngle = (mAngle + StepDegrees) % 360;
    update();
}

void QProgressIndicator::paintEvent(QPaintEvent *)
{
    // When the spinner is stopped and not meant to show while stopped, nothing is drawn.
    if (!mDisplayedWhenStopped && !isAnimated())
        return;
    // Example: a 64-pixel square gives outer 31.5, inner 18 and length 13; being above 32 pixels,
    // it gives capsule width 7 and radius 3.
    const int side = qMin(width(), height());
    const qreal outer = (side - 1) * 0.5;
    const int inner = int(outer * 0.58);
    const int length = int(outer) - inner;
    const int capsuleWidth = side <= SmallSide ? int(length * 0.35) : int(length * 0.55);
    const int radius = capsuleWidth / 2;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < CapsuleCount; ++i) {
        QColor color = mColor;
        // Capsule i gets alpha 1 - i/12, so the first capsule is opaque and the last one is at
        // 1/12.
        color.setAlphaF(1.0 - i / qreal(CapsuleCount));
        painter.setBrush(color);
        painter.save();
        painter.translate(rect().center());
        // Each capsule is turned i steps behind the leading angle, so the fading trail follows the
        // brightest capsule.
        painter.rotate(mAngle - i * StepDegrees);
        // Before rotation, the capsule points straight up and spans from inner to inner plus
        // length away from the centre.
        painter.drawRoundedRect(-capsuleWidth / 2, -(length + inner), capsuleWidth, length, radius, radius);
        painter.restore();
    }
}
