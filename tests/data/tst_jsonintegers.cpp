/*
 * Checks quoteJsonIntegers, which turns JSON integers outside strings into quoted strings and
 * leaves fractions, exponents, string contents and malformed text as they are. The second case
 * checks the validity flag it reports against JsonParser's verdict on both the input text and its
 * result.
 */
#include "data/jsonintegers.h"
#include "net/jsonparser.h"

#include <QtTest>

class tst_JsonIntegers : public QObject
{
    Q_OBJECT
private slots:
    void integersBecomeStrings_data();
    void integersBecomeStrings();
    void validityIsKept_data();
    void validityIsKept();
};

namespace {

// Judged by the parser the answers go to. Every row is an array or a
// non-empty object, so only a refused text comes back as an empty hash.
bool parses(const QString &json)
{
    // An empty result from JsonParser is taken as a refused text.
    return !JsonParser().parse(json).isEmpty();
}

} // namespace

void tst_JsonIntegers::integersBecomeStrings_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("expected");

    // Integers above 2^53 cannot all be held exactly in a double; quoting them keeps every digit.
    QTest::addRow("ids above 2^53")
        << R"({"ids":[9007199254740993,9223372036854775807]})"
        << R"({"ids":["9007199254740993","9223372036854775807"]})";
    QTest::addRow("last cursor stays 0") << R"({"next_cursor":0})" << R"({"next_cursor":"0"})";
    QTest::addRow("negative") << R"({"previous_cursor":-1})" << R"({"previous_cursor":"-1"})";
    QTest::addRow("fraction and exponent untouched") << R"([1.5,-2e3,3E+2])" << R"([1.5,-2e3,3E+2])";
    QTest::addRow("digits inside strings untouched")
        << R"({"text":"call 555 1234","id_str":"12"})" << R"({"text":"call 555 1234","id_str":"12"})";
    // The escaped quote does not end the string, so only the 7 outside it is quoted.
    QTest::addRow("escaped quote in a string")
        << R"({"text":"say \"7\" \\","n":7})" << R"({"text":"say \"7\" \\","n":"7"})";
    QTest::addRow("literals and blanks") << "[true, null, 12 ,false]" << R"([true, null, "12" ,false])";
    QTest::addRow("nested") << R"({"a":{"b":[[1],{"c":2}]}})" << R"({"a":{"b":[["1"],{"c":"2"}]}})";
    // Malformed or empty text comes back unchanged.
    QTest::addRow("unterminated string") << R"({"a":"12)" << R"({"a":"12)";
    QTest::addRow("empty") << "" << "";
    QTest::addRow("malformed: number as a member name") << "{782:782}" << "{782:782}";
    QTest::addRow("malformed: leading zero") << "[1,012]" << "[1,012]";
    QTest::addRow("malformed: letter after a number") << R"({"n":12x)" << R"({"n":12x)";
}

void tst_JsonIntegers::integersBecomeStrings()
{
    QFETCH(QString, json);
    QFETCH(QString, expected);
    QCOMPARE(quoteJsonIntegers(json), expected);
}

void tst_JsonIntegers::validityIsKept_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("valid");

    QTest::addRow("number as a member name") << "{782:782}" << false;
    QTest::addRow("negative number as a member name") << R"({"a":1,-2:3})" << false;
    QTest::addRow("leading zero") << "[012]" << false;
    QTest::addRow("negative leading zero") << R"({"n":-012})" << false;
    QTest::addRow("two zeros") << "[00]" << false;
    // Digits outside ASCII are not JSON digits, so each of these rows must be refused.
    QTest::addRow("Arabic-Indic digits") << QString::fromUtf8("[١٢]") << false;
    QTest::addRow("ASCII then Devanagari digit") << QString::fromUtf8(R"({"n":12३})") << false;
    QTest::addRow("fullwidth digits") << QString::fromUtf8("[１２]") << false;
    QTest::addRow("plus sign") << "[+1]" << false;
    QTest::addRow("lone minus") << "[-]" << false;
    QTest::addRow("trailing point") << "[1.]" << false;
    QTest::addRow("leading point") << "[.5]" << false;
    QTest::addRow("empty exponent") << "[1e]" << false;
    QTest::addRow("hexadecimal") << "[0x1F]" << false;
    QTest::addRow("two numbers without a comma") << "[1 2]" << false;
    QTest::addRow("number glued to a string") << R"({"a":1"b":2})" << false;
    QTest::addRow("number glued to a word") << "[12abc]" << false;
    QTest::addRow("trailing comma") << "[1,2,]" << false;
    QTest::addRow("missing colon") << R"({"a" 1})" << false;
    QTest::addRow("unbalanced") << "[12]]" << false;
    QTest::addRow("mismatched closer") << R"({"a":[1}])" << false;
    QTest::addRow("unterminated") << R"({"ids":[1,2],"next_cursor":3)" << false;
    QTest::addRow("text after the value") << R"({"a":1} 2)" << false;
    QTest::addRow("bad escape") << R"(["\x41",1])" << false;
    QTest::addRow("control character in a string") << QStringLiteral("[\"a\x01" "b\",7]") << false;

    QTest::addRow("ids above 2^53") << R"({"ids":[9007199254740993,9223372036854775807]})" << true;
    QTest::addRow("zero and negative zero") << "[0,-0]" << true;
    QTest::addRow("fractions and exponents") << "[1.5,-2e3,3E+2,0e0,1.0e05,-1.5e-3]" << true;
    // Digits inside member names are string content and stay valid.
    QTest::addRow("digits in member names") << QString::fromUtf8(R"({"782":1,"١٢":2})") << true;
    QTest::addRow("escapes") << R"({"t":"\"12\" \\ \/ \b\f\n\r\t \u00e9","n":12})" << true;
    QTest::addRow("blanks everywhere") << " {\n\t\"a\" :\r[ 1 , 2 ] } " << true;
    QTest::addRow("literals") << R"([true,false,null,{"a":[]},[]])" << true;
    QTest::addRow("empty array") << "[]" << true;
}

void tst_JsonIntegers::validityIsKept()
{
    QFETCH(QString, json);
    QFETCH(bool, valid);
    // The flag starts as the opposite of the expected answer, so the comparison proves that
    // quoteJsonIntegers set it.
    bool isJson = !valid;
    const QString quoted = quoteJsonIntegers(json, &isJson);
    QCOMPARE(parses(json), valid);
    // Quoting must neither make a valid text invalid nor an invalid one valid.
    QCOMPARE(parses(quoted), valid);
    QCOMPARE(isJson, valid);
}

QTEST_GUILESS_MAIN(tst_JsonIntegers)
#include "tst_jsonintegers.moc"
