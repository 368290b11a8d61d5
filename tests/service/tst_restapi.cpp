/*
 * Tests the local service's REST endpoints end to end through a SignedClient: timeline paging, a
 * cursor walk over follower ids, direct messages, deleting statuses, rejected searches and refusal
 * of a bad signature. initTestCase starts one LocalService for the whole run, and init resets it
 * before every test function and every data row. A post, delete or message in one row therefore
 * cannot shift ids or timelines for the next. The helpers in the anonymous namespace turn an
 * Answer body into a JSON document, a list of id_str texts, or the raw digits of a number member
 * for the assertions.
 */
#include "localservice.h"
#include "signedclient.h"

#include <QtTest>

namespace {
// Parses the whole body at once; a body that is not JSON gives a null document, so every later
// lookup yields an empty value instead of failing here.
QJsonDocument json(const Answer &answer)
{
    return QJsonDocument::fromJson(answer.body);
}

// Collects id_str from each element of the top-level array, keeping the answer's order; a body
// that is not an array gives an empty list.
QStringList idTexts(const Answer &answer)
{
    QStringList ids;
    for (const QJsonValue &status : json(answer).array())
        ids.append(status.toObject().value("id_str").toString());
    return ids;
}

// Reads a 64-bit number member from the answer's text, digit for digit.
QString rawNumber(const QByteArray &text, const QByteArray &name)
{
    // The digits must follow the colon directly, with no space, and the first match wins. For a
    // body holding "next_cursor":1234 and the name next_cursor, the result is "1234". If nothing
    // matches, captured(1) is an empty string.
    const QRegularExpression pattern(QStringLiteral("\"%1\":(-?\\d+)").arg(QString::fromLatin1(name)));
    return pattern.match(QString::fromUtf8(text)).captured(1);
}
}

class TestRestApi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void homeTimelinePaging_data();
    void homeTimelinePaging();
    void followerIdsWalkEndsWithCursorZero();
    void directMessageNeedsAFollower_data();
    void directMessageNeedsAFollower();
    void deleteTakesOnlyOwnTweets_data();
    void deleteTakesOnlyOwnTweets();
    void searchAnswersErrorForRejectedQuery_data();
    void searchAnswersErrorForRejectedQuery();
    void badSignatureIsRefusedAndLoggedMasked();

private:
    LocalService mService;
};

void TestRestApi::initTestCase()
{
    // A failed start ends the run with the service's own error text, and Qt then skips every test
    // function.
    QVERIFY2(mService.start(), qPrintable(mService.errorString()));
}

void TestRestApi::init()
{
    mService.reset();
}

// first and end are half-open bounds into the reference page. A value of -1 in maxIndex or
// sinceIndex leaves that parameter out.
void TestRestApi::homeTimelinePaging_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("maxIndex");
    QTest::addColumn<int>("sinceIndex");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("end");

    // Indexes point into a reference page of the 30 newest statuses.
    QTest::addRow("count limits the page") << 5 << -1 << -1 << 0 << 5;
    // max_id is reference[7] and count is 5, so the expected slice is mid(7, 5): indexes 7 to 11,
    // starting with the max_id status itself.
    QTest::addRow("max_id is inclusive") << 5 << 7 << -1 << 7 << 12;
    // since_id is reference[4], so only indexes 0 to 3 come back; the status at index 4 and
    // everything older are left out.
    QTest::addRow("since_id is exclusive") << 30 << -1 << 4 << 0 << 4;
    // max_id is reference[3] and since_id is reference[10], so indexes 3 to 9 are expected, even
    // though count allows 30.
    QTest::addRow("since_id and max_id together") << 30 << 3 << 10 << 3 << 10;
}

void TestRestApi::homeTimelinePaging()
{
    QFETCH(int, count);
    QFETCH(int, maxIndex);
    QFETCH(int, sinceIndex);
    QFETCH(int, first);
    QFETCH(int, end);

    SignedClient client(mService);
    // The reference page uses only count, so requiring 30 ids also requires the seeded timeline to
    // hold at least 30 statuses.
    const QStringList reference =
        idTexts(client.get(QStringLiteral("/1.1/statuses/home_timeline.json"), {{"count", 30}}));
    QCOMPARE(reference.size(), 30);

    // include_entities is sent in every row but never in the reference request, so each row also
    // requires the same ids to come back with it.
    QVariantMap params{{"count", count}, {"include_entities", "true"}};
    if (maxIndex >= 0)
        params.insert("max_id", reference.at(maxIndex));
    if (sinceIndex >= 0)
        params.insert("since_id", reference.at(sinceIndex));
    const Answer answer = client.get(QStringLiteral("/1.1/statuses/home_timeline.json"), params);
    QCOMPARE(answer.status, 200);
    QCOMPARE(idTexts(answer), reference.mid(first, end - first));
}

