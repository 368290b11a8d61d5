#include "net/jsonparser.h"

#include <QtTest>

class tst_JsonParser : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void malformedTextGivesEmptyHash_data();
    void malformedTextGivesEmptyHash();
    void decodesUtf8Bytes();
};

void tst_JsonParser::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariantHash>("expected");

    QTest::addRow("nested arrays are flattened")
        << "{\"a\": [1, [2, 3]]}" << QVariantHash{{"a", QVariantList{1.0, 2.0, 3.0}}};
    QTest::addRow("empty array") << "{\"a\": []}" << QVariantHash{{"a", QVariantList{}}};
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
    const QByteArray bytes = QString::fromUtf8("{\"t\": \"żółw\"}").toUtf8();
    QCOMPARE(parser.parse(bytes.constData()).value("t").toString(), QString::fromUtf8("żółw"));
}

QTEST_GUILESS_MAIN(tst_JsonParser)
#include "tst_jsonparser.moc"
