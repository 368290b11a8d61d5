#pragma once

#include <QList>
#include <QString>
#include <Qt>

class QWidget;

// One picture: a name for its file and a function that builds the widgets
// of the shot on an empty screen of the stored screen size.
struct Shot {
    const char *name;
    void (*build)(QWidget *screen);
};

namespace Shots {

// A full-screen translucent layer that centres one pop-up form, as the
// pop-up host shows its forms.
QWidget *popUpLayer(QWidget *screen, QWidget *form);

// Delivers a key press to the widget that has, or would have, the focus.
void press(QWidget *widget, int key, const QString &text = QString());

// Shot tables, one per group of screens.
QList<Shot> appShots();
QList<Shot> keyboardShots();
QList<Shot> toolkitShots();
QList<Shot> accountShots();
// The main screen and the home timeline against the local service.
QList<Shot> mainShots();
// The search entry and results against the local service.
QList<Shot> searchShots();
// The messages screen and its new-message dialog against the local service.
QList<Shot> messageShots();
// The profile and friends screens against the local service.
QList<Shot> profileShots();

} // namespace Shots
