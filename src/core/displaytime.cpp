#include "displaytime.h"

#include "appglobals.h"
#include "i18n.h"

#include <QCoreApplication>
#include <QDebug>
#include <QStringList>

namespace {

// No time zone is further than this from UTC.
const int MaxOffsetMinutes = 14 * 60;

bool isAsciiDigits(const QStringRef &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Seconds east of UTC of a "+hhmm" / "-hhmm" field; false when the field is
// not one, or names an offset no time zone has.
bool offsetSeconds(const QString &field, int *seconds)
{
    if (field.size() != 5 || (field[0] != QLatin1Char('+') && field[0] != QLatin1Char('-'))
        || !isAsciiDigits(field.midRef(1)))
        return false;
    const int hours = field.midRef(1, 2).toInt();
    const int minutes = field.midRef(3, 2).toInt();
    if (minutes > 59 || hours * 60 + minutes > MaxOffsetMinutes)
        return false;
    const int east = (hours * 60 + minutes) * 60;
    *seconds = field[0] == QLatin1Char('-') ? -east : east;
    return true;
}

// Qt's text-date parser reads "Wed Aug 27 13:08:45 2008" but refuses the
// numeric offset the service puts before the year, so take it out first. A
// malformed offset makes the date as invalid as an unreadable one.
QDateTime parseServiceTime(const QString &text)
{
    QStringList parts = text.simplified().split(QLatin1Char(' '));
    int offset = 0;
    if (parts.size() == 6 && !offsetSeconds(parts.takeAt(4), &offset)) {
        qDebug() << "toDisplayTime: malformed UTC offset in" << text;
        return QDateTime();
    }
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
