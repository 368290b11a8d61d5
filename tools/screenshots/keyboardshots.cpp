/*
 * Builds the on-screen keyboard shots. Each one opens a QKeyBoardInput with starting text on a
 * pop-up layer over the screen. It then sends remote keys to change the layout or move the
 * highlighted key. Only the two counter shots show the character counter.
 */
#include "shots.h"

#include "platform/remotekey.h"
#include "ui/qkeyboardinput.h"

#include <QWidget>

namespace {

QKeyBoardInput *inputForm(QWidget *screen, bool counter, const QString &text)
{
    auto *form = new QKeyBoardInput;
    form->setCounterVisible(counter);
    form->initInput(text);
    Shots::popUpLayer(screen, form);
    return form;
}

// Moves the highlighted key away from the first one, as during typing.
void moveToKey(QWidget *form, int rights, int downs)
{
    for (int i = 0; i < rights; ++i)
        Shots::press(form, Qt::Key_Right);
    for (int i = 0; i < downs; ++i)
        Shots::press(form, Qt::Key_Down);
}

void lowerCase(QWidget *screen)
{
    // Each shot leaves the highlight on a different key; here it is four right and one down from
    // the first key.
    QKeyBoardInput *form = inputForm(screen, false, "Watching the match tonight");
    moveToKey(form, 4, 1);
}

void upperCase(QWidget *screen)
{
    QKeyBoardInput *form = inputForm(screen, false, "New York");
    Shots::press(form, RemoteKey::Yellow);
    moveToKey(form, 2, 2);
}

void symbols(QWidget *screen)
{
    QKeyBoardInput *form = inputForm(screen, false, "Tea & biscuits :)");
    Shots::press(form, RemoteKey::Red);
    moveToKey(form, 4, 0);
}

void password(QWidget *screen)
{
    QKeyBoardInput *form = inputForm(screen, false, QString());
    // Password mode is set before typing, so all eight characters of secret42 are entered in it.
    form->setPasswordMode(true);
    for (const QChar c : QString("secret42"))
        Shots::press(form, Qt::Key_A, QString(c));
    moveToKey(form, 0, 4);
    Shots::press(form, Qt::Key_Left);
}

const char LongText[] =
    "Watching the evening news on the big screen with the whole family. The new client reads "
    "well from the sofa and typing with the remote";

void counterNearLimit(QWidget *screen)
{
    // The near-limit text is LongText cut to at most 134 characters; the over-limit shot instead
    // appends the nine characters of " is fine!" to the full text.
    inputForm(screen, true, QString(LongText).left(134));
}

void counterOverLimit(QWidget *screen)
{
    QKeyBoardInput *form = inputForm(screen, true, QString(LongText) + " is fine!");
    moveToKey(form, 0, 4);
}

} // namespace

namespace Shots {

QList<Shot> keyboardShots()
{
    return {
        {"keyboard-lower", lowerCase},
        {"keyboard-upper", upperCase},
        {"keyboard-symbols", symbols},
        {"keyboard-password", password},
        {"keyboard-counter-near-limit", counterNearLimit},
        {"keyboard-counter-over-limit", counterOverLimit},
    };
}

} // namespace Shots
