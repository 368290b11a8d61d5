#include "data/jsonintegers.h"

#include <QtTest>

class tst_JsonIntegers : public QObject
{
    Q_OBJECT
private slots:
    void integersBecomeStrings_data();
    void integersBecomeStrings();
};

void tst_JsonIntegers::integersBecomeStrings_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("expected");

    QTest::addRow("ids above 2^53")
        << R"({"ids":[9007199254740993,9223372036854775807]})"
        << R"({"ids":["9007199254740993","9223372036854775807"]})";
    QTest::addRow("last cursor stays 0") << R"({"next_cursor":0})" << R"({"next_cursor":"0"})";
    QTest::addRow("negative") << R"({"previous_cursor":-1})" << R"({"previous_cursor":"-1"})";
    QTest::addRow("fraction and exponent untouched") << R"([1.5,-2e3,3E+2])" << R"([1.5,-2e3,3E+2])";
    QTest::addRow("digits inside strings untouched")
        << R"({"text":"call 555 1234","id_str":"12"})" << R"({"text":"call 555 1234","id_str":"12"})";
    QTest::addRow("escaped quote in a string")
        << R"({"text":"say \"7\" \\","n":7})" << R"({"text":"say \"7\" \\","n":"7"})";
    QTest::addRow("literals and blanks") << "[true, null, 12 ,false]" << R"([true, null, "12" ,false])";
    QTest::addRow("nested") << R"({"a":{"b":[[1],{"c":2}]}})" << R"({"a":{"b":[["1"],{"c":"2"}]}})";
    QTest::addRow("unterminated string") << R"({"a":"12)" << R"({"a":"12)";
    QTest::addRow("empty") << "" << "";
}

void tst_JsonIntegers::integersBecomeStrings()
{
    QFETCH(QString, json);
    QFETCH(QString, expected);
    QCOMPARE(quoteJsonIntegers(json), expected);
}

QTEST_APPLESS_MAIN(tst_JsonIntegers)
#include "tst_jsonintegers.moc"
