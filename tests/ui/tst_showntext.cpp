/*
 * Checks ShownText::plain and ShownText::html against rows of input text, display place and
 * expected output. Every non-empty result is wrapped in the isolate pair, and long texts are cut
 * with an ellipsis without splitting a surrogate pair. Long unbroken runs gain zero-width spaces,
 * NUL becomes the replacement character, and html also escapes markup.
 */
#include "ui/showntext.h"

#include <QtTest>

namespace {

// U+2068 and U+2069 are the first-strong isolate and pop-directional isolate that wrap every
// non-empty shown text.
const QChar Isolate(0x2068);
const QChar PopIsolate(0x2069);
const QChar Ellipsis(0x2026);
const QChar ZeroWidthSpace(0x200B);

QString isolated(const QString &text)
{
    return Isolate + text + PopIsolate;
}

} // namespace

// What a place shows of a text from the service.
class tst_ShownText : public QObject
{
    Q_OBJECT
private slots:
    void shownTextIsCutIsolatedAndBreakable_data();
    void shownTextIsCutIsolatedAndBreakable();
    void markupIsEscapedForRichText();
};

void tst_ShownText::shownTextIsCutIsolatedAndBreakable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("shown");
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    // Empty input gets no isolate pair at all.
    QTest::addRow("empty stays empty") << QString() << int(ShownText::Name) << QString();
    QTest::addRow("short name isolated") << "anna k" << int(ShownText::Name) << isolated("anna k");
    QTest::addRow("override ends with the field")
        << QString(QChar(0x202E)) + "anna" << int(ShownText::Name) << isolated(QString(QChar(0x202E)) + "anna");
    QTest::addRow("nul shown as replacement")
        << QString("a") + QChar(0) + "b" << int(ShownText::Location)
        << isolated(QString("a") + QChar(QChar::ReplacementCharacter) + "b");
    // Sixty characters; the Name place keeps 49 of them and adds the ellipsis.
    QString words = QString("ab ").repeated(20);
    QTest::addRow("long name cut with ellipsis")
        << words << int(ShownText::Name) << isolated(words.left(49) + Ellipsis);
    // The cut would fall between the two halves of the 17th emoji.
    const QString pairs = (emoji + " ").repeated(30);
    QTest::addRow("cut never splits a pair")
        << pairs << int(ShownText::Name) << isolated(pairs.left(48) + Ellipsis);
    // In the Web place a zero-width space follows each 20 unbroken characters, so 25 become 20,
    // the break, then 5.
    QTest::addRow("long word may break")
        << QString(25, 'x') << int(ShownText::Web)
        << isolated(QString(20, 'x') + ZeroWidthSpace + QString(5, 'x'));
    // The kept text is 999 source characters, as 49 runs of 20 plus 19, with a break after each
    // full run and the ellipsis last.
    QTest::addRow("huge tweet bounded")
        << QString(330000, 'w') << int(ShownText::TweetText)
        << isolated((QString(20, 'w') + ZeroWidthSpace).repeated(49) + QString(19, 'w') + Ellipsis);
}

void tst_ShownText::shownTextIsCutIsolatedAndBreakable()
{
    QFETCH(QString, text);
    QFETCH(int, place);
    QFETCH(QString, shown);
    // The place column is an int and is cast back to ShownText::Place.
    QCOMPARE(ShownText::plain(text, ShownText::Place(place)), shown);
}

void tst_ShownText::markupIsEscapedForRichText()
{
    QCOMPARE(ShownText::html("<b>x</b>", ShownText::Name), isolated("&lt;b&gt;x&lt;/b&gt;"));
}

QTEST_MAIN(tst_ShownText)
#include "tst_showntext.moc"
