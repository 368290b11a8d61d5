/*
 * Checks that toDisplayTime turns the service's date text into a UTC QDateTime and rejects
 * malformed text. init sets the global zone to a known 0 hours before every test function, so each
 * expected value is the UTC instant itself. Each data function feeds rows of text that its paired
 * test function fetches and checks. The last pair reads each row twice, once as given and once
 * with doubled spaces, and needs both readings to agree.
 */
#include "core/appglobals.h"
#include "core/displaytime.h"

#include <QtTest>

class tst_DisplayTime : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanupTestCase();
    void wellFormedOffsetGivesUtcTime_data();
    void wellFormedOffsetGivesUtcTime();
    void malformedOffsetGivesInvalidTime_data();
    void malformedOffsetGivesInvalidTime();
    void serviceFormReadsAsAnyOther_data();
    void serviceFormReadsAsAnyOther();
};

// A known zone of 0 hours: display times are the UTC times.
void tst_DisplayTime::init()
{
    IsSetTimeZone = true;
    TimeZone = 0;
}

void tst_DisplayTime::cleanupTestCase()
{
    IsSetTimeZone = false;
}

void tst_DisplayTime::wellFormedOffsetGivesUtcTime_data()
{
    QTest::addColumn<QString>("serviceTime");
    QTest::addColumn<QDateTime>("utc");

    // Every valid row names the same instant, found as local time minus the offset: 17:30 at +0530
    // is 17:30 - 5:30 = 12:00, and 02:00 on Thu Aug 28 at +1400 goes back across midnight to 12:00
    // on Wed Aug 27.
    const QDateTime noon(QDate(2008, 8, 27), QTime(12, 0), Qt::UTC);
    QTest::addRow("UTC") << "Wed Aug 27 12:00:00 +0000 2008" << noon;
    QTest::addRow("five hours west") << "Wed Aug 27 07:00:00 -0500 2008" << noon;
    QTest::addRow("half an hour east") << "Wed Aug 27 17:30:00 +0530 2008" << noon;
    QTest::addRow("fourteen hours east") << "Thu Aug 28 02:00:00 +1400 2008" << noon;
    QTest::addRow("twelve hours west") << "Wed Aug 27 00:00:00 -1200 2008" << noon;
    // Text with no offset at all is read as UTC.
    QTest::addRow("no offset at all") << "Wed Aug 27 12:00:00 2008" << noon;
}

void tst_DisplayTime::wellFormedOffsetGivesUtcTime()
{
    QFETCH(QString, serviceTime);
    QFETCH(QDateTime, utc);
    const QDateTime time = toDisplayTime(serviceTime);
    QVERIFY(time.isValid());
    QCOMPARE(time, utc);
}

void tst_DisplayTime::malformedOffsetGivesInvalidTime_data()
{
    QTest::addColumn<QString>("serviceTime");

    // The offset must be a sign and exactly four digits, with hours and minutes each in range;
    // each row breaks one of these.
    QTest::addRow("99 hours 99 minutes") << "Wed Aug 27 12:00:00 +9999 2008";
    QTest::addRow("sign inside the digits") << "Wed Aug 27 12:00:00 +-100 2008";
    QTest::addRow("two signs") << "Wed Aug 27 12:00:00 ++100 2008";
    // The valid rows accept +1400 east and -1200 west; a fifteen-hour offset either way fails.
    QTest::addRow("fifteen hours east") << "Wed Aug 27 12:00:00 +1500 2008";
    QTest::addRow("fifteen hours west") << "Wed Aug 27 12:00:00 -1500 2008";
    QTest::addRow("sixty minutes") << "Wed Aug 27 12:00:00 +0060 2008";
    QTest::addRow("no sign") << "Wed Aug 27 12:00:00 00000 2008";
    QTest::addRow("three digits") << "Wed Aug 27 12:00:00 +000 2008";
    QTest::addRow("five digits") << "Wed Aug 27 12:00:00 +00000 2008";
    QTest::addRow("a letter") << "Wed Aug 27 12:00:00 +00a0 2008";
    // U+0660 counts as a digit in Unicode but not here, so only ASCII 0-9 are accepted.
    QTest::addRow("Arabic-Indic digits") << QString::fromUtf8("Wed Aug 27 12:00:00 +\u0660\u0660\u0660\u0660 2008");
    QTest::addRow("a word") << "Wed Aug 27 12:00:00 UTC 2008";
    QTest::addRow("not a date") << "yesterday";
}

void tst_DisplayTime::malformedOffsetGivesInvalidTime()
{
    QFETCH(QString, serviceTime);
    QVERIFY(!toDisplayTime(serviceTime).isValid());
}

// The service's own form has a reader of its own; spaced out, the same text
// takes the general one. Both must agree, on valid and invalid dates alike.
void tst_DisplayTime::serviceFormReadsAsAnyOther_data()
{
    QTest::addColumn<QString>("serviceTime");
    QTest::addRow("UTC") << "Wed Aug 27 12:00:00 +0000 2008";
    QTest::addRow("west, day before") << "Sun Dec 31 23:59:59 -0930 2023";
    QTest::addRow("leap day") << "Thu Feb 29 00:00:00 +0100 2024";
    QTest::addRow("February 30") << "Fri Feb 30 00:00:00 +0000 2024";
    QTest::addRow("wrong weekday") << "Mon Aug 27 12:00:00 +0000 2008";
    QTest::addRow("hour 24") << "Wed Aug 27 24:00:00 +0000 2008";
    QTest::addRow("unknown month") << "Wed Abc 27 12:00:00 +0000 2008";
    QTest::addRow("lower-case month") << "Wed aug 27 12:00:00 +0000 2008";
    QTest::addRow("malformed offset") << "Wed Aug 27 12:00:00 +0099 2008";
}

void tst_DisplayTime::serviceFormReadsAsAnyOther()
{
    QFETCH(QString, serviceTime);
    // Doubling every space, "Wed Aug 27" to "Wed  Aug  27", keeps every field but leaves the
    // service's exact form.
    const QString spaced = QString(serviceTime).replace(QLatin1Char(' '), QLatin1String("  "));
    const QDateTime direct = toDisplayTime(serviceTime);
    const QDateTime general = toDisplayTime(spaced);
    QCOMPARE(direct.isValid(), general.isValid());
    // Two invalid results hold no instant to compare, so only valid pairs are compared by value.
    if (direct.isValid())
        QCOMPARE(direct, general);
}

QTEST_GUILESS_MAIN(tst_DisplayTime)
#include "tst_displaytime.moc"
