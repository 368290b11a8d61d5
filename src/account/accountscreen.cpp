/*
 * Shared pieces of the full sign-in screens, all static and stateless. paintBackground gives the
 * screen white text and then paints the background picture at the given size. buildFrame stacks
 * the title row, a panel holding the caller's content and a help bar with the Return key in one
 * vertical layout, and returns the help bar. requestExit asks the platform IPC to end the client,
 * and forwardKey passes a filtered key on to another widget.
 */
#include "accountscreen.h"

#include "account/titlewidget.h"
#include "core/i18n.h"
#include "core/systemconfig.h"
#include "ui/backgroundpicture.h"
#include "platform/ipc.h"
#include "ui/qshortcutkey.h"
#include "ui/qviewframe.h"
#include "ui/uimetrics.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPalette>
#include <QVBoxLayout>

namespace {
const int HelpBarHeight = 50;
const int ReturnShortCut = 4;
} // namespace

void AccountScreen::paintBackground(QWidget *screen, const QSize &size)
{
    // palette() hands back a copy, so it is changed and set back; children without a palette of
    // their own inherit the white text.
    QPalette palette = screen->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 255, 255, 255));
    screen->setPalette(palette);
    BackgroundPicture::paint(screen, size);
}

QShortCutKey *AccountScreen::buildFrame(QWidget *screen, QLayout *content)
{
    auto *layout = new QVBoxLayout(screen);
    layout->setContentsMargins(UiMetrics::screenBorders());
    auto *panel = new QViewFrame;
    panel->setLayout(content);
    // The help bar lists one key; its label is the I18N_SHORTCUT text at index ReturnShortCut,
    // translated with tr.
    auto *helpBar = new QShortCutKey({SHORTCUT_RETURN},
                                     {QObject::tr(I18n::getString(I18N_SHORTCUT, ReturnShortCut))},
                                     HelpBarHeight);
    layout->addWidget(new TitleWidget, 0, Qt::AlignLeft);
    // Only the panel stretches (factor 1), so it takes all the height the title row and the help
    // bar leave.
    layout->addWidget(panel, 1);
    layout->addWidget(helpBar, 0, Qt::AlignRight);
    return helpBar;
}

void AccountScreen::requestExit(const char *who)
{
    qDebug().nospace() << who << " onReturnClicked,requestExit";
    const bool sent = netcommon::Ipc::getInstance()->requestExit(false);
    qDebug().nospace() << who << ", onReturnClicked send exit signal " << (sent ? "ok!" : "failed!");
}

bool AccountScreen::forwardKey(QWidget *receiver, QEvent *event)
{
    // sendEvent delivers at once, so the receiver has finished with the key before it is accepted
    // here.
    QCoreApplication::sendEvent(receiver, event);
    event->accept();
    return true;
}
