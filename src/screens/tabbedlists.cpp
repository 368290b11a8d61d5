/*
 * Lays a screen out as a side panel beside a stack of lists, and keeps the list shown in step with
 * the panel's selected tab. The tab index is the shared key: selectTab sets mCurTab, the panel's
 * selection and the stack's current page together. Page prompts from any list go to the current
 * tab's list and are dropped while the isBusy callback returns true.
 */
#include "tabbedlists.h"

#include "sidepanel.h"
#include "userpages.h"
#include "ui/itemcontainer.h"
#include "ui/qrightsideframe.h"
#include "ui/scrollarea.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

TabbedLists::TabbedLists(QWidget *screen, SidePanel *panel, const QList<UserPages *> &lists,
                         std::function<bool()> isBusy)
    : QObject(screen)
    , mIsBusy(std::move(isBusy))
    , mPanel(panel)
    , mStack(new QStackedWidget)
    , mLists(lists)
{
    auto *right = new QRightSideFrame;
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(mStack);
    auto *layout = new QHBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The panel and the list area share the width 4:9, with a fixed gap of 20 between them.
    layout->addWidget(panel, 4);
    layout->addSpacing(20);
    layout->addWidget(right, 9);
    for (UserPages *pages : lists) {
        mStack->addWidget(pages->container());
        // On the panel the list shows no position.
        connect(panel, &SidePanel::leftSideFocusIn, pages->container(),
                [pages] { pages->container()->updateItemRatio(); });
        // A prompt from any list pages the current list, which is the one on screen.
        connect(pages->container(), &ItemContainer::notifyPrePage, this, &TabbedLists::prePage);
        connect(pages->container(), &ItemContainer::notifyNextPage, this, &TabbedLists::nextPage);
    }
}

void TabbedLists::nextPage()
{
    if (!mIsBusy())
        currentList()->showNextPage();
}

void TabbedLists::prePage()
{
    if (!mIsBusy())
        currentList()->showPrePage();
}

void TabbedLists::selectTab(int tab)
{
    mCurTab = tab;
    mPanel->select(tab);
    mStack->setCurrentWidget(currentList()->container());
}

void TabbedLists::showTab(int tab, int page)
{
    selectTab(tab);
    currentList()->showPage(page);
}

bool TabbedLists::listHasFocus() const
{
    return mStack->isAncestorOf(QApplication::focusWidget());
}

void TabbedLists::focusPanel()
{
    mPanel->focusSelected();
}

void TabbedLists::focusList(int index)
{
    PagedList &pages = currentList()->pages();
    // A list with no items shown cannot hold the focus, so the focus goes to the panel instead.
    if (pages.shownCount() == 0) {
        focusPanel();
        return;
    }
    // The index is clamped to the items shown; for example, index 7 on a page of 5 focuses item 4.
    pages.scrollArea()->initFocus(qBound(0, index, pages.shownCount() - 1));
}

bool TabbedLists::handleKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left) {
        focusPanel();
        return true;
    }
    if (event->key() == Qt::Key_Right) {
        // Right is consumed even when the list is empty, and the focus then stays where it is.
        if (currentList()->pages().shownCount() > 0)
            focusList(currentList()->pages().currentIndex());
        return true;
    }
    return false;
}
