#include "mainapplication.h"

#include "core/systemconfig.h"

QObject *MainApplication::mDialogObj = nullptr;
bool MainApplication::mDialogVisible = false;

MainApplication::MainApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    mDialogObj = nullptr;
    mDialogVisible = false;
    QCoreApplication::setApplicationVersion(SystemConfig::getVersion());
}

void MainApplication::setDialog(QObject *dialog, bool visible)
{
    mDialogObj = visible ? dialog : nullptr;
    mDialogVisible = visible;
}

bool MainApplication::notify(QObject *receiver, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && mDialogVisible && mDialogObj) {
        QApplication::notify(mDialogObj, event);
        return true;
    }
    return QApplication::notify(receiver, event);
}
