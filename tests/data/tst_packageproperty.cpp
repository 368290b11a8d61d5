/*
 * Checks the cache key text that PackageProperty::key() builds from a property's fields for each
 * package type. The data-driven rows set type, id, search string, since id and max id on a fresh
 * property, with the paging ids either null, empty or set, and compare key() with the expected
 * text. A separate test covers the friendship key, the key of a copy, and the null since id of a
 * default property.
 */
#include "data/packageproperty.h"
#include "data/packagetype.h"

#include <QtTest>

class tst_PackageProperty : public QObject
{
    Q_OBJECT
private slots:
    void keyText_data();
    void keyText();
    void friendshipKeyIgnoresPagingAndCopies();
};

void tst_PackageProperty::keyText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("searched");
    QTest::addColumn<QString>("sinceId");
    QTest::addColumn<QString>("maxId");
    QTest::addColumn<QString>("key");

    // A default QString is null, unlike "", which is empty; the rows depend on this, because a
    // null since or max id adds no paging suffix while an empty one still adds "since_id=" (see
    // the "empty since id is present" row).
    const QString null;
    QTest::addRow("home page") << int(HOME_TIMELINE) << "" << "" << null << null << "_Type:2; _ID:";
    QTest::addRow("home check since 42") << int(HOME_TIMELINE) << "" << "" << "42" << null
                                         << "_Type:2; _ID:;since_id=42";
    QTest::addRow("home older page") << int(HOME_TIMELINE) << "" << "" << null << "9007199254740993"
                                     << "_Type:2; _ID:;max_id=9007199254740993";
    // When both paging ids are set, the key carries only max_id: since 1 and max 5 give
    // ";max_id=5".
    QTest::addRow("max id wins over since id") << int(HOME_TIMELINE) << "" << "" << "1" << "5"
                                               << "_Type:2; _ID:;max_id=5";
    QTest::addRow("empty since id is present") << int(HOME_TIMELINE) << "" << "" << "" << null
                                               << "_Type:2; _ID:;since_id=";
    QTest::addRow("search") << int(SEARCHED_TWEETS) << "" << "#tv" << null << null
                            << "_Type:4; _SearchedStr:#tv";
    QTest::addRow("search check") << int(SEARCHED_TWEETS) << "" << "Grüße" << "7" << null
                                  << "_Type:4; _SearchedStr:Grüße;since_id=7";
    // User timeline keys leave out paging even though both ids are set here: since 3 and max 4
    // yield just the user id.
    QTest::addRow("user timeline ignores paging") << int(USER_TIMELINE) << "4816309" << "" << "3" << "4"
                                                  << "_Type:3; _ID:4816309";
    QTest::addRow("user info") << int(USER_INFO) << "7" << "" << null << null << "_Type:1; _ID:7";
    QTest::addRow("sent messages") << int(SENT_MESSAGES) << "" << "" << null << null << "_Type:5; _ID:";
    QTest::addRow("received messages") << int(RECEIVED_MESSAGES) << "" << "" << null << null << "_Type:6; _ID:";
    QTest::addRow("following ids") << int(FOLLOWING_IDS) << "7" << "" << null << null << "_Type:7; _ID:7";
    QTest::addRow("follower ids of 7") << int(FOLLOWER_IDS) << "7" << "" << null << null << "_Type:8; _ID:7";
    // Type 0 still yields a key, in the same "_Type; _ID" shape with an empty id.
    QTest::addRow("unset type") << 0 << "" << "" << null << null << "_Type:0; _ID:";
}

void tst_PackageProperty::keyText()
{
    QFETCH(int, type);
    QFETCH(QString, id);
    QFETCH(QString, searched);
    QFETCH(QString, sinceId);
    QFETCH(QString, maxId);
    QFETCH(QString, key);

    PackageProperty property;
    property.mType = type;
    property.mId = id;
    property.mSearchedStr = searched;
    property.mSinceId = sinceId;
    property.mMaxId = maxId;
    QCOMPARE(property.key(), key);
}

void tst_PackageProperty::friendshipKeyIgnoresPagingAndCopies()
{
    PackageProperty friendship;
    friendship.mType = FRIENDSHIP;
    friendship.mFollower = QStringLiteral("1");
    friendship.mFollowing = QStringLiteral("2");
    friendship.mMaxId = QStringLiteral("3");
    // The friendship key is built only from follower and following; the max id of 3 set above does
    // not appear in it.
    QCOMPARE(friendship.key(), QStringLiteral("_Type:9; _follower:1; _following:2"));

    PackageProperty copy = friendship;
    QCOMPARE(copy.key(), friendship.key());
    // A default-built property keeps its since id null rather than empty, so its key gets no
    // since_id suffix.
    QVERIFY(PackageProperty().mSinceId.isNull());
}

QTEST_APPLESS_MAIN(tst_PackageProperty)
#include "tst_packageproperty.moc"
