/*
 * Audits the look of every screen and pop-up for each screen size and text scale. Each row opens
 * its page through a MainScreenFixture and lets pending layouts finish. It then checks the focus
 * frame, the texts and the list rows against a title-safe rectangle kept in mSafe. Text positions
 * come from the widgets' font metrics, clipped by every ancestor. The focus frame is judged from
 * two window grabs, one with the frame shown and one with it hidden. init builds the fixture and
 * the safe rectangle from the row's data, and open and the checks rely on both.
 */
#include "account/oauthview.h"
#include "app/mainwidget.h"
#include "core/systemconfig.h"
#include "platform/remotekey.h"
#include "screens/mainscreenfixture.h"
#include "support/framecontrast.h"
#include "ui/focusframe.h"
#include "ui/qscrollitem.h"
#include "ui/uimetrics.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QTextDocument>
#include <QWebFrame>
#include <QtTest>

namespace {

// The part of a widget its ancestors let show, in the window's coordinates.
QRect shownRect(const QWidget *widget)
{
    // Starts as the widget's own rectangle in window coordinates and is intersected with each
    // ancestor below the window; the window itself is not applied. A widget at 10,10 sized 100x20
    // inside a parent at 0,0 sized 50x50 comes out as 10,10 40x20, and a widget scrolled wholly
    // out of its parent comes out empty.
    const QWidget *window = widget->window();
    QRect rect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget *p = widget->parentWidget(); p && p != window; p = p->parentWidget())
        rect &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return rect;
}

// Where a label or button draws its text, in the window's coordinates.
QRect textRect(const QWidget *widget, const QString &text, int alignment, bool wrap)
{
    const QRect box = widget->contentsRect();
    const int flags = alignment | (wrap ? Qt::TextWordWrap : 0);
    // The font metrics place the text inside the contents rectangle in widget coordinates.
    // Anything they report beyond that box is dropped before the result is moved into the window
    // and clipped by the ancestors.
    const QRect drawn = widget->fontMetrics().boundingRect(box, flags, text) & box;
    return drawn.translated(widget->mapTo(widget->window(), QPoint(0, 0))) & shownRect(widget);
}

// One visible text: the widget that draws it, the text, where it shows in window coordinates, and
// whether it is wider than its box without being elided.
struct ShownText {
    const QWidget *widget;
    QString text;
    QRect rect;
    bool cut;
};

QList<ShownText> shownTexts(QWidget *window)
{
    QList<ShownText> texts;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        // Rich-text labels become an empty string here and are skipped along with blank ones,
        // since measuring their markup would not match the drawn text.
        const QString plain = Qt::mightBeRichText(label->text()) ? QString() : label->text();
        if (!label->isVisible() || plain.trimmed().isEmpty())
            continue;
        const bool wrap = label->wordWrap();
        // A label counts as cut only when it does not wrap, its text does not already end in
        // QChar(0x2026), and the text's advance is wider than the contents rectangle; wrapping
        // labels are never reported as cut.
        const bool cut = !wrap && !plain.endsWith(QChar(0x2026))
                         && label->fontMetrics().horizontalAdvance(plain) > label->contentsRect().width();
        texts.append({label, plain, textRect(label, plain, int(label->alignment()), wrap), cut});
    }
    // Buttons are measured as centred single-line text and are never reported as cut.
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && !button->text().trimmed().isEmpty())
            texts.append({button, button->text(), textRect(button, button->text(), Qt::AlignCenter, false), false});
    }
    return texts;
}

// The focused element of the sign-in page, and its frame off and on again.
const char ActiveElementBox[] =
    "(function() { var r = document.activeElement.getBoundingClientRect();"
    " return [Math.round(r.left), Math.round(r.top), Math.round(r.width), Math.round(r.height)]; })()";
// Saves the focused element's style attribute in its dataset before replacing it, so ShowFrame can
// put back exactly what was there.
const char HideFrame[] = "document.activeElement.dataset.frame = document.activeElement.getAttribute('style');"
                         "document.activeElement.setAttribute('style', 'none');";
const char ShowFrame[] = "document.activeElement.setAttribute('style', document.activeElement.dataset.frame);";

QString describe(const QWidget *widget)
{
    // Class name plus quoted object name, used in the failure messages.
    return QString("%1 \"%2\"").arg(widget->metaObject()->className(), widget->objectName());
}

} // namespace

