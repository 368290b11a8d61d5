// The "created_at" text of tweets and messages. The first byte picks the
// viewer's time zone (0: none received yet), the rest is the text. A text in
// the service's exact form must give the time it names; any other text may
// give a date or none, but never a crash or an overflow.
#include "fuzzsupport.h"

#include "core/appglobals.h"
#include "data/createdtime.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// "Wed Aug 27 13:08:45 +0000 2008", read field by field.
bool readServiceTime(const QString &text, QDateTime *utc)
{
    static const QRegularExpression form(QStringLiteral(
        "^(Mon|Tue|Wed|Thu|Fri|Sat|Sun) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) (\\d\\d) "
        "(\\d\\d):(\\d\\d):(\\d\\d) ([+-])(\\d\\d)(\\d\\d) (\\d\\d\\d\\d)$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    const int month = QStringLiteral("JanFebMarAprMayJunJulAugSepOctNovDec").indexOf(match.captured(2)) / 3 + 1;
    const QDate date(match.captured(10).toInt(), month, match.captured(3).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    const int offsetMinutes = match.captured(8).toInt() * 60 + match.captured(9).toInt();
    if (!date.isValid() || !time.isValid() || match.captured(9).toInt() > 59 || offsetMinutes > 14 * 60
        || QLocale::c().dayName(date.dayOfWeek(), QLocale::ShortFormat) != match.captured(1))
        return false;
    const int sign = match.captured(7) == QLatin1String("-") ? -1 : 1;
    *utc = QDateTime(date, time, Qt::UTC).addSecs(-sign * offsetMinutes * 60);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start(FuzzSupport::Application::Core);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    IsSetTimeZone = data[0] != 0;
    TimeZone = IsSetTimeZone ? TimeZoneOffsets[data[0] % TimeZoneCount] : 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), static_cast<int>(size - 1));
    const QDateTime shown = convertCreatedTime(text);
    const QString display = formatCreatedTime(shown);
    QDateTime utc;
    if (!readServiceTime(text, &utc))
        return 0;
    const QDateTime expected = IsSetTimeZone ? utc.addSecs(static_cast<qint64>(TimeZone * 3600)) : utc.toLocalTime();
    if (shown != expected || shown.toString(Qt::ISODate) != expected.toString(Qt::ISODate)) {
        FuzzSupport::fail("a service time stamp shows the time it names",
                          QStringLiteral("%1 shown as %2, expected %3")
                              .arg(text, shown.toString(Qt::ISODate), expected.toString(Qt::ISODate)));
    }
    if (!display.contains(expected.toString(QStringLiteral("HH:mm"))))
        FuzzSupport::fail("the display form names the time", display);
    return 0;
}
