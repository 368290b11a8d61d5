#pragma once

class QEvent;
class QLayout;
class QShortCutKey;
class QSize;
class QWidget;

// What the full screens of the sign-in share: the TV background, the frame
// of logo row, content panel and Return help bar, and leaving the client.
class AccountScreen
{
public:
    // White text on the TV background picture scaled to size.
    static void paintBackground(QWidget *screen, const QSize &size);
    // Lays the title row, a panel holding content and the help bar out on
    // screen within the configured borders; returns the help bar.
    static QShortCutKey *buildFrame(QWidget *screen, QLayout *content);
    // Asks the platform to end the client; who names the asking screen in the log.
    static void requestExit(const char *who);
    // For an event filter: hands a child's key press to receiver, from where
    // a key it leaves goes on to its parents. Returns true: the key has then
    // been everywhere it may go.
    static bool forwardKey(QWidget *receiver, QEvent *event);
};