// Every screen and pop-up at both screen sizes and the smallest and largest
// text size, read from the widgets and from the pixels as the viewer sees
// them.
class tst_LayoutAudit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyScreenHoldsTheLook_data();
    void everyScreenHoldsTheLook();

private:
    bool open(const QString &page);
    void checkTitleSafeTexts();
    void checkWholeRows();
    void checkFocus();

    std::unique_ptr<MainScreenFixture> mFixture;
    // The title-safe rectangle in window coordinates, set by init for the row's screen size.
    QRect mSafe;
};

void tst_LayoutAudit::init()
{
    // QFETCH works in init because the data function's rows apply to init as well as to the test
    // slot.
    QFETCH(QSize, screen);
    QFETCH(double, textScale);
    mFixture = std::make_unique<MainScreenFixture>(screen);
    // The text scale is written to the fixture's configuration before any page is opened, so each
    // page is built at that scale.
    mFixture->service().config().set("Display/TextScale", textScale);
    const int marginX = screen.width() / 20;
    const int marginY = screen.height() / 20;
    // Five percent is left out on each side: 1280x720 gives margins of 64 and 36 pixels and a safe
    // area of 64,36 1152x648; 1920x1080 gives 96,54 1728x972.
    mSafe = QRect(QPoint(0, 0), screen).adjusted(marginX, marginY, -marginX, -marginY);
}

void tst_LayoutAudit::cleanup()
{
    mFixture.reset();
}

void tst_LayoutAudit::everyScreenHoldsTheLook_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<double>("textScale");
    QTest::addColumn<QString>("page");
    // Two screen sizes, two text scales and these eleven pages make 44 rows, named like "home
    // 1280x720 text 1.5".
    const QStringList pages{"account screen", "sign-in page", "home",   "profile",      "messages",
                            "friends",        "search",       "search results", "tweet detail", "new tweet",
                            "logout question"};
    for (const QSize &screen : {QSize(1280, 720), QSize(1920, 1080)}) {
        for (double scale : {1.0, 1.5}) {
            for (const QString &page : pages) {
                QTest::addRow("%s %dx%d text %.1f", qPrintable(page), screen.width(), screen.height(), scale)
                    << screen << scale << page;
            }
        }
    }
}

void tst_LayoutAudit::everyScreenHoldsTheLook()
{
    QFETCH(QString, page);
    QVERIFY(open(page));
    // Layouts asked for while the page filled are done before the viewer sees it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    checkFocus();
    checkTitleSafeTexts();
    checkWholeRows();
}

// The pop-ups open from the home screen as the viewer opens them; its focus
// starts on "What's happening?".
bool tst_LayoutAudit::open(const QString &page)
{
    // Keys pressed on the home screen to reach each pop-up; any page not listed here is opened
    // directly by the fixture.
    const QMap<QString, QList<Qt::Key>> popUps = {
        {"tweet detail", {Qt::Key_Down, RemoteKey::Ok}},
        {"new tweet", {RemoteKey::Blue}},
        {"logout question", {RemoteKey::Return, RemoteKey::Return}},
    };
    if (!popUps.contains(page))
        return mFixture->openPage(page);
    if (!mFixture->openPage("home"))
        return false;
    for (Qt::Key key : popUps.value(page)) {
        mFixture->press(key);
        // A short wait after each key lets the screen react before the next one.
        QTest::qWait(50);
    }
    // Success then rests on the main screen settling after the last key, not on the key presses
    // themselves.
    return mFixture->mainScreenSettled();
}

void tst_LayoutAudit::checkTitleSafeTexts()
{
    QStringList outside;
    QStringList cut;
    for (const ShownText &text : shownTexts(mFixture->window())) {
        // Texts clipped away entirely have an empty rectangle and are not held to the safe area.
        if (!text.rect.isEmpty() && !mSafe.contains(text.rect))
            outside << QString("%1 at %2,%3 %4x%5").arg(text.text).arg(text.rect.x()).arg(text.rect.y())
                           .arg(text.rect.width()).arg(text.rect.height());
        if (text.cut)
            cut << QString("%1 (%2)").arg(text.text, describe(text.widget));
    }
    // All offenders are gathered first, so one failure lists every text and not just the first.
    QVERIFY2(outside.isEmpty(), qPrintable("outside the title-safe area: " + outside.join("; ")));
    QVERIFY2(cut.isEmpty(), qPrintable("wider than the box, not elided: " + cut.join("; ")));
}

