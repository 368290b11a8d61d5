/*
 * Turns a document that Qt's JSON parser read into the QVariant shape JsonParser is expected to
 * give, and compares two such values. value() dispatches on the JSON type and recurses through
 * list() and hash(). parsed() adds the top-level layout. difference() walks both values together
 * through hashDifference() and listDifference() and stops at the first mismatch, reporting where
 * it is.
 */
#include "jsonexpectation.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace JsonExpectation {

namespace {

// Nested arrays are spliced in rather than kept as elements: [1,[2,[3]]] gives the flat list 1.0,
// 2.0, 3.0.
QVariantList list(const QJsonArray &array)
{
    QVariantList result;
    for (const QJsonValue &element : array) {
        if (element.isArray())
            result += list(element.toArray());
        else
            result.append(value(element));
    }
    return result;
}

QVariantHash hash(const QJsonObject &object)
{
    QVariantHash result;
    for (auto it = object.begin(); it != object.end(); ++it)
        result.insert(it.key(), value(it.value()));
    return result;
}

QString show(const QVariant &value)
{
    // The type name tells apart values whose text is the same, such as the string "1" and the
    // double 1.
    return QStringLiteral("%1 (%2)").arg(value.toString().left(80), QString::fromLatin1(value.typeName()));
}

QString hashDifference(const QVariantHash &ours, const QVariantHash &expected, const QString &path)
{
    if (ours.size() != expected.size())
        return QStringLiteral("%1: %2 members, expected %3").arg(path).arg(ours.size()).arg(expected.size());
    // The sizes are equal and every expected key must be found in ours, so ours cannot hold an
    // extra key and walking expected is enough.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (!ours.contains(it.key()))
            return QStringLiteral("%1: member \"%2\" missing").arg(path, it.key());
        // Paths grow by ".key" and "[i]": from the default empty path, the first element of member
        // "a" is reported as ".a[0]".
        const QString found = difference(ours.value(it.key()), it.value(), path + QLatin1Char('.') + it.key());
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QString listDifference(const QVariantList &ours, const QVariantList &expected, const QString &path)
{
    if (ours.size() != expected.size())
        return QStringLiteral("%1: %2 elements, expected %3").arg(path).arg(ours.size()).arg(expected.size());
    for (int i = 0; i < ours.size(); ++i) {
        const QString found = difference(ours.at(i), expected.at(i), QStringLiteral("%1[%2]").arg(path).arg(i));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

} // namespace

QVariant value(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Array:
        return list(value.toArray());
    case QJsonValue::Object:
        return hash(value.toObject());
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toDouble();
    case QJsonValue::String:
        return value.toString();
    default:
        return QVariant();
    }
}

// An object maps directly. Otherwise the array's elements go under "0", "1", …, so [true,"x"]
// gives {"0": true, "1": "x", "length": 2.0}. A document that is neither object nor array gives an
// empty hash without "length".
QVariantHash parsed(const QJsonDocument &document)
{
    if (document.isObject())
        return hash(document.object());
    QVariantHash result;
    const QJsonArray array = document.array();
    for (int i = 0; i < array.size(); ++i)
        result.insert(QString::number(i), value(array.at(i)));
    if (document.isArray())
        result.insert(QStringLiteral("length"), double(array.size()));
    return result;
}

QString difference(const QVariant &ours, const QVariant &expected, const QString &path)
{
    // Types are checked first, so every branch below compares two values of one type, and two
    // invalid values (JSON null) count as equal.
    if (ours.userType() != expected.userType())
        return QStringLiteral("%1: %2, expected %3").arg(path, show(ours), show(expected));
    switch (expected.userType()) {
    case QMetaType::QVariantHash:
        return hashDifference(ours.toHash(), expected.toHash(), path);
    case QMetaType::QVariantList:
        return listDifference(ours.toList(), expected.toList(), path);
    case QMetaType::Double:
        // Bit for bit apart from the sign of zero.
        if (ours.toDouble() == expected.toDouble())
            return QString();
        // Seventeen significant digits tell any two distinct doubles apart, so a report never
        // shows two equal-looking numbers.
        return QStringLiteral("%1: %2, expected %3").arg(path).arg(ours.toDouble(), 0, 'g', 17)
            .arg(expected.toDouble(), 0, 'g', 17);
    case QMetaType::UnknownType:
        return QString();
    default:
        return ours == expected ? QString() : QStringLiteral("%1: %2, expected %3").arg(path, show(ours), show(expected));
    }
}

} // namespace JsonExpectation
