/*
 * Drives ItemContainer, a paged list over a ScrollArea of QScrollItems, with remote keys sent to
 * whichever widget has the focus. init builds a fresh Screen for each test, and fillPage loads one
 * page of NumberItems as the screens do. The tests then press keys and watch several things: the
 * container's page signals, the keys the Screen receives once they leave the list, the
 * ScrollWidget's index, the scroll bar and the ratio label. cleanup deletes the Screen and its
 * children.
 */
#include "core/systemconfig.h"
#include "platform/remotekey.h"
#include "support/remotekey.h"
#include "support/testconfig.h"
#include "ui/itemcontainer.h"
#include "ui/qscrollitem.h"
#include "ui/scrollarea.h"
#include "ui/scrollwidget.h"

#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Every item's fixed height; the expected scroll positions are multiples of it.
const int ItemHeight = 120;

class NumberItem : public QScrollItem
{
public:
    explicit NumberItem(int number)
        : mNumber(number)
    {
        setFixedHeight(ItemHeight);
    }
    // The item's data is its record number, start + i as fillPage creates it.
    QVariant itemData() override { return mNumber; }

private:
    int mNumber;
};

// Remembers the keys that leave the list.
class Screen : public QWidget
{
public:
    QList<int> keys;

protected:
    // Keys that the list passes up to its parent end here and are recorded in arrival order.
    void keyPressEvent(QKeyEvent *event) override { keys << event->key(); }
};

} // namespace

class tst_ItemContainer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pageEdges_data();
    void pageEdges();
    void hiddenItemIsRefused();
    void lastItemScrollsFourPixelsMore();
    void secondPageCountsFromItsStart();
    void previousPageLandsOnItsLastItem();
    void emptyListPassesUpOn();
    void newTweetsNotice();

private:
    void fillPage(int start, int total, int pageSize);
    QWidget *focused() const;
    QString ratioText() const;
    void press(Qt::Key key, int times = 1);

    TestConfig mConfig;
    Screen *mScreen = nullptr;
    ItemContainer *mContainer = nullptr;
    ScrollWidget *mScrollWidget = nullptr;
    ScrollArea *mScrollArea = nullptr;
};

void tst_ItemContainer::init()
{
    SystemConfig::setScreenWidth(1280);
    SystemConfig::setScreenHeight(720);
    mScreen = new Screen;
    mScreen->setFocusPolicy(Qt::StrongFocus);
    mContainer = new ItemContainer(mScreen);
    mScrollWidget = new ScrollWidget;
    mScrollArea = new ScrollArea;
    mScrollArea->setWidget(mScrollWidget);
    mContainer->setScrollArea(mScrollArea);
    connect(mScrollArea, &ScrollArea::showPrompt, mContainer, &ItemContainer::showPromptBar);
    auto *layout = new QVBoxLayout(mScreen);
    layout->addWidget(mContainer);
    // A height of 360 shows at most three 120-pixel items at once, so moving down through a page
    // must scroll.
    mScreen->resize(1180, 360);
    mScreen->show();
    QApplication::setActiveWindow(mScreen);
    QVERIFY(QTest::qWaitForWindowActive(mScreen));
}

void tst_ItemContainer::cleanup()
{
    delete mScreen;
}

// As the screens do: reuse items, create the missing ones, hide the rest.
void tst_ItemContainer::fillPage(int start, int total, int pageSize)
{
    mContainer->setPageInfo(start, total, pageSize);
    // On a short last page this counts only what remains: start 10, total 12 and page size 5 give
    // 2 items.
    const int count = qMin(pageSize, total - start);
    for (int i = 0; i < count; ++i) {
        // Whenever showItem cannot show an existing item at i, a new NumberItem is added there.
        if (!mScrollWidget->showItem(i))
            mScrollWidget->addItem(new NumberItem(start + i), false);
    }
    // Items left over from a longer earlier page are hidden, not deleted, so later pages can reuse
    // them.
    for (int i = count; i < mScrollWidget->itemCount(); ++i)
        mScrollWidget->hideItem(i);
    // The area sizes its widget once the new items are laid out.
    QTRY_COMPARE(mScrollWidget->height(), mScrollWidget->minimumSizeHint().height());
    mContainer->showPromptBar(false, true);
    // The focus starts on index 0, so after n Down presses inside a page the index is n.
    mScrollArea->initFocus(0);
}

