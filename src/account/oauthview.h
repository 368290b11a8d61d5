#pragma once

#include <QList>
#include <QWebElement>
#include <QWebView>

class QKeyEvent;
class QWebElementCollection;

// The service's sign-in page, taken over for the remote control: its text
// fields, check box and submit buttons form a focus ring that the arrows
// walk, the focused one outlined in red. Text fields are read-only and are
// filled through the client's input pop-up (showKeyboard()); OK presses a
// button or ticks the box; Back denies the authorisation.
class OAuthView : public QWebView
{
    Q_OBJECT
public:
    explicit OAuthView(QWidget *parent = nullptr);

    // The service's authorisation page; only its loads are taken over.
    static QString AuthorizeUrl();

    // The text field on which OK was pressed last.
    QWebElement currentElement() const;
    // Whether the page's remember box is ticked.
    bool offlineAccess() const;

signals:
    void showKeyboard();
    void pageLoadFinished();
    // The sign-in page did not load, or came without its form (an error
    // page of the service): nothing on it can authorise.
    void pageLoadFailed();
    void denyAuthorize();

public slots:
    void checkFocus();
    void handleFinished(bool ok);
    QWebElement document();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void findInputs();
    void findCheckbox();
    void findSubmit();
    void hideNotLoggedIn();
    // Appends the matches of selector that are not in the ring yet.
    int appendElements(const char *selector);
    void moveFocus(int step);
    void focusElement(int index);
    void pressFocusedElement();
    void clickCheckbox(QWebElement checkbox);

    bool mOfflineAccess = false;
    QWebElement mDocument;
    QWebElement mCurrentElement;
    QList<QWebElement> mWebElements;
    int mFocusIndex = 0;
    bool mPageLoaded = false;
};
