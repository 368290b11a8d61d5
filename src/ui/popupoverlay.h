#pragma once

#include <QWidget>

class QHBoxLayout;

// A full-screen translucent grey overlay that centres one form over the
// screen a widget belongs to. While shown it is modal: keys the form leaves
// unused stop here, so nothing behind it acts on them. A form that takes no
// keys at all (a wait notice) leaves none to anything while it shows, not
// even to a widget that takes the focus meanwhile.
class PopUpOverlay : public QWidget
{
    Q_OBJECT
public:
    // The overlay becomes a child of widget's parent, so that it covers the
    // screen that the widget belongs to.
    explicit PopUpOverlay(QWidget *widget);

    // Puts form between the side spacers; the overlay owns it from then on.
    void addForm(QWidget *form);
    // Stretch factors of the left side, the form and the right side; by
    // default the form takes its own size and the sides share the rest.
    void setStretches(int left, int form, int right);
    // The form that gets the focus when the overlay is shown.
    void setCurrentForm(QWidget *form) { mCurrentForm = form; }

    // Shows form over widget's screen for the given time in a local event
    // loop, then deletes both. False when widget was deleted meanwhile: the
    // caller must then touch nothing of its own.
    static bool showFor(QWidget *widget, QWidget *form, int milliseconds);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHBoxLayout *mLayout;
    QWidget *mCurrentForm = nullptr;
};
