/*
 * Exercises JsonParser's parse and splitArray through data-driven rows. The expected values show
 * that parse returns a QVariantHash, flattens nested lists, keys a top-level array by element
 * index as text plus "length", turns every number into a double, and returns an empty hash for
 * malformed input or input nested too deeply. The helpers in the anonymous namespace build nesting
 * of a chosen depth, so rows can sit exactly at JsonParser::MaxDepth or one level over it. The
 * nesting tests run both the QString and the UTF-8 const char* entry points.
 */
#include "net/jsonparser.h"

#include <QtTest>

namespace {

// Depth 3 gives "[[[1]]]", one level for each bracket.
QString nestedArrays(int depth)
{
    return QString(depth, QLatin1Char('[')) + QStringLiteral("1") + QString(depth, QLatin1Char(']'));
}

// Depth 2 gives {"a":{"a":1}}, one level for each object.
QString nestedObjects(int depth)
{
    return QStringLiteral("{\"a\":").repeated(depth) + QStringLiteral("1") + QString(depth, QLatin1Char('}'));
}

// Objects and arrays taking turns, an object outermost.
QString nestedMixed(int depth)
{
    // close is built by prepending, so the closers come out in the reverse order of the openers;
    // depth 3 gives {"a":[{"a":1}]}.
    QString open;
    QString close;
    for (int level = 0; level < depth; ++level) {
        const bool object = level % 2 == 0;
        open += object ? QStringLiteral("{\"a\":") : QStringLiteral("[");
        close.prepend(object ? QLatin1Char('}') : QLatin1Char(']'));
    }
    return open + QStringLiteral("1") + close;
}

} // namespace

class tst_JsonParser : public QObject
{
    Q_OBJECT
private slots:
    void splitArray_data();
    void splitArray();
    void parse_data();
    void parse();
    void malformedTextGivesEmptyHash_data();
    void malformedTextGivesEmptyHash();
    void decodesUtf8Bytes();
    void numbersAreDoubles_data();
    void numbersAreDoubles();
    void deepNestingIsRefused_data();
    void deepNestingIsRefused();
    void nestingUpToTheBoundParses_data();
    void nestingUpToTheBoundParses();
};

void tst_JsonParser::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariantHash>("expected");

    // [1, [2, 3]] comes back as one list of three doubles, not as a list holding a list.
    QTest::addRow("nested arrays are flattened")
        << "{\"a\": [1, [2, 3]]}" << QVariantHash{{"a", QVariantList{1.0, 2.0, 3.0}}};
    QTest::addRow("empty array") << "{\"a\": []}" << QVariantHash{{"a", QVariantList{}}};
    // A top-level array becomes a hash keyed by each element's index as text, with "length"
    // holding the count as a double.
    QTest::addRow("top-level array keys")
        << "[{\"id\": 1}]" << QVariantHash{{"0", QVariantHash{{"id", 1.0}}}, {"length", 1.0}};
    QTest::addRow("scalars") << "{\"n\": null, \"t\": true, \"i\": 7, \"s\": \"x\"}"
                             << QVariantHash{{"n", QVariant()}, {"t", true}, {"i", 7.0}, {"s", "x"}};
    QTest::addRow("objects in arrays")
        << "{\"users\": [{\"name\": \"ada\", \"tags\": [\"a\", \"b\"]}]}"
        << QVariantHash{{"users", QVariantList{QVariantHash{{"name", "ada"}, {"tags", QVariantList{"a", "b"}}}}}};
    QTest::addRow("later duplicate wins") << "{\"a\": 1, \"a\": 2}" << QVariantHash{{"a", 2.0}};
    QTest::addRow("non-ASCII and emoji") << QString::fromUtf8("{\"t\": \"Grüße 🌙\"}")
                                         << QVariantHash{{"t", QString::fromUtf8("Grüße 🌙")}};
}

void tst_JsonParser::parse()
{
    QFETCH(QString, text);
    QFETCH(QVariantHash, expected);
    JsonParser parser;
    const QVariantHash result = parser.parse(text);
    QCOMPARE(result, expected);
    // null maps to an invalid QVariant, and value() on rows without "n" also returns an invalid
    // QVariant, so this check holds for every row.
    QCOMPARE(result.value("n").isValid(), false);
}

void tst_JsonParser::malformedTextGivesEmptyHash_data()
{
    QTest::addColumn<QString>("text");
    QTest::addRow("empty") << "";
    QTest::addRow("truncated") << "{\"a\": [1, 2";
    QTest::addRow("not json") << "<html>Bad gateway</html>";
    QTest::addRow("form encoded") << "oauth_token=a&oauth_token_secret=b";
}

void tst_JsonParser::malformedTextGivesEmptyHash()
{
    QFETCH(QString, text);
    JsonParser parser;
    QVERIFY(parser.parse(text).isEmpty());
}

void tst_JsonParser::decodesUtf8Bytes()
{
    JsonParser parser;
    // Goes through the const char* overload, so the bytes must be read as UTF-8 for the non-ASCII
    // letters to come back intact.
    const QByteArray bytes = QString::fromUtf8("{\"t\": \"żółw\"}").toUtf8();
    QCOMPARE(parser.parse(bytes.constData()).value("t").toString(), QString::fromUtf8("żółw"));
}

// QVariant's == calls 1 and 1.0 equal, so the type is checked on its own.
void tst_JsonParser::numbersAreDoubles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("path");

    QTest::addRow("member") << "{\"n\": 1}" << QStringList{"n"};
    QTest::addRow("negative member") << "{\"n\": -7}" << QStringList{"n"};
    QTest::addRow("member of a nested object") << "{\"o\": {\"n\": 42}}" << QStringList{"o", "n"};
    QTest::addRow("element of a list") << "{\"a\": [1]}" << QStringList{"a", "0"};
    QTest::addRow("element of a flattened list") << "{\"a\": [[2]]}" << QStringList{"a", "0"};
    QTest::addRow("top-level element") << "[3]" << QStringList{"0"};
    QTest::addRow("top-level length") << "[3]" << QStringList{"length"};
}

