/*
 * Checks the focus frame that FocusFrame::install puts over the focused widget. It checks that the
 * frame follows focus changes and scrolling and is clipped to the scroll area's viewport. It
 * checks that an owner widget can move the frame onto one of its parts and back. It also checks
 * that, on a range of background and item colours, the drawn frame differs enough from the
 * surroundings, from the item and from the unfocused picture. Each test builds its own window and
 * waits for it to become active. It then moves the focus and reads FocusFrame::framedWidget and
 * the geometry of the child named "focusFrame".
 */
#include "core/systemconfig.h"
#include "support/framecontrast.h"
#include "support/testconfig.h"
#include "ui/focusframe.h"
#include "ui/uimetrics.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Gives the widget a solid Window colour, and autoFillBackground makes it paint that colour, so
// the grabbed images show it. It returns the same widget, so a new widget can be created, filled
// and kept in one expression.
QWidget *filled(const QColor &color, QWidget *widget)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    return widget;
}

// Maps the widget's top-left corner into its top-level window, giving the rectangle that the
// frame's geometry is compared against.
QRect rectInWindow(QWidget *widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// Looks the frame up by object name among all the window's descendants; the comparisons below
// dereference the result, so the window must contain one.
QWidget *ring(QWidget *window)
{
    return window->findChild<QWidget *>("focusFrame");
}

} // namespace

class tst_FocusFrame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void frameFollowsTheFocusAndTheScroll();
    void ownerShowsItsCurrentPart();
    void frameStandsOutOnAnyColour_data();
    void frameStandsOutOnAnyColour();

private:
    TestConfig mConfig;
};

void tst_FocusFrame::initTestCase()
{
    SystemConfig::setScreenWidth(1280);
    SystemConfig::setScreenHeight(720);
    FocusFrame::install();
}

void tst_FocusFrame::frameFollowsTheFocusAndTheScroll()
{
    QWidget window;
    window.resize(400, 300);
    auto *area = new QScrollArea(&window);
    area->setGeometry(20, 20, 360, 200);
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    QList<QPushButton *> rows;
    // Eight rows of 80 pixels make a column far taller than the 200-pixel area, so row 5 starts
    // out of view and can only be reached by scrolling.
    for (int i = 0; i < 8; ++i) {
        rows.append(new QPushButton(QString("row %1").arg(i)));
        rows.last()->setFixedHeight(80);
        layout->addWidget(rows.last());
    }
    area->setWidget(column);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    rows.first()->setFocus();
    QCOMPARE(FocusFrame::framedWidget(), rows.first());
    QCOMPARE(ring(&window)->geometry(), rectInWindow(rows.first()));

    rows.at(5)->setFocus();
    // The scroll happens after the focus change, so the comparison below needs the frame to follow
    // the scroll as well as the focus.
    area->ensureWidgetVisible(rows.at(5));
    QCOMPARE(FocusFrame::framedWidget(), rows.at(5));
    // Clipped to what the list shows.
    QCOMPARE(ring(&window)->geometry(), rectInWindow(rows.at(5)) & rectInWindow(area->viewport()));

    // A hidden row hands the focus on, and the frame goes with it.
    rows.at(5)->hide();
    QVERIFY(FocusFrame::framedWidget() != rows.at(5));
    // Wherever Qt sends the focus once the row is hidden, the frame must be on that same widget.
    QCOMPARE(FocusFrame::framedWidget(), QApplication::focusWidget());
}

void tst_FocusFrame::ownerShowsItsCurrentPart()
{
    QWidget window;
    window.resize(400, 300);
    auto *owner = new QWidget(&window);
    owner->setGeometry(0, 0, 400, 300);
    owner->setFocusPolicy(Qt::StrongFocus);
    auto *part = new QPushButton("part", owner);
    part->setGeometry(100, 100, 120, 50);
    // The part never takes the focus itself, so showOn is the only way the frame can reach it.
    part->setFocusPolicy(Qt::NoFocus);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    owner->setFocus();
    QCOMPARE(FocusFrame::framedWidget(), owner);

    // The owner keeps the focus while the frame moves to the part; since the owner sits at the
    // window's origin, the part's window rectangle equals its own geometry, (100, 100, 120, 50).
    FocusFrame::showOn(owner, part);
    QCOMPARE(FocusFrame::framedWidget(), part);
    QCOMPARE(ring(&window)->geometry(), QRect(100, 100, 120, 50));
    // A null part sends the frame back to the owner itself.
    FocusFrame::showOn(owner, nullptr);
    QCOMPARE(FocusFrame::framedWidget(), owner);
}

void tst_FocusFrame::frameStandsOutOnAnyColour_data()
{
    QTest::addColumn<QColor>("surroundings");
    QTest::addColumn<QColor>("item");

    // The colours the old looks were faint on, and the two extremes.
    QTest::addRow("white row on a light list") << QColor(0xEE, 0xF2, 0xF7) << QColor(Qt::white);
    QTest::addRow("entry on the navy bar") << QColor(0x0B, 0x2A, 0x4A) << QColor(0x0B, 0x2A, 0x4A);
    QTest::addRow("teal button on white") << QColor(Qt::white) << QColor(0x1D, 0xA1, 0xA1);
    QTest::addRow("light green fill") << QColor(0xF2, 0xF8, 0xF2) << QColor(0xDF, 0xF3, 0xDF);
    QTest::addRow("mid grey") << QColor(0x77, 0x77, 0x77) << QColor(0x80, 0x80, 0x80);
    QTest::addRow("black") << QColor(Qt::black) << QColor(Qt::black);
    QTest::addRow("white") << QColor(Qt::white) << QColor(Qt::white);
}

void tst_FocusFrame::frameStandsOutOnAnyColour()
{
    QFETCH(QColor, surroundings);
    QFETCH(QColor, item);

    QWidget window;
    window.resize(400, 300);
    filled(surroundings, &window);
    QWidget *box = filled(item, new QWidget(&window));
    box->setGeometry(100, 100, 200, 80);
    box->setFocusPolicy(Qt::StrongFocus);
    auto *other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(0, 0, 1, 1);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    // The baseline image is taken with the focus on the 1x1 widget in the corner, so the box is
    // drawn without its frame.
    const QImage unfocused = window.grab().toImage();
    box->setFocus();
    const QImage focused = window.grab().toImage();

    // frameContrast compares the focused and unfocused grabs around the box within the frame width
    // from UiMetrics::focusFrame(). Each of its three ratios must reach 3, and the failure message
    // prints the value that fell short.
    const FrameContrast contrast = frameContrast(focused, unfocused, box->geometry(), UiMetrics::focusFrame());
    QVERIFY2(contrast.surroundings >= 3, qPrintable(QString::number(contrast.surroundings)));
    QVERIFY2(contrast.item >= 3, qPrintable(QString::number(contrast.item)));
    QVERIFY2(contrast.unfocused >= 3, qPrintable(QString::number(contrast.unfocused)));
    // The frame must also be at least 4 pixels wide.
    QVERIFY(UiMetrics::focusFrame() >= 4);
}

QTEST_MAIN(tst_FocusFrame)
#include "tst_focusframe.moc"
