// The sign-in's three hostile texts, through the real OAuthUtil: the
// request-token answer, the callback address the page lands on, and the
// access-token answer. The input holds the three, one a line.
// Beyond survival: the verdict is sound, the access-token request carries
// exactly the OAuth parameters (nothing smuggled in by a token or verifier),
// and no token, secret or verifier is readable from the log.
#include "fuzzsupport.h"

#include "account/accountmanagerhelper.h"
#include "account/oauthutil.h"
#include "account/oauthview.h"
#include "net/requestid.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QUrlQuery>
#include <QWebPage>

namespace {

// A finished reply whose body is the given answer.
class AnswerReply : public QNetworkReply
{
public:
    AnswerReply(const QNetworkRequest &request, const QByteArray &body, QObject *parent)
        : QNetworkReply(parent)
        , mBody(body)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(QNetworkAccessManager::GetOperation);
        open(QIODevice::ReadOnly);
        setFinished(true);
    }
    void deliver()
    {
        emit readyRead();
        emit finished();
    }
    void abort() override {}
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return mBody.size() - mRead + QNetworkReply::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = qMin<qint64>(maxSize, mBody.size() - mRead);
        std::copy(mBody.constData() + mRead, mBody.constData() + mRead + count, data);
        mRead += count;
        return count;
    }

private:
    QByteArray mBody;
    qint64 mRead = 0;
};

// Answers every request of the page's manager with the next answer, and
// keeps what was asked.
class AnswerManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;
    QByteArray mNextAnswer;
    QList<QUrl> mRequested;
    AnswerReply *mLastReply = nullptr;

protected:
    QNetworkReply *createRequest(Operation, const QNetworkRequest &request, QIODevice *) override
    {
        mRequested.append(request.url());
        mLastReply = new AnswerReply(request, mNextAnswer, this);
        return mLastReply;
    }
};

OAuthView *view = nullptr;
AnswerManager *manager = nullptr;

void check(bool rule, const char *name, const QString &detail = QString())
{
    if (!rule)
        FuzzSupport::fail(name, detail);
}

// The parameters as the client splits them: at "&", each at its first "=".
QList<QPair<QString, QString>> parameters(const QString &text)
{
    QList<QPair<QString, QString>> result;
    const QStringList parts = text.split(QLatin1Char('&'));
    for (const QString &part : parts) {
        const int equals = part.indexOf(QLatin1Char('='));
        result.append(equals < 0 ? qMakePair(part, part) : qMakePair(part.left(equals), part.mid(equals + 1)));
    }
    return result;
}

// The names whose values the sign-in takes as token, secret or verifier.
bool isSecretName(const QString &name)
{
    return name == QLatin1String("oauth_token") || name == QLatin1String("oauth_token_secret")
           || name == QLatin1String("oauth_verifier");
}

// What the log may show without showing a secret: the text with the value
// of every secret parameter cut out (a line break stands in its place), and
// each other parameter as "name=value", as the client logs it. The values
// are kept as sent and decoded. A value may stand in what is left, even
// joined across parameters, without being a secret.
struct Secrets
{
    QStringList values;
    QString rest;
};

QString withoutSecrets(const QString &text, Secrets *secrets)
{
    QStringList kept;
    for (const auto &parameter : parameters(text)) {
        if (!isSecretName(parameter.first)) {
            kept << (parameter.first == parameter.second ? parameter.first
                                                         : parameter.first + QLatin1Char('=') + parameter.second);
            secrets->rest += parameter.first + QLatin1Char('=') + parameter.second + QLatin1Char('\n');
            continue;
        }
        kept << parameter.first + QLatin1String("=\n");
        secrets->values << parameter.second << QUrl::fromPercentEncoding(parameter.second.toUtf8());
    }
    return kept.join(QLatin1Char('&'));
}

// The addresses the client logs, with every value cut out: the host and the
// parameters' names are the client's own words, which a secret may repeat.
QString clientsOwnWords(const QStringList &log)
{
    static const QRegularExpression value(QStringLiteral("=[^&\"]*"));
    QString words;
    for (const QString &line : log) {
        if (line.startsWith(QLatin1String("Auth")) && line.contains(QLatin1String("Url::toString")))
            words += QString(line).replace(value, QStringLiteral("=")) + QLatin1Char('\n');
    }
    return words;
}