// The walk starts at cursor -1 and follows next_cursor until it reads "0". The ++pages < 10 guard
// stops a cursor that never ends. Two pages of at most 20 ids each means followers_count must lie
// between 21 and 40.
void TestRestApi::followerIdsWalkEndsWithCursorZero()
{
    SignedClient client(mService);
    const DemoAccount demo = mService.demoAccount();
    const Answer user = client.get(QStringLiteral("/1.1/users/show.json"), {{"user_id", demo.userId}});
    const int followers = json(user).object().value("followers_count").toInt();
    QVERIFY(followers > 20);

    QSet<QString> seen;
    QString cursor = QStringLiteral("-1");
    int pages = 0;
    while (cursor != QLatin1String("0")) {
        const Answer page = client.get(QStringLiteral("/1.1/followers/ids.json"),
                                       {{"user_id", demo.userId}, {"cursor", cursor}});
        QCOMPARE(page.status, 200);
        // The cursor is read digit for digit from the raw text and must match next_cursor_str, so
        // the number and string forms carry the same value.
        const QString next = rawNumber(page.body, "next_cursor");
        QCOMPARE(next, json(page).object().value("next_cursor_str").toString());
        if (pages == 0)
            QCOMPARE(rawNumber(page.body, "previous_cursor"), QStringLiteral("0"));
        // The ids are read from the raw text, not through QJsonDocument, so each one keeps all its
        // digits. The pattern accepts only digits and commas, and SkipEmptyParts turns an empty
        // array into an empty list.
        const QRegularExpression idList(QStringLiteral("\"ids\":\\[([\\d,]*)\\]"));
        const QStringList ids = idList.match(QString::fromLatin1(page.body)).captured(1).split(',', Qt::SkipEmptyParts);
        QVERIFY(ids.size() <= 20);
        for (const QString &id : ids)
            QVERIFY2(!seen.contains(id), qPrintable(id));
        seen.unite(QSet<QString>(ids.cbegin(), ids.cend()));
        cursor = next;
        QVERIFY(++pages < 10);
    }
    QCOMPARE(pages, 2);
    QCOMPARE(seen.size(), followers);
    // This check compares full text, which holds only because the ids were split out of the raw
    // body rather than converted from JSON numbers.
    QVERIFY(seen.contains(QStringLiteral("9123456789012345679")));
}

void TestRestApi::directMessageNeedsAFollower_data()
{
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("code");

    // The code column is only checked on failure rows; the 0 in the success row is never compared.
    QTest::addRow("to a follower") << "sasha" << 200 << 0;
    QTest::addRow("to a user who does not follow") << "lena_k" << 403 << 150;
    QTest::addRow("to nobody") << "no_such_user" << 404 << 50;
}

void TestRestApi::directMessageNeedsAFollower()
{
    QFETCH(QString, recipient);
    QFETCH(int, status);
    QFETCH(int, code);

    SignedClient client(mService);
    // The text mixes non-ASCII letters, an emoji and an ampersand, so it has to survive form
    // encoding and signing on the way in and JSON on the way out.
    const QString text = QStringLiteral("Grüße 👋 & bis später");
    const Answer sent = client.post(QStringLiteral("/1.1/direct_messages/new.json"),
                                    {{"screen_name", recipient}, {"text", text}});
    QCOMPARE(sent.status, status);
    // The outbox is read in every row. On a refused send, the newest sent message must differ from
    // this text, which shows the refused message was not stored.
    const Answer outbox = client.get(QStringLiteral("/1.1/direct_messages/sent.json"));
    const QJsonObject newest = json(outbox).array().first().toObject();
    if (status == 200) {
        QCOMPARE(json(sent).object().value("text").toString(), text);
        QCOMPARE(newest.value("text").toString(), text);
        QCOMPARE(newest.value("recipient").toObject().value("screen_name").toString(), recipient);
    } else {
        QCOMPARE(json(sent).object().value("errors").toArray().first().toObject().value("code").toInt(), code);
        QVERIFY(newest.value("text").toString() != text);
    }
}

