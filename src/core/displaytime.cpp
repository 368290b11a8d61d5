#include "displaytime.h"

#include "appglobals.h"
#include "i18n.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Seconds east of UTC of a "+hhmm" / "-hhmm" field, or 0 when it is not one.
int offsetSeconds(const QString &field)
{
    if (field.size() != 5 || (field[0] != QLatin1Char('+') && field[0] != QLatin1Char('-')))
        return 0;
    bool ok = false;
    const int hhmm = field.midRef(1).toInt(&ok);
    if (!ok)
        return 0;
    const int seconds = (hhmm / 100) * 3600 + (hhmm % 100) * 60;
    return field[0] == QLatin1Char('-') ? -seconds : seconds;
}

// Qt's text-date parser reads "Wed Aug 27 13:08:45 2008" but refuses the
// numeric offset the service puts before the year, so take it out first.
QDateTime parseServiceTime(const QString &text)
{
    QStringList parts = text.simplified().split(QLatin1Char(' '));
    int offset = 0;
    if (parts.size() == 6)
        offset = offsetSeconds(parts.takeAt(4));
    QDateTime time = QDateTime::fromString(parts.join(QLatin1Char(' ')), Qt::TextDate);
    time.setTimeSpec(Qt::UTC);
    return time.addSecs(-offset);
}

} // namespace

QDateTime toDisplayTime(const QString &serviceTime)
{
    const QDateTime utc = parseServiceTime(serviceTime);
    if (IsSetTimeZone)
        return utc.addSecs(static_cast<qint64>(TimeZone * 3600));
    return utc.toLocalTime();
}

QString formatDisplayTime(const QDateTime &time)
{
    return QStringLiteral("%1 %2 %3")
        .arg(time.toString(QStringLiteral("yyyy.MM.dd")),
             QCoreApplication::translate("MainWidget", I18n::getString(I18N_LABEL, 20)),
             time.toString(QStringLiteral("HH:mm")));
}
