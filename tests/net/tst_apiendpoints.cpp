/*
 * Checks the request texts the Api functions build. Each text must carry the service's own
 * parameters in a fixed order, encoded once, and then the OAuth entries. A missing required
 * argument, or an id or cursor that is not a plain decimal number, must give an empty text.
 * Data-driven cases keep each builder or action as a std::function column. The actions must refuse
 * such ids with INVALID_PARAMETER before any traffic, and because nothing listens on api.test, any
 * traffic would show up as a different result.
 */
#include "core/errorcode.h"
#include "net/murmeloapi.h"
#include "net/postrequest.h"
#include "net/signedinaccount.h"
#include "support/testconfig.h"

#include <QRegularExpression>
#include <QtTest>

#include <functional>

using Builder = std::function<QString()>;
// Registered as metatypes so that QTest data columns can carry the builder and action lambdas.
Q_DECLARE_METATYPE(Builder)
using Action = std::function<int(QString *)>;
Q_DECLARE_METATYPE(Action)

namespace {

// The request text without its OAuth entries and signature.
QString ownPart(const QString &text)
{
    // Cuts at the first "?oauth_" or "&oauth_" other than oauth_callback, which is part of the
    // request token's own text. From
    // "…home_timeline.json?include_entities=true&count=20&oauth_token=…" it keeps everything up to
    // "&count=20". For the access token, whose OAuth entries start right after '?', only the path
    // remains.
    const int oauth = text.indexOf(QRegularExpression("[?&]oauth_(?!callback)"));
    return oauth < 0 ? text : text.left(oauth);
}

} // namespace

class tst_ApiEndpoints : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void parametersInOrder_data();
    void parametersInOrder();
    void oauthEntriesFollowInOrder();
    void requiredArgumentMissingGivesEmptyText_data();
    void requiredArgumentMissingGivesEmptyText();
    void idOrCursorNotDecimalGivesEmptyText_data();
    void idOrCursorNotDecimalGivesEmptyText();
    void actionWithIdNotDecimalIsRefusedWithoutTraffic_data();
    void actionWithIdNotDecimalIsRefusedWithoutTraffic();
    void emptyRequestIsRefusedWithoutTraffic();

private:
    // Every expected text below is built from these two hosts: the API host with its port, and the
    // web host, which appears encoded as the request token's callback.
    TestConfig mConfig{{{"Service/ApiHost", "api.test:8443"}, {"Service/WebHost", "web.test"}}};
};

void tst_ApiEndpoints::initTestCase()
{
    // Runs before every case, so each signed text is built with this token secret already set.
    SignedInAccount::setTokenSecret("secret");
}

