#include "mainscreenfixture.h"
#include "screenlists.h"
#include "app/mainwidget.h"
#include "core/systemconfig.h"
#include "data/datahunter.h"
#include "platform/remotekey.h"
#include "screens/mainuiwidget.h"
#include "ui/indicationitem.h"
#include "ui/itemcontainer.h"
#include "ui/qscrollitem.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace ScreenLists;

namespace {

const int LoadTimeoutMs = 15000;
// In a row's keys: wait until the list shows its rows (a list that asks
// the service).
const int WaitForRows = 0;
// The conversation's page size, where two messages fit.
const int MessagesPerPage = 2;

QRect windowRect(const QWidget *widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

QScrollArea *areaOf(ItemContainer *container)
{
    return container->findChild<QScrollArea *>();
}

QList<QScrollItem *> rowsOf(ItemContainer *container)
{
    QList<QScrollItem *> rows;
    for (QScrollItem *row : container->findChildren<QScrollItem *>()) {
        if (row->isVisibleTo(container))
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end(), [](QScrollItem *a, QScrollItem *b) { return a->y() < b->y(); });
    return rows;
}

// The position over the total the list's counter shows.
QPair<int, int> positionOf(ItemContainer *container)
{
    const QStringList parts = ratioOf(container).split(QLatin1Char('/'));
    return {parts.value(0).toInt(), parts.value(1).toInt()};
}

} // namespace

// Every list of the screens shows whole rows only, as many as fit up to its
// usual page size, and pages, counts and prompts by that size; a list
// whose height changes shows the record that had the focus, focused.
class tst_PagedList : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void pageShowsTheRowsThatFit_data();
    void pageShowsTheRowsThatFit();

private:
    ItemContainer *openList(const QString &page, const QList<int> &keys, int which);
    void checkWholeRows(ItemContainer *container, int usual);
    void checkPaging(ItemContainer *container);
    void checkResizeKeepsFocus(ItemContainer *container, int usual);
    ItemContainer *focusedList() const;
    bool settled() const;

    std::unique_ptr<MainScreenFixture> mFixture;
};

void tst_PagedList::cleanup()
{
    mFixture.reset();
}

void tst_PagedList::pageShowsTheRowsThatFit_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("textScale");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QList<int>>("keys");
    // Which of the page's visible lists, in the order made.
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("usual");
    const int tweets = SystemConfig::getTweetItemNumber();
    const int users = SystemConfig::getFollowItemNumber();
    const int left = Qt::Key_Left;
    const int right = Qt::Key_Right;
    const int down = Qt::Key_Down;
    const int ok = RemoteKey::Ok;
    struct List {
        const char *name;
        const char *page;
        QList<int> keys;
        int which;
        int usual;
    };
    const QList<List> lists{
        {"home", "home", {down}, 0, tweets},
        {"search results", "search results", {}, 0, tweets},
        {"profile tweets", "profile", {WaitForRows}, 0, tweets},
        {"profile following", "profile", {left, down, ok, WaitForRows, right}, 0, users},
        {"profile followers", "profile", {left, down, down, ok, WaitForRows, right}, 0, users},
        {"friends", "friends", {WaitForRows}, 0, users},
        {"messages people", "messages", {down}, 0, users},
        {"messages conversation", "messages", {down, ok}, 1, MessagesPerPage},
    };
    for (const QSize &screen : {QSize(1280, 720), QSize(1920, 1080)}) {
        for (double scale : {1.0, 1.5}) {
            for (const List &list : lists) {
                QTest::addRow("%s %dx%d text %.1f", list.name, screen.width(), screen.height(), scale)
                    << screen << scale << QString(list.page) << list.keys << list.which << list.usual;
            }
        }
    }
}

void tst_PagedList::pageShowsTheRowsThatFit()
{
    QFETCH(QSize, screen);
    QFETCH(double, textScale);
    QFETCH(QString, page);
    QFETCH(QList<int>, keys);
    QFETCH(int, which);
    QFETCH(int, usual);
    mFixture = std::make_unique<MainScreenFixture>(screen);
    mFixture->service().config().set("Display/TextScale", textScale);
    ItemContainer *container = openList(page, keys, which);
    QVERIFY(container);
    qInfo("page size %d of %d", container->pageSize(), usual);
    checkWholeRows(container, usual);
    checkPaging(container);
    checkWholeRows(container, usual);
    checkResizeKeepsFocus(container, usual);
}

bool tst_PagedList::settled() const
{
    return DataHunter::requestQueue().isEmpty();
}

ItemContainer *tst_PagedList::openList(const QString &page, const QList<int> &keys, int which)
{
    if (!mFixture->openPage(page))
        return nullptr;
    QWidget *screen = mFixture->mainUI();
    for (int key : keys) {
        if (key == WaitForRows) {
            if (!QTest::qWaitFor([&] { return settled() && !rowsOf(shownContainer(screen)).isEmpty(); },
                                 LoadTimeoutMs))
                return nullptr;
            continue;
        }
        mFixture->press(Qt::Key(key));
        if (!QTest::qWaitFor([this] { return settled(); }, LoadTimeoutMs))
            return nullptr;
    }
    // Layouts asked for while the page filled are done before the viewer sees it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    QList<ItemContainer *> shown;
    for (ItemContainer *container : screen->findChildren<ItemContainer *>()) {
        if (container->isVisible())
            shown.append(container);
    }
    ItemContainer *container = shown.value(which);
    if (!container || focusedList() != container) {
        qWarning("the list's rows do not have the focus");
        return nullptr;
    }
    return container;
}