QWidget *tst_ItemContainer::focused() const
{
    return QApplication::focusWidget();
}

QString tst_ItemContainer::ratioText() const
{
    // Returns the first label with the "<b>n</b>/total" markup, or an empty string if there is
    // none.
    for (const QLabel *label : mContainer->findChildren<QLabel *>()) {
        if (label->text().contains("</b>/"))
            return label->text();
    }
    return QString();
}

void tst_ItemContainer::press(Qt::Key key, int times)
{
    // Each press goes to the widget focused at that moment, so the presses follow the focus as it
    // moves.
    for (int i = 0; i < times; ++i)
        remoteKey(focused(), key);
}

void tst_ItemContainer::pageEdges_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("outcome");

    // Four Downs from index 0 reach index 4, the last of five.
    QTest::addRow("Down on last item with more pages") << 0 << 12 << 4 << int(Qt::Key_Down) << "next page";
    // Start 10 of 12 holds two items, so one Down reaches the last one; a Down there still asks
    // for the next page.
    QTest::addRow("Down on last item of last page") << 10 << 12 << 1 << int(Qt::Key_Down) << "next page";
    QTest::addRow("Up on first item of page two") << 5 << 12 << 0 << int(Qt::Key_Up) << "previous page";
    // Up on the very first record is not handled by the list and reaches the Screen.
    QTest::addRow("Up on first item of page one") << 0 << 12 << 0 << int(Qt::Key_Up) << "leaves the list";
    QTest::addRow("colour key goes to the screen") << 0 << 12 << 2 << int(RemoteKey::Yellow) << "leaves the list";
    QTest::addRow("Down inside the page moves") << 0 << 12 << 2 << int(Qt::Key_Down) << "moves";
}

void tst_ItemContainer::pageEdges()
{
    QFETCH(int, start);
    QFETCH(int, total);
    QFETCH(int, downs);
    QFETCH(int, key);
    QFETCH(QString, outcome);

    fillPage(start, total, 5);
    press(Qt::Key_Down, downs);
    // The spies are created after the Down presses, so only the final key's signals are counted.
    QSignalSpy next(mContainer, &ItemContainer::notifyNextPage);
    QSignalSpy previous(mContainer, &ItemContainer::notifyPrePage);
    press(Qt::Key(key));

    QCOMPARE(next.count(), outcome == "next page" ? 1 : 0);
    QCOMPARE(previous.count(), outcome == "previous page" ? 1 : 0);
    QCOMPARE(mScreen->keys, outcome == "leaves the list" ? QList<int>{key} : QList<int>());
    // The index ends at downs, plus one only when the key moved within the page.
    QCOMPARE(mScrollWidget->getIndex(), downs + (outcome == "moves" ? 1 : 0));
    // Only the "page one" row gets here: once the focus leaves the list, the ratio shows position
    // 0 of 12.
    if (key == Qt::Key_Up && start == 0)
        QVERIFY(ratioText().contains("<b>0</b>/12"));
}

void tst_ItemContainer::hiddenItemIsRefused()
{
    fillPage(0, 5, 5);
    mScrollWidget->hideItem(3);
    press(Qt::Key_Down, 2);
    QWidget *before = focused();
    QSignalSpy next(mContainer, &ItemContainer::notifyNextPage);
    // The Down must log exactly this debug message, or the test fails.
    QTest::ignoreMessage(QtDebugMsg, "DEVICE_DOWN_KEY set index wrong");
    press(Qt::Key_Down);
    QCOMPARE(mScrollWidget->getIndex(), 2);
    QCOMPARE(focused(), before);
    QCOMPARE(next.count(), 0);
    // The hidden item is also disabled, and setIndex refuses it until showItem brings it back.
    QVERIFY(!mScrollWidget->setIndex(3));
    QVERIFY(!mScrollWidget->items().at(3)->isEnabled());
    QVERIFY(mScrollWidget->showItem(3));
    QVERIFY(mScrollWidget->setIndex(3));
}

