/*
 * Checks I18n::getString, which maps a group and an index to a fixed Latin-1 text. It checks exact
 * entries, the text given past the end of a table or outside the groups, and the size of every
 * table. lookup compares single entries; everyTableEndsWhereItShould walks each table from 0 up to
 * its expected size.
 */
#include "core/i18n.h"

#include <QtTest>

class tst_I18n : public QObject
{
    Q_OBJECT
private slots:
    void lookup_data();
    void lookup();
    void everyTableEndsWhereItShould_data();
    void everyTableEndsWhereItShould();
};

void tst_I18n::lookup_data()
{
    QTest::addColumn<uint>("group");
    QTest::addColumn<uint>("index");
    QTest::addColumn<QString>("expected");

    // The first row is the first lookup of the run: it must set the tables up
    // even though its group is out of range.
    QTest::addRow("group out of range first") << 6u << 0u << "Unkown";
    QTest::addRow("menu first") << uint(I18N_MENU) << 0u << "Home";
    QTest::addRow("menu past the end") << uint(I18N_MENU) << 6u << "Unknown";
    QTest::addRow("label last") << uint(I18N_LABEL) << 34u << "Input content can not be empty";
    QTest::addRow("label past the end") << uint(I18N_LABEL) << 35u << "Unknown";
    QTest::addRow("label with argument") << uint(I18N_LABEL) << 15u << "Follow friend %1 ?";
    QTest::addRow("label with leading blank") << uint(I18N_LABEL) << 6u << " Name";
    QTest::addRow("label at") << uint(I18N_LABEL) << 20u << "at";
    // An empty text is a real entry, not a missing one, so it counts toward the shortcut table's
    // 24.
    QTest::addRow("shortcut empty entry") << uint(I18N_SHORTCUT) << 18u << "";
    QTest::addRow("shortcut retweeted") << uint(I18N_SHORTCUT) << 19u << "Retweeted";
    QTest::addRow("shortcut last") << uint(I18N_SHORTCUT) << 23u << "Done";
    QTest::addRow("button exit") << uint(I18N_BUTTON) << 8u << "Exit";
    QTest::addRow("prompt with quotes and two blanks") << uint(I18N_PROMPT) << 4u
                                                       << "Press \"Up\" key to show previous page.";
    QTest::addRow("prompt cable") << uint(I18N_PROMPT) << 8u << "The network cable plug out, please check it!";
    QTest::addRow("login last") << uint(I18N_LOGIN) << 11u
                                << "This account is exist, please input correct password to authorize it.";
    // uint(-1) wraps to the largest unsigned value, so a negative index still lands past the end.
    QTest::addRow("negative index is out of range") << uint(I18N_LOGIN) << uint(-1) << "Unknown";
    QTest::addRow("huge group") << uint(-1) << 0u << "Unkown";
}

void tst_I18n::lookup()
{
    QFETCH(uint, group);
    QFETCH(uint, index);
    QFETCH(QString, expected);
    const char *text = I18n::getString(group, index);
    // A null pointer would become an empty QString and pass as the empty shortcut entry, so it is
    // rejected first.
    QVERIFY(text);
    QCOMPARE(QString::fromLatin1(text), expected);
}

void tst_I18n::everyTableEndsWhereItShould_data()
{
    QTest::addColumn<uint>("group");
    QTest::addColumn<uint>("size");
    QTest::addRow("menu") << uint(I18N_MENU) << 6u;
    QTest::addRow("label") << uint(I18N_LABEL) << 35u;
    QTest::addRow("shortcut") << uint(I18N_SHORTCUT) << 24u;
    QTest::addRow("button") << uint(I18N_BUTTON) << 11u;
    QTest::addRow("prompt") << uint(I18N_PROMPT) << 19u;
    QTest::addRow("login") << uint(I18N_LOGIN) << 12u;
}

void tst_I18n::everyTableEndsWhereItShould()
{
    QFETCH(uint, group);
    QFETCH(uint, size);
    // Every index below size must give a real entry, so a table shorter than expected fails at its
    // first missing index, which the message names.
    for (uint index = 0; index < size; ++index)
        QVERIFY2(qstrcmp(I18n::getString(group, index), "Unknown") != 0, qPrintable(QString::number(index)));
    // One past the end must give "Unknown", so a table longer than expected fails too.
    QCOMPARE(I18n::getString(group, size), "Unknown");
}

QTEST_GUILESS_MAIN(tst_I18n)
#include "tst_i18n.moc"
