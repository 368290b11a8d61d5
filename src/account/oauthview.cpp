/*
 * Adapts the service's sign-in page for the remote control. Each successful load of the
 * authorisation page rebuilds a ring of form elements from the document: inputs, then check boxes,
 * then submit buttons. It also makes the collected inputs read-only and hides the not-logged-in
 * block. The arrow keys move an index round the ring, and checkFocus restyles every element so
 * that only the focused one wears the frame. OK clicks, toggles or asks for the keyboard according
 * to the element's type. pageLoadFinished and pageLoadFailed come only before the form has loaded
 * once; later loads just rebuild the ring.
 */
#include "oauthview.h"

#include "account/trustednetworkaccessmanager.h"
#include "net/authurls.h"
#include "platform/remotekey.h"
#include "ui/focusframe.h"
#include "ui/uimetrics.h"

#include <QDebug>
#include <QKeyEvent>
#include <QWebFrame>
#include <QWebPage>

namespace {

// The page's focused element wears the client's focus frame, all inside its
// box: the light edge an outline over the outside, the middle band the
// element's own border and an inset shadow, the dark edge an inset shadow
// under it. Inset shadows begin inside the border, so their spreads leave
// its width out.
QString focusStyle(const QWebElement &element)
{
    const int width = UiMetrics::focusFrame();
    const FocusFrame::Bands bands = FocusFrame::bands(width);
    // The computed width arrives as text such as "1px"; the unit is stripped and the number
    // parsed, giving 0 if that fails.
    const int border = element.styleProperty(QStringLiteral("border-top-width"), QWebElement::ComputedStyle)
                           .remove(QStringLiteral("px"))
                           .toDouble();
    // The two inset spreads are light + middle − border and width − border, each floored at 0; if
    // bands() gave 2, 2 and 2 for a width of 6 and the border were 1, the spreads would be 3 and
    // 5.
    return QStringLiteral("outline: %1px solid %2; outline-offset: -%1px; border-color: %3;"
                          " box-shadow: inset 0 0 0 %4px %3, inset 0 0 0 %5px %6;")
        .arg(QString::number(bands.light), FocusFrame::LightEdge.name(), FocusFrame::MiddleBand.name(),
             QString::number(qMax(0, bands.light + bands.middle - border)), QString::number(qMax(0, width - border)),
             FocusFrame::DarkEdge.name());
}

} // namespace

OAuthView::OAuthView(QWidget *parent)
    : QWebView(parent)
{
    // Installed before any load, with the page as its parent; OAuthUtil sends its token requests
    // through this same manager.
    page()->setNetworkAccessManager(new TrustedNetworkAccessManager(page()));
    FocusFrame::leaveTo(this);
    connect(this, &OAuthView::loadFinished, this, &OAuthView::handleFinished);
}

QString OAuthView::AuthorizeUrl()
{
    // Qualified with :: because this class has a method of the same name.
    return ::AuthorizeUrl::baseUrl();
}

QWebElement OAuthView::currentElement() const
{
    return mCurrentElement;
}

bool OAuthView::offlineAccess() const
{
    return mOfflineAccess;
}

QWebElement OAuthView::document()
{
    return page()->mainFrame()->documentElement();
}

void OAuthView::handleFinished(bool ok)
{
    // A failed load after the form has been shown once is only logged.
    if (!ok) {
        qDebug() << "OAuthView::handleFinished finished=false";
        // The sign-in page itself never came (an error status, a broken
        // connection): nothing else would end the attempt.
        if (!mPageLoaded)
            emit pageLoadFailed();
        return;
    }
    qDebug() << "OAuthView::handleFinished finished=true";
    // The ring is rebuilt from scratch on every successful load, and the focus index starts at 0
    // again.
    mDocument = document();
    mWebElements.clear();
    mFocusIndex = 0;
    // Loads of other addresses leave the ring empty, so arrows and OK do nothing on them, and no
    // first-load signal is sent.
    if (!url().toString().startsWith(AuthorizeUrl()))
        return;
    findInputs();
    findCheckbox();
    findSubmit();
    hideNotLoggedIn();
    // On the first load, a page with no ring element is treated as an error page.
    if (!mPageLoaded && mWebElements.isEmpty()) {
        qDebug() << "OAuthView::handleFinished: no sign-in form on the page";
        emit pageLoadFailed();
        return;
    }
    if (!mPageLoaded)
        emit pageLoadFinished();
    if (!mWebElements.isEmpty())
        focusElement(0);
    // Set only after the first load that yields a form, so later loads send neither signal.
    mPageLoaded = true;
}

int OAuthView::appendElements(const char *selector)
{
    // Counts every match, including ones already in the ring, so a zero means the selector matched
    // nothing at all.
    int found = 0;
    const QWebElementCollection matches = mDocument.findAll(QLatin1String(selector));
    for (const QWebElement &element : matches) {
        ++found;
        // An element that two selectors match is visited once.
        if (!mWebElements.contains(element))
            mWebElements.append(element);
    }
    return found;
}