void tst_ItemContainer::lastItemScrollsFourPixelsMore()
{
    fillPage(0, 10, 10);
    QScrollBar *bar = mScrollArea->verticalScrollBar();
    const int view = mScrollArea->height();
    QList<int> values;
    for (int i = 1; i < 10; ++i) {
        press(Qt::Key_Down);
        values << bar->value();
    }
    // Item i is fully in view once its lower edge is: i = 8 is the last
    // but one, i = 9 the last.
    QCOMPARE(values.at(7), ItemHeight * 9 - view + 4);
    QCOMPARE(values.at(8), ItemHeight * 10 - view + 8);
    // Going from index 8 to the last item scrolls 4 pixels more than an item's height: 124 instead
    // of 120.
    QCOMPARE(values.at(8) - values.at(7), ItemHeight + 4);
}

void tst_ItemContainer::secondPageCountsFromItsStart()
{
    fillPage(20, 45, 20);
    // On the page starting at record 20, the first item counts as 21 of 45.
    QVERIFY(ratioText().contains("<b>21</b>/45"));
    press(Qt::Key_Down);
    QVERIFY(ratioText().contains("<b>22</b>/45"));
    QSignalSpy clicked(mScrollArea, &ScrollArea::itemClicked);
    press(RemoteKey::Ok);
    QCOMPARE(clicked.count(), 1);
    // itemClicked carries the index within the page (1) and the item's record number: 20 + 1 = 21.
    QCOMPARE(clicked.at(0).at(0).toInt(), 1);
    QCOMPARE(clicked.at(0).at(1).toInt(), 21);
}

void tst_ItemContainer::previousPageLandsOnItsLastItem()
{
    fillPage(5, 12, 5);
    // While the list is pre-loading, Up on the first item asks for no previous page. Once page one
    // is filled and loading ends, the focus lands on that page's last item, index 4, shown as 5 of
    // 12, with the scroll bar at its end.
    mContainer->showPreLoading();
    QVERIFY(mContainer->isPreLoading());
    QSignalSpy previous(mContainer, &ItemContainer::notifyPrePage);
    press(Qt::Key_Up);
    QCOMPARE(previous.count(), 0);
    fillPage(0, 12, 5);
    mContainer->endLoading();
    QVERIFY(!mContainer->isPreLoading());
    QCOMPARE(mScrollWidget->getIndex(), 4);
    QCOMPARE(focused(), mScrollWidget->items().at(4));
    QVERIFY(ratioText().contains("<b>5</b>/12"));
    QCOMPARE(mScrollArea->verticalScrollBar()->value(), mScrollArea->verticalScrollBar()->maximum());
}

void tst_ItemContainer::emptyListPassesUpOn()
{
    mContainer->setPageInfo(0, 0, 5);
    // With no records the index stays at -1, and setIndex(0) is refused.
    QCOMPARE(mScrollWidget->getIndex(), -1);
    QVERIFY(!mScrollWidget->setIndex(0));
    QCOMPARE(mScrollWidget->getIndex(), -1);
    mScrollArea->setFocus();
    // Ok on the empty list goes nowhere, since the Screen never sees it, while Up is passed up.
    remoteKey(mScrollArea, RemoteKey::Ok);
    remoteKey(mScrollArea, Qt::Key_Up);
    QCOMPARE(mScreen->keys, QList<int>{Qt::Key_Up});
}

void tst_ItemContainer::newTweetsNotice()
{
    fillPage(0, 5, 5);
    QVERIFY(!mContainer->focusNotice());
    mContainer->showNewTweetsNotice(5);
    auto *notice = mContainer->findChildren<QLabel *>().last();
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(),
             QString("<font color='#0067AD'><p style='margin:0px' align='center'>5 new Tweets</p></font>"));
    // The first call moves the focus to the shown notice, and a second call returns false.
    QVERIFY(mContainer->focusNotice());
    QVERIFY(!mContainer->focusNotice());
    QSignalSpy refresh(mContainer, &ItemContainer::notifyRefreshPage);
    // Ok on the notice asks for a page refresh.
    remoteKey(notice, RemoteKey::Ok);
    QCOMPARE(refresh.count(), 1);

    // A count of 0 hides the notice, and it can no longer take the focus.
    mContainer->showNewTweetsNotice(0);
    QVERIFY(notice->isHidden());
    QVERIFY(!mContainer->focusNotice());
}

QTEST_MAIN(tst_ItemContainer)
#include "tst_itemcontainer.moc"
