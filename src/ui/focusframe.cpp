/*
 * Draws the focus frame as one child widget, the ring, of the target's window. follow() runs on
 * each application focus change and picks the target: the owner's named item, the focused widget
 * itself, or nothing when the owner draws its own frame. It then filters the events of the target
 * and its ancestors, so that moves, resizes, shows and hides place the ring again over the part
 * the ancestors let show. The same filter takes the ring's paint events and draws three nested
 * bands.
 */
#include "focusframe.h"

#include "uimetrics.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>

// White over black: at least 3:1 on any colour, whichever edge meets it; the
// orange between them is over 3.5:1 against both, against navy and against
// a light green.
const QColor FocusFrame::LightEdge(255, 255, 255);
const QColor FocusFrame::MiddleBand(0xD9, 0x4F, 0x00);
const QColor FocusFrame::DarkEdge(0, 0, 0);

namespace {

// The single frame, cleared when it is destroyed.
FocusFrame *theFrame = nullptr;

// The part of the widget its ancestors let show, in the window's coordinates.
QRect shownRect(QWidget *widget)
{
    QWidget *window = widget->window();
    QRect rect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    // Example: a row 300 high at y 500 inside a list that ends at y 600 keeps only its top 100.
    for (QWidget *p = widget->parentWidget(); p && p != window; p = p->parentWidget())
        rect &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return rect;
}

} // namespace

FocusFrame::FocusFrame(QObject *parent)
    : QObject(parent)
{
}

FocusFrame *FocusFrame::instance()
{
    return theFrame;
}

void FocusFrame::install()
{
    if (theFrame)
        return;
    theFrame = new FocusFrame(qApp);
    connect(qApp, &QApplication::focusChanged, theFrame, [](QWidget *, QWidget *now) { theFrame->follow(now); });
    connect(theFrame, &QObject::destroyed, [] { theFrame = nullptr; });
    theFrame->follow(QApplication::focusWidget());
}

void FocusFrame::showOn(QWidget *owner, QWidget *item)
{
    FocusFrame *frame = instance();
    if (!frame || !owner)
        return;
    // One destroyed connection per owner; its entry stays until the owner goes.
    if (!frame->mItems.contains(owner))
        connect(owner, &QObject::destroyed, frame, [frame, owner] { frame->mItems.remove(owner); });
    frame->mItems.insert(owner, item);
    // Changing the item of the focused owner moves the frame at once.
    if (owner == frame->mFocused)
        frame->follow(owner);
}

void FocusFrame::leaveTo(QWidget *owner)
{
    FocusFrame *frame = instance();
    if (!frame || !owner)
        return;
    frame->mSelfDrawn.insert(owner);
    connect(owner, &QObject::destroyed, frame, [frame, owner] { frame->mSelfDrawn.remove(owner); });
    if (owner == frame->mFocused)
        frame->follow(owner);
}

QWidget *FocusFrame::framedWidget()
{
    FocusFrame *frame = instance();
    return frame && frame->mRing && frame->mRing->isVisible() ? frame->mTarget.data() : nullptr;
}

QWidget *FocusFrame::target() const
{
    if (!mFocused || mSelfDrawn.contains(mFocused))
        return nullptr;
    QWidget *item = mItems.value(mFocused);
    return item ? item : mFocused.data();
}

void FocusFrame::follow(QWidget *focused)
{
    // The old target's chain is unwatched before the new target is found, so no widget keeps a
    // filter it no longer needs.
    watchChain(mTarget, false);
    mFocused = focused;
    mTarget = target();
    watchChain(mTarget, true);
    place();
}

// Moves of the target or of any ancestor (a list scrolling) move the frame.
void FocusFrame::watchChain(QWidget *target, bool watch)
{
    for (QWidget *w = target; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (watch)
            w->installEventFilter(this);
        else
            w->removeEventFilter(this);
    }
}

void FocusFrame::place()
{
    const QRect rect = mTarget && mTarget->isVisible() ? shownRect(mTarget) : QRect();
    // With nothing to frame, or a target scrolled wholly out of its ancestors, the ring is hidden.
    if (rect.isEmpty()) {
        if (mRing)
            mRing->hide();
        return;
    }
    QWidget *window = mTarget->window();
    if (!mRing) {
        mRing = new QWidget(window);
        mRing->setObjectName(QStringLiteral("focusFrame"));
        mRing->setAttribute(Qt::WA_TransparentForMouseEvents);
        mRing->setFocusPolicy(Qt::NoFocus);
        mRing->installEventFilter(this);
    } else if (mRing->parentWidget() != window) {
        mRing->setParent(window);
    }
    mRing->setGeometry(rect);
    mRing->show();
    mRing->raise();
    mRing->update();
}

FocusFrame::Bands FocusFrame::bands(int width)
{
    // Example: width 8 gives light 2, dark 2 and middle 4; width 2 gives 1, 0 and 1.
    const int light = qMax(1, width / 4);
    const int dark = qMax(1, width / 3);
    return {light, width - light - dark, dark};
}

// Each band is painted over the whole inside of the one before it.
void FocusFrame::paintRing()
{
    const Bands widths = bands(UiMetrics::focusFrame());
    QPainter painter(mRing);
    QRect rect = mRing->rect();
    const QRect innermost = rect.adjusted(UiMetrics::focusFrame(), UiMetrics::focusFrame(),
                                          -UiMetrics::focusFrame(), -UiMetrics::focusFrame());
    // The clip leaves the inside of the frame unpainted, so the target shows through.
    painter.setClipRegion(QRegion(rect).subtracted(innermost));
    const QList<QPair<int, QColor>> rings{{widths.light, LightEdge}, {widths.middle, MiddleBand}, {widths.dark, DarkEdge}};
    for (const auto &ring : rings) {
        painter.fillRect(rect, ring.second);
        rect.adjust(ring.first, ring.first, -ring.first, -ring.first);
    }
}

bool FocusFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mRing) {
        if (event->type() != QEvent::Paint)
            return false;
        paintRing();
        // The paint is handled here, so the ring needs no class of its own.
        return true;
    }
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        place();
        break;
    case QEvent::ChildAdded:
        // A new child of the ring's window could cover it, so the ring is raised again.
        if (mRing && watched == mRing->parentWidget())
            mRing->raise();
        break;
    default:
        break;
    }
    return false;
}