void OAuthView::findInputs()
{
    if (appendElements("div[id=bd]>input") == 0)
        qDebug() << "Donot Find the div[id=inputs]>input";
    if (appendElements("input[type=text]") == 0)
        qDebug() << "Donot Find the type=text";
    if (appendElements("input[type=password]") == 0)
        qDebug() << "Donot Find the type=password";
    if (mWebElements.isEmpty())
        return;
    // Every element collected so far is made read-only, so text is entered through the keyboard
    // pop-up.
    for (QWebElement &element : mWebElements)
        element.evaluateJavaScript(QStringLiteral("this.readOnly = true"));
    qDebug() << "has search input text";
}

void OAuthView::findCheckbox()
{
    // The ring's size before the append is the index of the first check box found.
    const int first = mWebElements.size();
    if (appendElements("input[type=checkbox]") == 0) {
        qDebug() << "Donot Find the input[type=checkbox], which save password";
        mOfflineAccess = false;
        return;
    }
    qDebug() << "has search remember checkbox";
    // A page shown again starts with the box as the service drew it.
    mOfflineAccess = mWebElements.value(first).evaluateJavaScript(QStringLiteral("this.checked")).toBool();
}

void OAuthView::findSubmit()
{
    // Any element of type submit, button or input, joins the ring last.
    const int found = appendElements("*[type=submit]");
    if (found == 0) {
        qDebug() << "do not Find the button[type=submit]";
        return;
    }
    qDebug() << "Find the button[type=submit]" << found;
    qDebug() << "mWebElements.count" << mWebElements.size();
    qDebug() << "has search button!!!";
}

void OAuthView::hideNotLoggedIn()
{
    const QWebElementCollection blocks = mDocument.findAll(QStringLiteral("div[id=not-logged-in]"));
    if (blocks.count() == 0) {
        qDebug() << "Donot Find the div[id=not-logged-in]";
        return;
    }
    // Hidden by overwriting the whole style attribute.
    for (QWebElement block : blocks)
        block.setAttribute(QStringLiteral("style"), QStringLiteral("display:none"));
}

void OAuthView::checkFocus()
{
    for (QWebElement &element : mWebElements)
        element.setAttribute(QStringLiteral("style"), element.hasFocus() ? focusStyle(element) : QStringLiteral("none"));
}

void OAuthView::focusElement(int index)
{
    mFocusIndex = index;
    // The index must lie within the ring; moveFocus keeps it there, and handleFinished passes 0
    // only for a non-empty ring.
    mWebElements[index].evaluateJavaScript(QStringLiteral("this.focus()"));
    checkFocus();
}

void OAuthView::moveFocus(int step)
{
    if (mWebElements.isEmpty())
        return;
    const int count = mWebElements.size();
    // Adding count before the modulo keeps the result non-negative: with 4 elements, a step of −1
    // from index 0 gives (0 − 1 + 4) % 4 = 3.
    focusElement((mFocusIndex + step + count) % count);
}

void OAuthView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        moveFocus(-1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        moveFocus(1);
        break;
    case RemoteKey::Return:
        emit denyAuthorize();
        break;
    case RemoteKey::Ok:
        pressFocusedElement();
        break;
    default:
        // Other keys keep the web view's own handling.
        QWebView::keyPressEvent(event);
        break;
    }
}

void OAuthView::pressFocusedElement()
{
    // Acts on the element that has DOM focus, not on mFocusIndex; if no element has focus, OK does
    // nothing.
    for (QWebElement &element : mWebElements) {
        if (!element.hasFocus())
            continue;
        const QString type = element.attribute(QStringLiteral("type"));
        if (type == QLatin1String("submit")) {
            element.evaluateJavaScript(QStringLiteral("this.click()"));
            const QString id = element.attribute(QStringLiteral("id"));
            // A cancel or deny button also reports the denial here, after the click has reached
            // the page.
            if (id == QLatin1String("cancel") || id == QLatin1String("deny"))
                emit denyAuthorize();
        } else if (type == QLatin1String("checkbox")) {
            clickCheckbox(element);
        } else {
            // Any other type is treated as a text field and remembered for currentElement() before
            // the pop-up is requested.
            mCurrentElement = element;
            emit showKeyboard();
        }
        return;
    }
}

void OAuthView::clickCheckbox(QWebElement checkbox)
{
    checkbox.evaluateJavaScript(QStringLiteral("this.click()"));
    // The flag follows the box, so what the viewer sees is what is kept.
    mOfflineAccess = checkbox.evaluateJavaScript(QStringLiteral("this.checked")).toBool();
    qDebug() << "checkbox clicked, mOfflineAccess=" << (mOfflineAccess ? "true" : "false");
}