void tst_ApiEndpoints::parametersInOrder_data()
{
    QTest::addColumn<Builder>("build");
    QTest::addColumn<QString>("expected");
    const QString api = "https://api.test:8443/1.1/";

    QTest::addRow("received messages, no count") << Builder([] { return Api::receivedMessageUrl(); })
                                                 << api + "direct_messages.json";
    QTest::addRow("sent messages, no count") << Builder([] { return Api::sentMessageUrl(); })
                                             << api + "direct_messages/sent.json";
    QTest::addRow("home, first page") << Builder([] { return Api::homeTimelineUrl({}, {}); })
                                      << api + "statuses/home_timeline.json?include_entities=true&count=20";
    QTest::addRow("home, newer") << Builder([] { return Api::homeTimelineUrl("12", {}); })
                                 << api + "statuses/home_timeline.json?include_entities=true&since_id=12&count=20";
    // Asking for entries older than max_id sends count=21 instead of 20.
    QTest::addRow("home, older asks one more")
        << Builder([] { return Api::homeTimelineUrl({}, "99"); })
        << api + "statuses/home_timeline.json?include_entities=true&max_id=99&count=21";
    QTest::addRow("user timeline") << Builder([] { return Api::userTimelineUrl("7"); })
                                   << api + "statuses/user_timeline.json?user_id=7&include_entities=true"
                                            "&include_rts=true&count=100";
    QTest::addRow("search, text encoded once")
        << Builder([] { return Api::searchTweetUrl("tv & sofa", "5", {}); })
        << api + "search/tweets.json?q=tv%20%26%20sofa&since_id=5&count=20";
    QTest::addRow("user info") << Builder([] { return Api::userInfoUrl("7"); })
                               << api + "users/show.json?user_id=7&include_entities=true";
    QTest::addRow("followers") << Builder([] { return Api::followerUrl("7", "-1"); })
                               << api + "followers/ids.json?user_id=7&cursor=-1";
    QTest::addRow("following") << Builder([] { return Api::followingUrl("7", "1234"); })
                               << api + "friends/ids.json?user_id=7&cursor=1234";
    // Ids beyond 32 bits must pass unchanged, up to the largest signed 64-bit value in the next
    // row. One more than that, "9223372036854775808", is refused in
    // idOrCursorNotDecimalGivesEmptyText.
    QTest::addRow("64-bit ids") << Builder([] { return Api::followerUrl("9123456789012345679", "1535000000000000001"); })
                                << api + "followers/ids.json?user_id=9123456789012345679&cursor=1535000000000000001";
    QTest::addRow("largest 64-bit id") << Builder([] { return Api::retweetUrl("9223372036854775807"); })
                                       << api + "statuses/retweet/9223372036854775807.json";
    // checkFriendshipUrl("A", "B") puts its second argument in screen_name_a and its first in
    // screen_name_b.
    QTest::addRow("friendship swaps its arguments")
        << Builder([] { return Api::checkFriendshipUrl("A", "B"); })
        << api + "friendships/exists.json?screen_name_a=B&screen_name_b=A";
    // '&', '=' and '#' in a screen name are percent-encoded, so "a&user_id=3" stays one value
    // instead of adding a user_id parameter.
    QTest::addRow("friendship, screen names cannot add parameters")
        << Builder([] { return Api::checkFriendshipUrl("a&user_id=3", "b#x"); })
        << api + "friendships/exists.json?screen_name_a=b%23x&screen_name_b=a%26user_id%3D3";
    QTest::addRow("direct message, screen name cannot add parameters")
        << Builder([] { return Api::postMessageUrl("ada&text=x", "hi"); })
        << api + "direct_messages/new.json?screen_name=ada%26text%3Dx&text=hi";
    QTest::addRow("post, blank and ampersand encoded once")
        << Builder([] { return Api::postTweetUrl("a b&c"); })
        << api + "statuses/update.json?status=a%20b%26c&include_entities=true";
    // A non-ASCII status is encoded as its UTF-8 bytes: é becomes %C3%A9.
    QTest::addRow("reply") << Builder([] { return Api::replyTweetUrl("3", QString::fromUtf8("é")); })
                           << api + "statuses/update.json?in_reply_to_status_id=3&status=%C3%A9&include_entities=true";
    QTest::addRow("retweet") << Builder([] { return Api::retweetUrl("3"); }) << api + "statuses/retweet/3.json";
    QTest::addRow("delete") << Builder([] { return Api::delTweetUrl("3"); }) << api + "statuses/destroy/3.json";
    QTest::addRow("favourite") << Builder([] { return Api::favoriteTweetUrl("3"); })
                               << api + "favorites/create.json?id=3";
    QTest::addRow("unfavourite") << Builder([] { return Api::unfavoriteTweetUrl("3"); })
                                 << api + "favorites/destroy.json?id=3";
    QTest::addRow("follow") << Builder([] { return Api::followUrl("7"); })
                            << api + "friendships/create.json?user_id=7&follow=true";
    QTest::addRow("unfollow") << Builder([] { return Api::unfollowUrl("7"); })
                              << api + "friendships/destroy.json?user_id=7&include_entities=true";
    QTest::addRow("direct message") << Builder([] { return Api::postMessageUrl("ada", "hi there"); })
                                    << api + "direct_messages/new.json?screen_name=ada&text=hi%20there";
    // Only the request token's oauth_callback survives ownPart, and here it holds the encoded web
    // host.
    QTest::addRow("request token") << Builder([] { return Api::requestTokenUrl(); })
                                   << "https://api.test:8443/oauth/request_token?oauth_callback=http%3A%2F%2Fweb.test";
    QTest::addRow("authorise, not signed") << Builder([] { return Api::authorizeUrl("rt"); })
                                           << "https://api.test:8443/oauth/authorize?oauth_token=rt";
    // ownPart cuts at the '?' that opens the access token's OAuth entries, so the expected text is
    // the bare path.
    QTest::addRow("access token") << Builder([] { return Api::accessTokenUrl("rt", "v"); })
                                  << "https://api.test:8443/oauth/access_token";
}

