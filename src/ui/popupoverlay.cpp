/*
 * Builds a screen-sized translucent grey widget whose horizontal layout holds a form between two
 * expanding spacers, so the form is centred. showFor creates one, shows it, waits in waitLocally
 * and then deletes it. On show the overlay raises itself and focuses the form. If the form is
 * disabled, the overlay takes the focus and swallows key events application-wide until it is
 * hidden.
 */
#include "popupoverlay.h"

#include "localwait.h"
#include "core/systemconfig.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>

namespace {

QSpacerItem *sideSpacer()
{
    // As tall as the screen, so the layout asks for full height; both expand sideways and split
    // the free width.
    return new QSpacerItem(0, SystemConfig::getScreenHeight(), QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

PopUpOverlay::PopUpOverlay(QWidget *widget)
    : QWidget(widget && widget->parentWidget() ? widget->parentWidget() : widget)
    , mLayout(new QHBoxLayout(this))
{
    setFixedSize(SystemConfig::getScreenWidth(), SystemConfig::getScreenHeight());
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(115, 115, 115, 200));
    setPalette(palette);
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->addSpacerItem(sideSpacer());
    mLayout->addSpacerItem(sideSpacer());
}

// Forms sit between the two spacers.
void PopUpOverlay::addForm(QWidget *form)
{
    // Index 1 lies between the two spacers; a later form goes in before an earlier one.
    mLayout->insertWidget(1, form);
}

void PopUpOverlay::setStretches(int left, int form, int right)
{
    mLayout->setStretch(0, left);
    mLayout->setStretch(1, form);
    mLayout->setStretch(2, right);
}

bool PopUpOverlay::showFor(QWidget *widget, QWidget *form, int milliseconds)
{
    // If widget's parent, and with it the overlay, is deleted during the wait, the QPointer turns
    // null and the delete below does nothing.
    QPointer<PopUpOverlay> overlay(new PopUpOverlay(widget));
    overlay->addForm(form);
    overlay->setCurrentForm(form);
    overlay->show();
    const bool alive = waitLocally(widget, milliseconds);
    delete overlay.data();
    return alive;
}

void PopUpOverlay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (parentWidget())
        raise();
    if (!mCurrentForm)
        return;
    if (mCurrentForm->isEnabled()) {
        mCurrentForm->setFocus();
        return;
    }
    setFocus();
    // A disabled form takes no keys, so every key event is dropped by eventFilter until hideEvent
    // removes the filter.
    qApp->installEventFilter(this);
}

void PopUpOverlay::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}

void PopUpOverlay::keyPressEvent(QKeyEvent *event)
{
    // Accepting keeps an unused key from travelling on to the widgets behind the overlay.
    event->accept();
}

// Installed on the application only while a form that takes no keys shows.
bool PopUpOverlay::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}