void tst_JsonParser::numbersAreDoubles()
{
    QFETCH(QString, text);
    QFETCH(QStringList, path);
    // At each step a list is indexed by the step read as a number, and any other value is looked
    // up as a hash by name; {"o": {"n": 42}} with the path o, n reaches 42.
    QVariant value = JsonParser().parse(text);
    for (const QString &step : qAsConst(path))
        value = value.userType() == QMetaType::QVariantList ? value.toList().value(step.toInt()) : value.toHash().value(step);
    QCOMPARE(value.userType(), int(QMetaType::Double));
}

void tst_JsonParser::deepNestingIsRefused_data()
{
    QTest::addColumn<QString>("text");
    const int over = JsonParser::MaxDepth + 1;
    // 53 000 openers and 53 000 closers plus the digit make 106 001 characters.
    QTest::addRow("53 000 arrays, 106 kB") << nestedArrays(53000);
    QTest::addRow("40 600 objects") << nestedObjects(40600);
    QTest::addRow("arrays one level over the bound") << nestedArrays(over);
    QTest::addRow("objects one level over the bound") << nestedObjects(over);
    QTest::addRow("mixed one level over the bound") << nestedMixed(over);
    // The object adds one level to the over - 1 arrays, so the total is exactly over; the four ]
    // inside the string must not lower the count.
    QTest::addRow("closers inside a string do not count")
        << QStringLiteral("{\"s\":\"]]]]\",\"deep\":") + nestedArrays(over - 1) + QLatin1Char('}');
}

void tst_JsonParser::deepNestingIsRefused()
{
    QFETCH(QString, text);
    QVERIFY(JsonParser().parse(text).isEmpty());
    // Both overloads must refuse the text, the second one reading it as UTF-8 bytes.
    QVERIFY(JsonParser().parse(text.toUtf8().constData()).isEmpty());
}

void tst_JsonParser::nestingUpToTheBoundParses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("innermost");

    const int bound = JsonParser::MaxDepth;
    const QString brackets(100000, QLatin1Char('['));
    QTest::addRow("objects at the bound") << nestedObjects(bound) << QVariant(1.0);
    // The walk in nestingUpToTheBoundParses stops at the innermost list, because it holds 1 rather
    // than an object.
    QTest::addRow("mixed at the bound") << nestedMixed(bound) << QVariant(QVariantList{1.0});
    // The outer object counts as one level, so bound - 1 arrays bring the total to the bound; the
    // arrays then flatten to the single list [1].
    QTest::addRow("arrays at the bound") << QStringLiteral("{\"a\":") + nestedArrays(bound - 1) + QLatin1Char('}')
                                         << QVariant(QVariantList{1.0});
    // 100 000 [ characters inside a string value are text, not nesting, and come back as the
    // string itself.
    QTest::addRow("brackets inside a string do not nest")
        << QStringLiteral("{\"a\":\"") + brackets + QStringLiteral("\"}") << QVariant(brackets);
    // The text opens the string with an escaped quote and ends it with an escaped backslash just
    // before the real closing quote, so the value starts with " and ends with \.
    QTest::addRow("escaped quotes keep the string open")
        << QStringLiteral("{\"a\":\"\\\"") + brackets + QStringLiteral("\\\\\"}")
        << QVariant(QLatin1Char('"') + brackets + QLatin1Char('\\'));
}

void tst_JsonParser::nestingUpToTheBoundParses()
{
    QFETCH(QString, text);
    QFETCH(QVariant, innermost);
    // Down through member "a" of each object and the single object of each
    // list (nested lists come back flattened).
    QVariant value = JsonParser().parse(text);
    // Stops at the first value that is neither a hash nor a one-element list holding a hash.
    for (;;) {
        if (value.userType() == QMetaType::QVariantHash)
            value = value.toHash().value(QStringLiteral("a"));
        else if (value.toList().size() == 1 && value.toList().first().userType() == QMetaType::QVariantHash)
            value = value.toList().first();
        else
            break;
    }
    QCOMPARE(value, innermost);
}

void tst_JsonParser::splitArray_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("array");
    QTest::addColumn<QStringList>("elements");
    QTest::addRow("empty") << " [ ] " << true << QStringList();
    QTest::addRow("scalars") << "[1,\"a\",null]" << true << QStringList{"1", "\"a\"", "null"};
    // Elements are raw slices of the text between top-level commas; the blank after the comma
    // stays at the front of the second element.
    QTest::addRow("nested") << "[{\"a\":[1,2]}, [3,{}]]" << true << QStringList{"{\"a\":[1,2]}", " [3,{}]"};
    // Brackets, braces, commas and the escaped quote inside strings neither end nor split an
    // element.
    QTest::addRow("brackets and commas in strings") << "[\"],[\\\"{\",{\"b\":\"}\"}]" << true
                                                    << QStringList{"\"],[\\\"{\"", "{\"b\":\"}\"}"};
    QTest::addRow("an object") << "{\"a\":[1]}" << false << QStringList();
}

void tst_JsonParser::splitArray()
{
    QFETCH(QString, text);
    QFETCH(bool, array);
    QFETCH(QStringList, elements);
    QStringList split;
    QCOMPARE(JsonParser::splitArray(text, &split), array);
    // elements is compared only when the text is an array; for the object row only the false
    // return is checked.
    if (array)
        QCOMPARE(split, elements);
}

QTEST_GUILESS_MAIN(tst_JsonParser)
#include "tst_jsonparser.moc"