void tst_ApiEndpoints::parametersInOrder()
{
    QFETCH(Builder, build);
    QFETCH(QString, expected);
    const QString text = build();
    // The authorise text carries oauth_token yet is not signed. ownPart would cut that entry away,
    // so the text is compared whole, which also proves that nothing follows it.
    if (text.contains("/oauth/authorize"))
        QCOMPARE(text, expected);
    else
        QCOMPARE(ownPart(text), expected);
}

void tst_ApiEndpoints::oauthEntriesFollowInOrder()
{
    const QString text = Api::homeTimelineUrl({}, {});
    // Anchored at the end: after the own parameters come exactly these OAuth entries in this
    // order, with a fixed consumer key, a nonce and timestamp of digits only, and the signature
    // last.
    static const QRegularExpression oauthTail(
        "&count=20&oauth_token=[^&]*&oauth_consumer_key=Kq3vRt8LmPz2XwYb6Nd&oauth_nonce=\\d+"
        "&oauth_timestamp=\\d+&oauth_signature_method=HMAC-SHA1&oauth_version=1.0&oauth_signature=[^&]+$");
    QVERIFY2(oauthTail.match(text).hasMatch(), qPrintable(text));

    const QString access = Api::accessTokenUrl("rt", "v");
    // In the access token text, oauth_token and oauth_verifier come first, right after '?', and
    // before the consumer key.
    QVERIFY2(access.contains("?oauth_token=rt&oauth_verifier=v&oauth_consumer_key="), qPrintable(access));
}

void tst_ApiEndpoints::requiredArgumentMissingGivesEmptyText_data()
{
    QTest::addColumn<Builder>("build");
    // Each row leaves one required argument empty. Search gets an empty query even though both of
    // its ids are given.
    QTest::addRow("user timeline") << Builder([] { return Api::userTimelineUrl(""); });
    QTest::addRow("search") << Builder([] { return Api::searchTweetUrl("", "1", "2"); });
    QTest::addRow("followers cursor") << Builder([] { return Api::followerUrl("7", ""); });
    QTest::addRow("friendship") << Builder([] { return Api::checkFriendshipUrl("a", ""); });
    QTest::addRow("post") << Builder([] { return Api::postTweetUrl(""); });
    QTest::addRow("reply id") << Builder([] { return Api::replyTweetUrl("", "text"); });
    QTest::addRow("message receiver") << Builder([] { return Api::postMessageUrl("", "text"); });
    QTest::addRow("authorise") << Builder([] { return Api::authorizeUrl(""); });
    QTest::addRow("access verifier") << Builder([] { return Api::accessTokenUrl("rt", ""); });
}

void tst_ApiEndpoints::requiredArgumentMissingGivesEmptyText()
{
    QFETCH(Builder, build);
    QVERIFY(build().isEmpty());
}

