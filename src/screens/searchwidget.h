#pragma once

#include "contentuiwidget.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPopUpForm;

// The search entry: a caption, an input box and a search button. The two
// controls are highlighted by their images, not by the focus, which stays
// on the screen: OK on the box opens the keyboard form, OK on the button
// hands the text to the main screen. The button cannot be reached while
// there is no text.
class SearchWidget : public ContentUIWidget
{
    Q_OBJECT
public:
    explicit SearchWidget(QWidget *parent = nullptr);

    // Clears the box and the text, as each choice of the Search entry does.
    void resetInput();
    bool isLoaded() override;

    QString searchText() const { return mSearchText; }
    bool isButtonHighlighted() const { return mFocusOnButton; }

signals:
    void searchBtnClick(QString text);

private slots:
    void getInput(QString text);
    void inputNothing();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void openInputForm();
    void highlight(bool button);
    void clearHighlight();

    QLineEdit *mInputEdit;
    QLabel *mSearchButton;
    QPopUpForm *mInputForm = nullptr;
    QString mSearchText;
    bool mTextEmpty = true;
    bool mFocusOnButton = false;
};
