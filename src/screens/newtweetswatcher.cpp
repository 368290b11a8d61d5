/*
 * Forwards the container's refresh request, and polls for new tweets through a LoadRunner made on
 * the first start(). Each arrival count reaches the container's notice only while the screen is
 * visible.
 */
#include "newtweetswatcher.h"

#include "data/loadrunner.h"
#include "data/packagetype.h"
#include "ui/itemcontainer.h"

#include <QDebug>
#include <QWidget>

NewTweetsWatcher::NewTweetsWatcher(QWidget *screen, ItemContainer *container, int type)
    : QObject(screen)
    , mScreen(screen)
    , mContainer(container)
    , mType(type)
{
    connect(container, &ItemContainer::notifyRefreshPage, this, &NewTweetsWatcher::refreshRequested);
}

void NewTweetsWatcher::setSearchText(const QString &text)
{
    mSearchText = text;
}

void NewTweetsWatcher::start()
{
    // Made and connected once, so repeated start() calls add no duplicate connections.
    if (!mLoadRunner) {
        mLoadRunner = new LoadRunner(this);
        connect(mLoadRunner, &LoadRunner::newDataArrived, this, &NewTweetsWatcher::handleTweetArrived);
        connect(mLoadRunner, &LoadRunner::serviceReached, this, &NewTweetsWatcher::serviceReached);
    }
    // The type and search text are pushed on every start, so a text set since the last start takes
    // effect.
    mLoadRunner->setType(mType);
    mLoadRunner->setSearchText(mSearchText);
    mLoadRunner->start();
}

void NewTweetsWatcher::checkNow()
{
    start();
    mLoadRunner->checkNow();
}

void NewTweetsWatcher::stop()
{
    // stop() before any start() does nothing.
    if (mLoadRunner)
        mLoadRunner->stop();
}

void NewTweetsWatcher::hideNotice()
{
    mContainer->showNewTweetsNotice(0);
}

void NewTweetsWatcher::handleTweetArrived(int count)
{
    // A count that arrives while the screen is hidden is dropped, not kept, and the notice keeps
    // what it showed last.
    if (!mScreen->isVisible()) {
        qDebug() << (mType == SEARCHED_TWEETS ? "Search Retult is hidden, do not update notification"
                                              : "Home Timeline is hidden, do not update notification");
        return;
    }
    mContainer->showNewTweetsNotice(count);
}
