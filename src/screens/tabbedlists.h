#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QKeyEvent;
class QStackedWidget;
class QWidget;
class SidePanel;
class UserPages;

// The layout the profile and friends screens share: the side panel with
// its tabs on the left, the tabs' lists stacked on the right, one shown.
// Left goes to the panel, Right back into the list shown. The list shown
// pages with the colour keys and its prompts unless the screen is busy.
class TabbedLists : public QObject
{
    Q_OBJECT
public:
    // Lays panel and lists out on screen; lists are in the panel's tab order.
    TabbedLists(QWidget *screen, SidePanel *panel, const QList<UserPages *> &lists, std::function<bool()> isBusy);

    int currentTab() const { return mCurTab; }
    UserPages *list(int tab) const { return mLists.value(tab); }
    UserPages *currentList() const { return list(mCurTab); }
    // Selects tab and puts its list on screen, as it is.
    void selectTab(int tab);
    // Selects tab and shows its list at page.
    void showTab(int tab, int page);

    bool listHasFocus() const;
    void focusPanel();
    // The focus on the list's item index (kept within the page), or on
    // the panel when the list shows none.
    void focusList(int index);
    // Left and Right; false for other keys.
    bool handleKey(QKeyEvent *event);

public slots:
    void nextPage();
    void prePage();

private:
    std::function<bool()> mIsBusy;
    SidePanel *mPanel;
    QStackedWidget *mStack;
    QList<UserPages *> mLists;
    int mCurTab = 0;
};