void tst_ApiEndpoints::idOrCursorNotDecimalGivesEmptyText_data()
{
    QTest::addColumn<Builder>("build");
    // The first rows try to add parameters, fragments, queries or path steps through an id. The
    // later rows try number forms other than plain ASCII decimal digits within a signed 64-bit
    // range: blanks, signs, hexadecimal, exponents, percent-encoding, overflow and non-ASCII
    // digits.
    QTest::addRow("favourite id with a second id") << Builder([] { return Api::favoriteTweetUrl("42&id=43"); });
    QTest::addRow("unfavourite id with a fragment") << Builder([] { return Api::unfavoriteTweetUrl("42#x"); });
    QTest::addRow("retweet id climbing the path") << Builder([] { return Api::retweetUrl("42/../../destroy/43"); });
    QTest::addRow("delete id with a query") << Builder([] { return Api::delTweetUrl("42?x=1"); });
    QTest::addRow("reply id with a trailing blank") << Builder([] { return Api::replyTweetUrl("42 ", "hi"); });
    QTest::addRow("follow id with a leading blank") << Builder([] { return Api::followUrl(" 42"); });
    QTest::addRow("follow id with a leading plus") << Builder([] { return Api::followUrl("+42"); });
    // "-1" passes as a cursor in parametersInOrder, but not as a user id.
    QTest::addRow("unfollow id of minus one") << Builder([] { return Api::unfollowUrl("-1"); });
    QTest::addRow("user info id empty") << Builder([] { return Api::userInfoUrl(""); });
    QTest::addRow("user info id percent-encoded")
        << Builder([] { return Api::userInfoUrl("%34%32"); });
    QTest::addRow("user info id in hexadecimal") << Builder([] { return Api::userInfoUrl("0x2A"); });
    QTest::addRow("user info id with an exponent") << Builder([] { return Api::userInfoUrl("4e2"); });
    QTest::addRow("user info id beyond 64 bits")
        << Builder([] { return Api::userInfoUrl("9223372036854775808"); });
    QTest::addRow("user timeline Arabic-Indic digits")
        << Builder([] { return Api::userTimelineUrl(QString::fromUtf8("\u0664\u0662")); });
    QTest::addRow("user timeline full-width digits")
        << Builder([] { return Api::userTimelineUrl(QString::fromUtf8("\uFF14\uFF12")); });
    QTest::addRow("followers cursor with a fragment") << Builder([] { return Api::followerUrl("7", "5#"); });
    QTest::addRow("followers cursor with a leading plus") << Builder([] { return Api::followerUrl("7", "+5"); });
    QTest::addRow("followers cursor with a blank") << Builder([] { return Api::followerUrl("7", "5 "); });
    // Of the negative cursors, only "-1" passes: "-2" and a bare "-" are refused.
    QTest::addRow("following cursor of minus two") << Builder([] { return Api::followingUrl("7", "-2"); });
    QTest::addRow("following cursor of minus nothing") << Builder([] { return Api::followingUrl("7", "-"); });
    QTest::addRow("following user id with a cursor")
        << Builder([] { return Api::followingUrl("7&cursor=9", "-1"); });
    QTest::addRow("home since id empty") << Builder([] { return Api::homeTimelineUrl("", {}); });
    QTest::addRow("home max id with a count") << Builder([] { return Api::homeTimelineUrl({}, "99&count=200"); });
    QTest::addRow("search since id with a fragment")
        << Builder([] { return Api::searchTweetUrl("tv", "5#", {}); });
    QTest::addRow("search max id of minus one") << Builder([] { return Api::searchTweetUrl("tv", {}, "-1"); });
}

void tst_ApiEndpoints::idOrCursorNotDecimalGivesEmptyText()
{
    QFETCH(Builder, build);
    QVERIFY(build().isEmpty());
}

void tst_ApiEndpoints::actionWithIdNotDecimalIsRefusedWithoutTraffic_data()
{
    QTest::addColumn<Action>("act");
    // Each action gets an id that the matching builder refuses. Retweet, follow and unfollow take
    // no answer, so theirs stays untouched by construction.
    QTest::addRow("delete") << Action([](QString *answer) { return Api::deleteTweet("42/../43", answer); });
    QTest::addRow("reply") << Action([](QString *answer) { return Api::replyTweet("42&x=1", "hi", answer); });
    QTest::addRow("favourite") << Action([](QString *answer) { return Api::favoriteTweet("42&id=43", answer); });
    QTest::addRow("unfavourite") << Action([](QString *answer) { return Api::unfavoriteTweet("42#", answer); });
    QTest::addRow("retweet") << Action([](QString *) { return Api::retweet("42/../../destroy/43"); });
    QTest::addRow("follow") << Action([](QString *) { return Api::follow("+7"); });
    QTest::addRow("unfollow with Arabic-Indic digits")
        << Action([](QString *) { return Api::unfollow(QString::fromUtf8("\u0667")); });
}

void tst_ApiEndpoints::actionWithIdNotDecimalIsRefusedWithoutTraffic()
{
    QFETCH(Action, act);
    // No service listens on api.test: any traffic would fail differently.
    QString answer = "untouched";
    // The refusal must be INVALID_PARAMETER and the answer must keep its old text, showing that
    // the action stopped before sending anything.
    QCOMPARE(act(&answer), int(INVALID_PARAMETER));
    QCOMPARE(answer, QStringLiteral("untouched"));
}

void tst_ApiEndpoints::emptyRequestIsRefusedWithoutTraffic()
{
    // No service listens on api.test: any traffic would fail differently.
    QString answer = "untouched";
    // Both an empty status and a request text with a second '?' are refused with -1, and neither
    // writes an answer.
    QCOMPARE(Api::postTweet("", &answer), -1);
    QCOMPARE(postRequest("https://api.test/a?b?c", &answer), -1);
    QCOMPARE(answer, QStringLiteral("untouched"));
}

// QTEST_GUILESS_MAIN gives the cases an event loop without a widget application.
QTEST_GUILESS_MAIN(tst_ApiEndpoints)
#include "tst_apiendpoints.moc"
