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

int twoDigits(const QString &text, int at)
{
    return (text[at].unicode() - '0') * 10 + (text[at + 1].unicode() - '0');
}

// Index in names (three letters each) of the three letters at text[at], or -1.
int nameIndex(const char *names, int count, const QString &text, int at)
{
    for (int i = 0; i < count; ++i) {
        if (text.midRef(at, 3) == QLatin1String(names + 3 * i, 3))
            return i;
    }
    return -1;
}

// The service's own form, "Wed Aug 27 13:08:45 +0000 2008", read field by
// field: a timeline holds hundreds of them. Anything else, a weekday that
// does not match the date included, is left to the general reader.
bool parseCanonicalTime(const QString &text, QDateTime *utc)
{
    static const char Days[] = "MonTueWedThuFriSatSun";
    static const char Months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    static const char Shape[] = "aaa aaa dd dd:dd:dd sdddd dddd";
    if (text.size() != int(sizeof Shape) - 1)
        return false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool fits = Shape[i] == 'd' ? (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            : Shape[i] == 'a'             ? c.isLetter()
            : Shape[i] == 's'             ? (c == QLatin1Char('+') || c == QLatin1Char('-'))
                                          : c == QLatin1Char(Shape[i]);
        if (!fits)
            return false;
    }
    int offset = 0;
    const int month = nameIndex(Months, 12, text, 4);
    const QDate date(twoDigits(text, 26) * 100 + twoDigits(text, 28), month + 1, twoDigits(text, 8));
    const QTime time(twoDigits(text, 11), twoDigits(text, 14), twoDigits(text, 17));
    if (month < 0 || !date.isValid() || !time.isValid() || nameIndex(Days, 7, text, 0) != date.dayOfWeek() - 1
        || !offsetSeconds(text.mid(20, 5), &offset))
        return false;
    *utc = QDateTime(date, time, Qt::UTC).addSecs(-offset);
    return true;
}

} // namespace

QDateTime toDisplayTime(const QString &serviceTime)
{
    QDateTime utc;
    if (!parseCanonicalTime(serviceTime, &utc))
        utc = parseServiceTime(serviceTime);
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
