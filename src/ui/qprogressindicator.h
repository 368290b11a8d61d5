/*
 * Declares the spinner's controls and its delay, display and colour properties, which can be set
 * through Qt's property system as well as through the setters. The defaults are 250 ms per tick,
 * black, and hidden while stopped.
 */
#pragma once

#include <QColor>
#include <QWidget>

// The spinner shown while a page loads: twelve capsules around the centre,
// the brightest one turning by 30 degrees on each tick.
class QProgressIndicator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int delay READ animationDelay WRITE setAnimationDelay)
    Q_PROPERTY(bool displayedWhenStopped READ isDisplayedWhenStopped WRITE setDisplayedWhenStopped)
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    // The given size serves only as the size hint, with a fixed size policy.
    QProgressIndicator(int width, int height, QWidget *parent = nullptr);

    int animationDelay() const { return mDelay; }
    bool isAnimated() const;
    bool isDisplayedWhenStopped() const { return mDisplayedWhenStopped; }
    QColor color() const { return mColor; }
    int angle() const { return mAngle; }
    QSize sizeHint() const override;
    int heightForWidth(int w) const override;

public slots:
    void startAnimation();
    void stopAnimation();
    // The delay is in milliseconds between ticks.
    void setAnimationDelay(int delay);
    void setDisplayedWhenStopped(bool state);
    void setColor(const QColor &color);

protected:
    void timerEvent(QTimerEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int mAngle = 0;
    // Holds -1 while stopped, otherwise the id of the running timer.
    int mTimerId = -1;
    int mDelay = 250;
    bool mDisplayedWhenStopped = false;
    QColor mColor = Qt::black;
    QSize mSize;
};
