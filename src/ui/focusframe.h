#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>

class QWidget;

// The one look of the focus: a frame of UiMetrics::focusFrame() drawn over
// whatever holds the focus, a light edge outside, a saturated band in the
// middle and a dark edge inside, so that it stands out on any background:
// the light edge on dark ones, the dark edge on light ones, the band (at
// least 3:1 against white and black alike) everywhere. It follows the application's focus
// widget; a widget that keeps a current part of its own (a key of the grid,
// a button of a dialog) names that part with showOn().
class FocusFrame : public QObject
{
    Q_OBJECT
public:
    // Makes the application's frame; later calls keep the first one.
    static void install();
    // While owner holds the focus the frame surrounds item (nullptr: owner).
    static void showOn(QWidget *owner, QWidget *item);
    // The owner draws the same frame itself (a web page around its element).
    static void leaveTo(QWidget *owner);
    // The widget the frame surrounds now (nullptr while none is shown).
    static QWidget *framedWidget();

    // The widths of the three bands, outside in, for a frame of width.
    struct Bands {
        int light;
        int middle;
        int dark;
    };
    static Bands bands(int width);

    static const QColor LightEdge;
    static const QColor MiddleBand;
    static const QColor DarkEdge;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FocusFrame(QObject *parent);
    static FocusFrame *instance();

    void follow(QWidget *focused);
    void watchChain(QWidget *target, bool watch);
    void place();
    void paintRing();
    QWidget *target() const;

    QPointer<QWidget> mFocused;
    QPointer<QWidget> mTarget;
    QPointer<QWidget> mRing;
    QHash<QWidget *, QPointer<QWidget>> mItems;
    QSet<QWidget *> mSelfDrawn;
};
