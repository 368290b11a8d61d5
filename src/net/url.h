#pragma once

#include <QString>
#include <QStringList>

// A request of the service that turns itself into its complete signed text.
// Each object is turned into text once: its parameter list grows on the way.
class Url
{
public:
    virtual ~Url() = default;
    virtual QString toString() = 0;
    // An argument was refused: toString() gives a null text.
    bool isRefused() const { return mRefused; }

protected:
    QStringList mParams;
    bool mRefused = false;
};

// A REST endpoint under "https://<API host>/1.1/".
class APIUrl : public Url
{
public:
    explicit APIUrl(const QString &path);

    QString toString() override;
    virtual void appendParams();
    virtual QString getVerb() const = 0;
    virtual QString getBaseUrl() const;

    static QString baseUrl();
    static const QString format;

protected:
    enum class IdKind { Id, OptionalId, Cursor };
    // Ids and cursors are added unencoded: the request is refused unless the
    // value is a decimal number (an optional id may also be null).
    void checkId(const char *name, const QString &value, IdKind kind = IdKind::Id);
    void addParam(const QString &name, const QString &value);
    void addEncodedParam(const QString &name, const QString &text);

private:
    QString mPath;
};

class GetAPIUrl : public APIUrl
{
public:
    using APIUrl::APIUrl;
    QString getVerb() const override;
    static const QString httpVerb;

protected:
    // since_id when given, then max_id and one more than a page, or a page.
    void addPagingParams(const QString &sinceId, const QString &maxId);
};

class PostAPIUrl : public APIUrl
{
public:
    using APIUrl::APIUrl;
    QString getVerb() const override;
    static const QString httpVerb;
};