ItemContainer *tst_PagedList::focusedList() const
{
    auto *row = qobject_cast<QScrollItem *>(QApplication::focusWidget());
    for (QWidget *parent = row; parent; parent = parent->parentWidget()) {
        if (auto *container = qobject_cast<ItemContainer *>(parent))
            return container;
    }
    return nullptr;
}

// Every row whole in the viewport, as many as the page holds, and one row
// more would not fit unless the page is of its usual size.
void tst_PagedList::checkWholeRows(ItemContainer *container, int usual)
{
    QCoreApplication::processEvents();
    QScrollArea *area = areaOf(container);
    const QRect viewport = windowRect(area->viewport());
    const QList<QScrollItem *> rows = rowsOf(container);
    const QPair<int, int> position = positionOf(container);
    const int size = container->pageSize();
    QVERIFY(size >= 1 && size <= usual);
    QVERIFY(!rows.isEmpty());
    QVERIFY(rows.size() <= size);
    for (QScrollItem *row : rows)
        QVERIFY2(viewport.contains(windowRect(row)), qPrintable(QString("row at %1 of %2 high, viewport %3 to %4")
                                                                    .arg(windowRect(row).y()).arg(row->height())
                                                                    .arg(viewport.top()).arg(viewport.bottom())));
    QCOMPARE(area->verticalScrollBar()->value(), 0);
    if (size < usual && rows.size() == size) {
        const int line = rows.size() > 1 ? rows.at(1)->y() - rows.at(0)->y() - rows.at(0)->height() : 0;
        const QRect last = windowRect(rows.last());
        QVERIFY2(last.bottom() + line + rows.last()->height() > viewport.bottom(),
                 qPrintable(QString("room for one more row of %1 below %2 in a viewport to %3")
                                .arg(rows.last()->height()).arg(last.bottom()).arg(viewport.bottom())));
    }
    if (position.second > 0 && position.first > 0) {
        const int start = position.first - 1 - rows.indexOf(qobject_cast<QScrollItem *>(QApplication::focusWidget()));
        QCOMPARE(start % size, 0);
        QCOMPARE(rows.size(), qMin(size, position.second - start));
    }
}

// Down through the first page never scrolls; past its last row the next
// page starts at the row after it, by the fitted size, with the prompt
// shown on the way.
void tst_PagedList::checkPaging(ItemContainer *container)
{
    const int size = container->pageSize();
    const int total = positionOf(container).second;
    QScrollBar *bar = areaOf(container)->verticalScrollBar();
    for (int i = positionOf(container).first; i < qMin(size, total); ++i) {
        QCOMPARE(bar->value(), 0);
        QCOMPARE(positionOf(container).first, i);
        mFixture->press(Qt::Key_Down);
    }
    QCOMPARE(positionOf(container).first, qMin(size, total));
    const QList<IndicationItem *> prompts = container->findChildren<IndicationItem *>();
    QCOMPARE(prompts.size(), 2);
    QCOMPARE(prompts.at(1)->isVisible(), total > size);
    if (total <= size)
        return;
    mFixture->press(Qt::Key_Down);
    QTRY_VERIFY_WITH_TIMEOUT(settled() && focusedList() == container && positionOf(container).first == size + 1,
                             LoadTimeoutMs);
    QCOMPARE(rowsOf(container).value(0), QApplication::focusWidget());
    // Up from here shows the first page again.
    QVERIFY(prompts.at(0)->isVisible());
}

// A window taller by a row holds one row more, where the page is short of
// its usual size; else a window short of the room below the last row and
// half a row holds one row less. The page follows, with the record that
// had the focus focused; the first height brings the first size back.
void tst_PagedList::checkResizeKeepsFocus(ItemContainer *container, int usual)
{
    const int size = container->pageSize();
    const bool grow = size < usual;
    if (!grow && size == 1)
        return;
    const int record = positionOf(container).first;
    const QSize first = mFixture->window()->size();
    const QRect last = windowRect(rowsOf(container).last());
    QWidget *viewport = areaOf(container)->viewport();
    const int room = windowRect(viewport).bottom() - last.bottom();
    const int before = viewport->height();
    const int height = grow ? first.height() + last.height() + 2 : first.height() - room - last.height() / 2;
    // A layout taller than the screen at this text size cannot lose a row.
    if (height < mFixture->window()->minimumSizeHint().height())
        return;
    mFixture->window()->resize(first.width(), height);
    const int expected = grow ? size + 1 : size - 1;
    QTRY_VERIFY2_WITH_TIMEOUT(settled() && container->pageSize() == expected,
                              qPrintable(QString("page size %1, viewport %2 high before, %3 now; window %4 high")
                                             .arg(container->pageSize()).arg(before).arg(viewport->height())
                                             .arg(mFixture->window()->height())),
                              LoadTimeoutMs);
    QTRY_COMPARE(positionOf(container).first, record);
    QCOMPARE(focusedList(), container);
    checkWholeRows(container, usual);
    mFixture->window()->resize(first);
    QTRY_VERIFY_WITH_TIMEOUT(settled() && container->pageSize() == size, LoadTimeoutMs);
    QTRY_COMPARE(positionOf(container).first, record);
    QCOMPARE(focusedList(), container);
    checkWholeRows(container, usual);
}

QTEST_MAIN(tst_PagedList)
#include "tst_pagedlist.moc"
