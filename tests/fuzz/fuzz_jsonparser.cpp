// JsonParser against Qt's strict parser: on every text, the hash it gives
// must be the one promised for what QJsonDocument reads (an empty hash for
// what it refuses).
#include "fuzzsupport.h"
#include "jsonexpectation.h"

#include "data/message.h"
#include "data/packagetype.h"
#include "data/tweet.h"
#include "data/user.h"
#include "net/jsonparser.h"

#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::start(FuzzSupport::Application::Core);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<int>(size));
    FuzzSupport::clearLog();
    const QVariantHash ours = JsonParser().parse(QString::fromUtf8(bytes.constData(), bytes.size()));
    // The records are built from whatever hash an answer gives, as the
    // answer of an action is read straight into a tweet.
    Tweet(ours, HOME_TIMELINE).createdTime();
    User user(ours);
    Message message(ours);
    // Outside what both parsers read the same way: bytes that are not UTF-8
    // (ours decodes them with replacement characters, Qt refuses them) and
    // nesting beyond our bound.
    if (!FuzzSupport::isUtf8(bytes) || FuzzSupport::nestingDepth(bytes) > JsonParser::MaxDepth)
        return 0;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (FuzzSupport::isQtOnlyRefusal(error))
        return 0;
    const bool isJson = error.error == QJsonParseError::NoError && !FuzzSupport::isLaxJson(bytes);
    if (isJson && FuzzSupport::hasRepeatedNames(bytes, document)) {
        if (ours.isEmpty() && !document.object().isEmpty())
            FuzzSupport::fail("JsonParser reads JSON with repeated names", QString());
        return 0;
    }
    const QVariantHash expected = isJson ? JsonExpectation::parsed(document) : QVariantHash();
    const QString difference = JsonExpectation::difference(ours, expected, QStringLiteral("$"));
    if (!difference.isEmpty()) {
        FuzzSupport::fail("JsonParser gives what QJsonDocument reads",
                          difference + QStringLiteral("\nQJsonDocument: ") + error.errorString());
    }
    return 0;
}
