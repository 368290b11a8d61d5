/*
 * Checks Pager's page arithmetic with pages of 5 records. setTotal and setStart place the pager,
 * and then next, previous, or a total lowered by one followed by fit moves it. The tests read back
 * start, shownCount, hasNext, hasPrevious and page. The second test checks that showIndex moves
 * start to the page holding an index and leaves start alone for -1. Every case also requires
 * isLastPage to be the opposite of hasNext.
 */
#include "ui/pager.h"

#include <QtTest>

// The page arithmetic every list shares, as a table: a list of total records
// on the page from start, then one step (next, previous, or a delete of the
// page's last record), and where it stands after.
class tst_Pager : public QObject
{
    Q_OBJECT
private slots:
    void stepLandsOnThePage_data();
    void stepLandsOnThePage();
    void showIndexTurnsToItsPage_data();
    void showIndexTurnsToItsPage();
};

namespace {

enum Step { NoStep, Next, Previous, DeleteLast };

} // namespace

// Lets Step serve as a column type for QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(Step)

void tst_Pager::stepLandsOnThePage_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("start");
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<int>("newStart");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("hasNext");
    QTest::addColumn<bool>("hasPrevious");

    // A page holds 5 records.
    QTest::addRow("empty") << 0 << 0 << NoStep << false << 0 << 0 << false << false;
    QTest::addRow("empty, next") << 0 << 0 << Next << false << 0 << 0 << false << false;
    QTest::addRow("empty, previous") << 0 << 0 << Previous << false << 0 << 0 << false << false;
    // A total of -1 behaves like an empty list: next does not move.
    QTest::addRow("total unknown") << -1 << 0 << Next << false << 0 << 0 << false << false;
    QTest::addRow("one page") << 3 << 0 << NoStep << false << 0 << 3 << false << false;
    QTest::addRow("one page, next") << 3 << 0 << Next << false << 0 << 3 << false << false;
    QTest::addRow("exact multiple, first") << 10 << 0 << NoStep << false << 0 << 5 << true << false;
    QTest::addRow("exact multiple, next") << 10 << 0 << Next << true << 5 << 5 << false << true;
    // Start 5 of 10 is the last page, so next fails and start stays 5.
    QTest::addRow("exact multiple, past the last") << 10 << 5 << Next << false << 5 << 5 << false << true;
    QTest::addRow("exact multiple, previous") << 10 << 5 << Previous << true << 0 << 5 << true << false;
    // From 5 of 11, next lands on 10 and shows one record.
    QTest::addRow("one over, next") << 11 << 5 << Next << true << 10 << 1 << false << true;
    QTest::addRow("one over, last page") << 11 << 10 << NoStep << false << 10 << 1 << false << true;
    // From the unaligned start 3, previous stops at 0 rather than 3 - 5 = -2, and shows 5 records.
    QTest::addRow("unaligned start, previous") << 11 << 3 << Previous << true << 0 << 5 << true << false;
    // Dropping from 11 to 10 at start 10 empties the last page, so fit moves start back to 5,
    // showing records 5 to 9.
    QTest::addRow("delete empties the last page") << 11 << 10 << DeleteLast << true << 5 << 5 << false << true;
    // Dropping from 1 to 0 leaves start at 0 with nothing shown, so moved stays false.
    QTest::addRow("delete empties the only page") << 1 << 0 << DeleteLast << false << 0 << 0 << false << false;
    // Dropping from 12 to 11 at start 10 still leaves one record there, so start does not move.
    QTest::addRow("delete leaves the last page") << 12 << 10 << DeleteLast << false << 10 << 1 << false << true;
}

void tst_Pager::stepLandsOnThePage()
{
    QFETCH(int, total);
    QFETCH(int, start);
    QFETCH(Step, step);

    Pager pager(5);
    pager.setTotal(total);
    pager.setStart(start);
    const int before = pager.start();
    bool moved = false;
    switch (step) {
    case Next:
        moved = pager.next();
        break;
    case Previous:
        moved = pager.previous();
        break;
    case DeleteLast:
        // The record is removed by lowering the total by one; fit then settles the start, and
        // moved records whether start changed.
        pager.setTotal(total - 1);
        pager.fit();
        moved = pager.start() != before;
        break;
    case NoStep:
        break;
    }
    // QTEST compares the value with the column of that name in the current row.
    QTEST(moved, "moved");
    QTEST(pager.start(), "newStart");
    QTEST(pager.shownCount(), "shown");
    QTEST(pager.hasNext(), "hasNext");
    QTEST(pager.hasPrevious(), "hasPrevious");
    QCOMPARE(pager.isLastPage(), !pager.hasNext());
}

void tst_Pager::showIndexTurnsToItsPage_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("newStart");

    QTest::addRow("on the page shown") << 5 << 7 << 5;
    // Index 12 lies on the page starting at 10: 12 / 5 = 2, and 2 * 5 = 10.
    QTest::addRow("on a later page") << 0 << 12 << 10;
    QTest::addRow("on an earlier page") << 10 << 4 << 0;
    QTest::addRow("first of a page") << 0 << 5 << 5;
    // An index of -1 leaves start where it was.
    QTest::addRow("none") << 5 << -1 << 5;
}

void tst_Pager::showIndexTurnsToItsPage()
{
    QFETCH(int, start);
    QFETCH(int, index);

    Pager pager(5);
    pager.setTotal(20);
    pager.setStart(start);
    pager.showIndex(index);
    QTEST(pager.start(), "newStart");
    // page is start divided by the page size of 5.
    QCOMPARE(pager.page(), pager.start() / 5);
}

QTEST_MAIN(tst_Pager)
#include "tst_pager.moc"