void TestRestApi::deleteTakesOnlyOwnTweets_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<int>("status");

    // An own status deletes with 200 and then gives 404 when deleted again. Another user's status
    // gives 403 both times.
    QTest::addRow("own tweet") << true << 200;
    QTest::addRow("another user's tweet") << false << 403;
}

void TestRestApi::deleteTakesOnlyOwnTweets()
{
    QFETCH(bool, own);
    QFETCH(int, status);

    SignedClient client(mService);
    const DemoAccount demo = mService.demoAccount();
    QString target;
    if (own) {
        const Answer posted = client.post(QStringLiteral("/1.1/statuses/update.json"), {{"status", "Bye soon ✨"}});
        QCOMPARE(posted.status, 200);
        target = json(posted).object().value("id_str").toString();
    } else {
        const Answer others = client.get(QStringLiteral("/1.1/statuses/user_timeline.json"),
                                         {{"screen_name", "sasha"}, {"count", 1}});
        // value(0) yields an empty string if that user's timeline comes back empty.
        target = idTexts(others).value(0);
    }
    const Answer deleted = client.post(QStringLiteral("/1.1/statuses/destroy/%1.json").arg(target));
    QCOMPARE(deleted.status, status);

    const Answer mine = client.get(QStringLiteral("/1.1/statuses/user_timeline.json"),
                                   {{"user_id", demo.userId}, {"count", 200}});
    // The target must be missing from the demo user's timeline in both rows: it was deleted in one
    // row and never belonged there in the other.
    QVERIFY(!idTexts(mine).contains(target));
    const Answer again = client.post(QStringLiteral("/1.1/statuses/destroy/%1.json").arg(target));
    QCOMPARE(again.status, own ? 404 : 403);
}

void TestRestApi::searchAnswersErrorForRejectedQuery_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("rejected");

    // Both the empty query and the query configured as bad must be refused.
    QTest::addRow("empty query") << "" << true;
    QTest::addRow("configured bad query") << "#rejected" << true;
    QTest::addRow("ordinary query") << "coffee" << false;
    QTest::addRow("non-ASCII query") << "Погода" << false;
}

void TestRestApi::searchAnswersErrorForRejectedQuery()
{
    QFETCH(QString, query);
    QFETCH(bool, rejected);

    SignedClient client(mService);
    const Answer answer = client.get(QStringLiteral("/1.1/search/tweets.json"), {{"q", query}, {"count", 20}});
    // A refused query still answers 200; the refusal shows only as an empty statuses array plus an
    // "error" member.
    QCOMPARE(answer.status, 200);
    const QJsonObject object = json(answer).object();
    // Because emptiness must equal rejected, an ordinary query must find at least one status, so
    // the loop below always checks something for those rows.
    QCOMPARE(object.value("statuses").toArray().isEmpty(), rejected);
    QCOMPARE(object.contains("error"), rejected);
    QVERIFY(object.value("search_metadata").isObject());
    for (const QJsonValue &status : object.value("statuses").toArray())
        QVERIFY(status.toObject().value("text").toString().contains(query, Qt::CaseInsensitive));
}

// A wrong consumer secret makes the signature fail to match. The answer must be 401 with error
// code 32, and the newest log entry must record that verdict. Its text form must hide the
// oauth_token and oauth_signature values behind *** and must not contain the real access token
// anywhere.
void TestRestApi::badSignatureIsRefusedAndLoggedMasked()
{
    SignedClient client(mService);
    client.setConsumerSecret(QStringLiteral("not-the-secret"));
    const Answer answer = client.get(QStringLiteral("/1.1/statuses/home_timeline.json"));
    QCOMPARE(answer.status, 401);
    QCOMPARE(json(answer).object().value("errors").toArray().first().toObject().value("code").toInt(), 32);

    const RequestLogEntry entry = mService.requestLog().last();
    QCOMPARE(entry.verdict, QStringLiteral("signature mismatch"));
    QCOMPARE(entry.status, 401);
    const QString logged = entry.toText();
    QVERIFY(logged.contains(QStringLiteral("oauth_token=***")));
    QVERIFY(logged.contains(QStringLiteral("oauth_signature=***")));
    QVERIFY(!logged.contains(mService.demoAccount().accessToken));
}

QTEST_GUILESS_MAIN(TestRestApi)
#include "tst_restapi.moc"
