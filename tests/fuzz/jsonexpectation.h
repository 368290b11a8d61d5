#pragma once

#include <QJsonDocument>
#include <QVariant>

// The second opinion on a JSON text: what JsonParser must give for a text
// that Qt's own strict parser read, in JsonParser's shape (objects as
// hashes, nested arrays flattened into their parent list, a top-level array
// as keys "0", "1", … and "length", every number a double, null invalid).
namespace JsonExpectation {

QVariantHash parsed(const QJsonDocument &document);
QVariant value(const QJsonValue &value);

// Empty when both are the same, else where and how they differ.
QString difference(const QVariant &ours, const QVariant &expected, const QString &path = QString());

} // namespace JsonExpectation
