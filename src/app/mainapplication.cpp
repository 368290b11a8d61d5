/*
 * Sets up the application object: the version and log filters at construction, and a hook in
 * notify that sends key presses to a registered dialog while it is visible.
 */
#include "mainapplication.h"

#include "core/systemconfig.h"

#include <QLoggingCategory>

QObject *MainApplication::mDialogObj = nullptr;
bool MainApplication::mDialogVisible = false;

MainApplication::MainApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // The static dialog state starts cleared for each application object.
    mDialogObj = nullptr;
    mDialogVisible = false;
    QCoreApplication::setApplicationVersion(SystemConfig::getVersion());
    applyLogSettings();
}

// Per record, these lines cost a parse more than the parse itself: they are
// written only when asked for (QT_LOGGING_RULES still overrides).
void MainApplication::applyLogSettings()
{
    const bool details = SystemConfig::getLogDetails();
    // With details off the rules are empty, so no diagnostic category is switched on here.
    QLoggingCategory::setFilterRules(details ? QStringLiteral("murmelo.records.debug=true\nmurmelo.json.debug=true")
                                             : QString());
}

void MainApplication::setDialog(QObject *dialog, bool visible)
{
    // A hidden dialog is never kept: the pointer is cleared along with the flag.
    mDialogObj = visible ? dialog : nullptr;
    mDialogVisible = visible;
}

bool MainApplication::notify(QObject *receiver, QEvent *event)
{
    // Only key presses are redirected; the event is reported as handled whatever the dialog did
    // with it.
    if (event->type() == QEvent::KeyPress && mDialogVisible && mDialogObj) {
        QApplication::notify(mDialogObj, event);
        return true;
    }
    return QApplication::notify(receiver, event);
}