// The answers are parameters through and through; of an address only the
// query is.
void checkLogHidesSecrets(const QByteArray &tokenAnswer, const QString &callback, const QByteArray &accessAnswer)
{
    Secrets secrets;
    QString rest = withoutSecrets(QString::fromLatin1(tokenAnswer), &secrets) + QLatin1Char('\n')
                   + withoutSecrets(QString::fromLatin1(accessAnswer), &secrets) + QLatin1Char('\n');
    const int query = callback.indexOf(QLatin1Char('?'));
    const int fragment = callback.indexOf(QLatin1Char('#'), qMax(query, 0));
    if (query < 0) {
        rest += callback;
    } else {
        const int queryLength = fragment < 0 ? -1 : fragment - query - 1;
        rest += callback.left(query + 1) + withoutSecrets(callback.mid(query + 1, queryLength), &secrets)
                + (fragment < 0 ? QString() : callback.mid(fragment));
    }
    rest += QLatin1Char('\n') + secrets.rest + clientsOwnWords(FuzzSupport::log());
    rest += QUrl::fromPercentEncoding(rest.toUtf8());
    const QString log = FuzzSupport::log().join(QLatin1Char('\n'));
    for (const QString &secret : qAsConst(secrets.values)) {
        // Short values stand anywhere by chance.
        if (secret.size() < 8 || rest.contains(secret))
            continue;
        check(!log.contains(secret), "no secret in the log", secret + QLatin1String("\n---\n") + log);
    }
}

// Every parameter of the access-token request is one of OAuth's, once.
void checkAccessTokenRequest(const QUrl &url)
{
    QSet<QString> seen;
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    for (const auto &item : items) {
        check(item.first.startsWith(QLatin1String("oauth_")) && !seen.contains(item.first),
              "the access-token request holds only its own parameters", url.toString());
        seen.insert(item.first);
    }
}

struct Outcome
{
    int requestFinished = 0;
    int authorized = 0;
    bool ok = false;
};

// Runs one step: what it asks of the network is answered with `answer`.
template <typename Step>
void answerStep(const QByteArray &answer, Step step)
{
    manager->mNextAnswer = answer;
    const int before = manager->mRequested.size();
    step();
    if (manager->mRequested.size() > before)
        manager->mLastReply->deliver();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start(FuzzSupport::Application::Widgets);
    view = new OAuthView;
    manager = new AnswerManager(view);
    view->page()->setNetworkAccessManager(manager);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = QByteArray(reinterpret_cast<const char *>(data), static_cast<int>(size)).split('\n');
    const QByteArray tokenAnswer = parts.value(0);
    const QString callback = QString::fromUtf8(parts.value(1));
    const QByteArray accessAnswer = parts.value(2);
    FuzzSupport::clearLog();
    AccountManagerHelper::setTokenSecret(QString());
    AccountManagerHelper::setUserInfo(QString(), QString());
    manager->mRequested.clear();
    Outcome outcome;
    {
        OAuthUtil util(view);
        QObject::connect(&util, &OAuthUtil::requestFinished, [&outcome] { ++outcome.requestFinished; });
        QObject::connect(&util, &OAuthUtil::authorized, [&outcome](bool ok) {
            ++outcome.authorized;
            outcome.ok = ok;
        });
        answerStep(tokenAnswer, [&util] { util.getRequestToken(); });
        if (outcome.requestFinished == 1)
            answerStep(accessAnswer, [&util, &callback] { util.handleUrlChanged(QUrl(callback)); });
        check(outcome.requestFinished <= 1 && outcome.authorized <= 1, "each outcome at most once");
        if (manager->mRequested.size() > 1)
            checkAccessTokenRequest(manager->mRequested.last());
        if (outcome.ok) {
            check(!util.accessToken().isEmpty() && !AccountManagerHelper::getTokenSecret().isEmpty()
                      && RequestId::isId(AccountManagerHelper::getUserId())
                      && !AccountManagerHelper::getUserName().isEmpty(),
                  "a sign-in is taken only with token, secret, numeric user id and name");
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    checkLogHidesSecrets(tokenAnswer, callback, accessAnswer);
    return 0;
}
