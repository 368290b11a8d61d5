/*
 * Checks that NameLine elides a name and a screen name to a fixed width, cutting the name first.
 * The line's rich text is turned into plain text with its isolation and break marks removed. It is
 * then split at the last " @" into its two parts. Each part must equal the start of its input, or
 * such a start followed by an ellipsis as the row expects. The line's size hint must also fit its
 * width.
 */
#include "ui/nameline.h"

#include <QTextDocument>
#include <QtTest>

namespace {

const QChar Ellipsis(0x2026);
// %1 takes the name and %2 the screen name.
const char Format[] = "<p style='margin:0px'><b>%1</b> @%2</p>";

// The line as the viewer reads it: without the isolation marks and break
// hints that only guide its layout.
QString shown(const QLabel &line)
{
    QTextDocument document;
    document.setHtml(line.text());
    QString text = document.toPlainText();
    for (const QChar mark : {QChar(0x2068), QChar(0x2069), QChar(0x200B)})
        text.remove(mark);
    return text;
}

} // namespace

// A name line elides to its width: the name first, then the screen name.
class tst_NameLine : public QObject
{
    Q_OBJECT
private slots:
    void lineElidesToItsWidth_data();
    void lineElidesToItsWidth();
};

void tst_NameLine::lineElidesToItsWidth_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("screenName");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("nameCut");
    QTest::addColumn<bool>("screenNameCut");
    QTest::addRow("both fit") << "Anna" << "anna_k" << 400 << false << false;
    QTest::addRow("chinese name cut") << QString(40, QChar(0x6F22)) << "anna_k" << 300 << true << false;
    // At 120 pixels even a short name is cut, along with the 40-character screen name.
    QTest::addRow("long screen name cut too") << "Anna" << QString(40, QLatin1Char('w')) << 120 << true << true;
}

void tst_NameLine::lineElidesToItsWidth()
{
    QFETCH(QString, name);
    QFETCH(QString, screenName);
    QFETCH(int, width);
    QFETCH(bool, nameCut);
    QFETCH(bool, screenNameCut);
    NameLine line;
    line.setFixedWidth(width);
    line.setNames(Format, name, screenName);
    line.show();
    QVERIFY(QTest::qWaitForWindowExposed(&line));
    const QString text = shown(line);
    // Splitting at the last " @" puts everything before it into the name part.
    const int at = text.lastIndexOf(QStringLiteral(" @"));
    QVERIFY2(at >= 0, qPrintable(text));
    const QString shownName = text.left(at);
    const QString shownScreenName = text.mid(at + 2);
    QCOMPARE(shownName.endsWith(Ellipsis), nameCut);
    QCOMPARE(shownScreenName.endsWith(Ellipsis), screenNameCut);
    // chopped(1) drops the ellipsis before the shown part is compared with the start of the input.
    QVERIFY(name.startsWith(nameCut ? shownName.chopped(1) : shownName));
    QVERIFY(screenName.startsWith(screenNameCut ? shownScreenName.chopped(1) : shownScreenName));
    // The size hint must not ask for more than the fixed width, or the line would overflow it.
    QVERIFY2(line.sizeHint().width() <= line.width(), qPrintable(text));
}

QTEST_MAIN(tst_NameLine)
#include "tst_nameline.moc"
