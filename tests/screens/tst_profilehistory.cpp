#include "screens/profilehistory.h"

#include <QtTest>

// Return through the profiles visited one from another, as a table: the
// visits ("+id" from a profile, "*id" from the friends screen, "<" for the
// friends screen opening another profile), then Return until it stays.
class tst_ProfileHistory : public QObject
{
    Q_OBJECT
private slots:
    void returnWalksBack_data();
    void returnWalksBack();
};

void tst_ProfileHistory::returnWalksBack_data()
{
    QTest::addColumn<QStringList>("visits");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QStringList>("returns");

    QTest::addRow("own profile only") << QStringList{"+me"} << "me" << QStringList{};
    QTest::addRow("visits walk back to the first") << QStringList{"+me", "+ana", "+bo"} << "bo"
                                                   << QStringList{"ana", "me"};
    QTest::addRow("same user twice is one visit") << QStringList{"+me", "+ana", "+ana"} << "ana"
                                                  << QStringList{"me"};
    QTest::addRow("from friends returns there") << QStringList{"*ana"} << "ana" << QStringList{"friends"};
    QTest::addRow("from friends, then a visit") << QStringList{"*ana", "+bo"} << "bo"
                                                << QStringList{"ana", "friends"};
    // After the friends screen one profile is left: Return goes on past the screen.
    QTest::addRow("friends opens another: visits forgotten")
        << QStringList{"+me", "*ana", "+bo", "<", "*cy"} << "cy" << QStringList{"friends"};
}

void tst_ProfileHistory::returnWalksBack()
{
    QFETCH(QStringList, visits);
    QFETCH(QString, top);
    QFETCH(QStringList, returns);

    ProfileHistory history;
    for (const QString &visit : visits) {
        if (visit == "<")
            history.unwindToFriends();
        else
            history.push(visit.mid(1), visit.startsWith('*'));
    }
    QCOMPARE(history.current(), top);
    QStringList walked;
    for (int step = 0; step < 10; ++step) {
        QString user;
        const ProfileHistory::Step result = history.back(&user);
        if (result == ProfileHistory::Stay)
            break;
        walked << (result == ProfileHistory::ToFriends ? QStringLiteral("friends") : user);
        // The profile shown goes on again, as the screen's showUser() does.
        if (result == ProfileHistory::ToUser)
            history.push(user);
    }
    QCOMPARE(walked, returns);
}

QTEST_MAIN(tst_ProfileHistory)
#include "tst_profilehistory.moc"
