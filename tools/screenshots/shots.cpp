/*
 * Helpers for the shot builders. popUpLayer covers a screen with a translucent grey layer and
 * centres one form on it. press sends a synthetic key press straight to the widget that handles
 * keys.
 */
#include "shots.h"

#include <QColor>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPalette>
#include <QWidget>

namespace Shots {

QWidget *popUpLayer(QWidget *screen, QWidget *form)
{
    auto *layer = new QWidget(screen);
    layer->setGeometry(screen->rect());
    layer->setAutoFillBackground(true);
    QPalette palette = layer->palette();
    palette.setColor(QPalette::Window, QColor(115, 115, 115, 200));
    layer->setPalette(palette);
    auto *layout = new QHBoxLayout(layer);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch 0 with AlignCenter keeps the form at its own size in the middle, rather than
    // stretching it over the layer.
    layout->addWidget(form, 0, Qt::AlignCenter);
    return layer;
}

void press(QWidget *widget, int key, const QString &text)
{
    // A widget with a focus proxy hands its key handling to that proxy, so the event goes to the
    // proxy instead.
    QWidget *target = widget->focusProxy() ? widget->focusProxy() : widget;
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace Shots