void tst_LayoutAudit::checkWholeRows()
{
    QStringList cutRows;
    for (QScrollArea *area : mFixture->window()->findChildren<QScrollArea *>()) {
        if (!area->isVisible())
            continue;
        const QRect viewport(area->viewport()->mapTo(mFixture->window(), QPoint(0, 0)), area->viewport()->size());
        for (QScrollItem *row : area->findChildren<QScrollItem *>()) {
            const QRect rect(row->mapTo(mFixture->window(), QPoint(0, 0)), row->size());
            // A row counts as cut only when it is visible and partly inside its list's viewport;
            // rows scrolled wholly out of view pass.
            if (row->isVisible() && rect.intersects(viewport) && !viewport.contains(rect))
                cutRows << describe(row);
        }
    }
    QVERIFY2(cutRows.isEmpty(), qPrintable("rows cut by their list: " + cutRows.join("; ")));
}

// One focused widget, framed, the frame standing out against its
// surroundings, the item and the unfocused look, and inside the title-safe
// area. The sign-in page draws the frame around its focused element itself.
void tst_LayoutAudit::checkFocus()
{
    QWidget *window = mFixture->window();
    QWidget *focused = QApplication::focusWidget();
    // The focus must be on a widget of the audited window, not elsewhere and not nowhere.
    QVERIFY(focused && window->isAncestorOf(focused));
    QRect frame;
    QString what;
    // Grabbed with the frame showing; a second grab below has the frame hidden, and the two are
    // compared.
    const QImage shown = window->grab().toImage();
    QImage unfocused;
    if (auto *view = qobject_cast<OAuthView *>(focused)) {
        QWebFrame *page = view->page()->mainFrame();
        const QVariantList box = page->evaluateJavaScript(ActiveElementBox).toList();
        QCOMPARE(box.size(), 4);
        // The page reports the element's box relative to the view, so the box is moved by the
        // view's position in the window.
        frame = QRect(box.at(0).toInt(), box.at(1).toInt(), box.at(2).toInt(), box.at(3).toInt())
                    .translated(view->mapTo(window, QPoint(0, 0)));
        what = "the sign-in page's focused element";
        page->evaluateJavaScript(HideFrame);
        unfocused = window->grab().toImage();
        // The saved style goes back right after the unfocused grab, so the frame shows again.
        page->evaluateJavaScript(ShowFrame);
    } else {
        QWidget *framed = FocusFrame::framedWidget();
        const QRect focusedRect = shownRect(focused);
        // Outside the sign-in page, a focused widget with no framed widget fails at once, and the
        // message tells where the focus is and whether it is shown.
        QVERIFY2(framed, qPrintable(QString("no frame while the focus is on %1 (%2 at %3,%4 %5x%6)")
                                        .arg(describe(focused), focused->isVisible() ? "shown" : "hidden")
                                        .arg(focusedRect.x()).arg(focusedRect.y())
                                        .arg(focusedRect.width()).arg(focusedRect.height())));
        const QList<QWidget *> rings = window->findChildren<QWidget *>("focusFrame");
        // Exactly one widget named focusFrame may exist in the window, and its geometry is taken
        // as the frame.
        QCOMPARE(rings.size(), 1);
        frame = rings.first()->geometry();
        what = describe(framed);
        rings.first()->hide();
        unfocused = window->grab().toImage();
        rings.first()->show();
    }
    // Each of the three ratios must reach 3:1 below: the frame against its surroundings, against
    // the item it frames, and against the same place with the frame hidden.
    const FrameContrast contrast = frameContrast(shown, unfocused, frame, UiMetrics::focusFrame());
    qInfo("focus frame around %s: %.2f:1 against its surroundings, %.2f:1 against the item, %.2f:1 against "
          "the unfocused look",
          qPrintable(what), contrast.surroundings, contrast.item, contrast.unfocused);
    QVERIFY(contrast.surroundings >= 3);
    QVERIFY(contrast.item >= 3);
    QVERIFY(contrast.unfocused >= 3);
    QVERIFY2(mSafe.contains(frame), qPrintable(QString("frame at %1,%2 %3x%4 around %5")
                                                   .arg(frame.x()).arg(frame.y()).arg(frame.width())
                                                   .arg(frame.height()).arg(what)));
}

QTEST_MAIN(tst_LayoutAudit)
#include "tst_layoutaudit.moc"
