/*
 * Shows or hides the offline label on each service report, and fills in the time when the label
 * becomes visible.
 */
#include "offlineline.h"

#include "core/i18n.h"

#include <QDebug>

namespace {
// I18N_PROMPT "Offline — tweets as of %1".
const int OfflinePrompt = 17;
} // namespace

OfflineLine::OfflineLine(QWidget *parent)
    : QLabel(parent)
{
    hide();
}

void OfflineLine::setServiceReached(bool reached)
{
    // Only a change acts: while the line shows, a further unreachable report leaves its time as it
    // was.
    if (reached == isHidden())
        return;
    qDebug() << "OfflineLine: the service" << (reached ? "answers again" : "cannot be reached");
    if (!reached) {
        const QDateTime asOf = mAsOf.isValid() ? mAsOf : QDateTime::currentDateTime();
        setText(tr(I18n::getString(I18N_PROMPT, OfflinePrompt)).arg(asOf.toString(QStringLiteral("HH:mm"))));
    }
    setVisible(!reached);
}
