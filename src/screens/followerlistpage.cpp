/*
 * Lists the signed-in user's followers by screen name on a modal page, a batch at a time. loadMore
 * asks the data hunter for the next batch of follower ids. askProfiles then asks for all of that
 * batch's profiles in one request, and showFollowers turns the cached profiles into rows and
 * decides whether a "More" row follows them. Replies come through handleUserFollowerCB, keyed by
 * the user id for the id list and by ProfilesRequestId for the profiles, and mLoading blocks a
 * second request while one is out. Name rows and mNames share indices, so a chosen row maps
 * straight to its name.
 */
#include "followerlistpage.h"

#include "account/accountitem.h"
#include "account/accountlistwidget.h"
#include "account/accountmanagerhelper.h"
#include "account/accountscrollarea.h"
#include "core/i18n.h"
#include "core/systemconfig.h"
#include "data/datahunter.h"
#include "data/usersmanager.h"
#include "platform/remotekey.h"
#include "ui/showntext.h"

#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const char TitleStyle[] = "QLabel {border-image: url(%1); color: white;}";
const char AreaStyle[] = "AccountScrollArea{border-image:url(%1);border:6px;}";
const char ProfilesRequestId[] = "followerProfiles";
const int TitleText = 31;
const int MoreText = 10;
// I18N_PROMPT texts.
const int LoadingText = 6;
const int BlankText = 10;
const int FailedText = 11;
const int TitleHeight = 60;
const int RowHeight = 61;

} // namespace

FollowerListPage::FollowerListPage(QWidget *parent)
    : ContentUIWidget(parent)
    , mStatus(new QLabel)
    , mArea(new AccountScrollArea)
    , mList(new AccountListWidget)
{
    setFocusPolicy(Qt::StrongFocus);
    // The page is five sevenths of the screen height; for example, 720 lines gives 3600 / 7 = 514
    // in integer division.
    setFixedHeight(SystemConfig::getScreenHeight() * 5 / 7);
    auto *title = new QLabel(tr(I18n::getString(I18N_LABEL, TitleText)));
    title->setFixedHeight(TitleHeight);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QString(TitleStyle).arg(":/res/PopUpMenu_Title_Bg.png"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    mStatus->setAlignment(Qt::AlignCenter);
    mStatus->setFixedHeight(RowHeight);
    mStatus->setStyleSheet(QString("QLabel {border-image: url(%1); color: black;}").arg(":/res/PopUpMenu_Content_Bg.png"));
    mArea->setStyleSheet(QString(AreaStyle).arg(":/res/PopUpMenu_Content_Bg.png"));
    mArea->setWidget(mList);
    mList->setIndex(0);
    // The rows take the keys; the area puts the focus on the current one.
    setFocusProxy(mArea);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addWidget(mStatus);
    layout->addWidget(mArea, 1);
    // One slot serves both kinds of reply: id lists arrive under the user's id and profiles under
    // ProfilesRequestId.
    connect(dataHunter(), &DataHunter::requestFinished, this, &FollowerListPage::handleUserFollowerCB);
}

QPopUpForm::HostedForm FollowerListPage::hostedForm()
{
    QPopUpForm::HostedForm form;
    // The host calls create to build the page. The page starts loading at once, so its first batch
    // is already requested before the form shows.
    form.create = [](QPopUpForm *host) -> QWidget * {
        auto *page = new FollowerListPage;
        connect(page, &FollowerListPage::closeFollowerList, host, &QPopUpForm::handleReturn);
        connect(page, &FollowerListPage::selectName, host, &QPopUpForm::sendSelectName);
        page->initContents();
        return page;
    };
    return form;
}

void FollowerListPage::initContents()
{
    // mTotal stays -1 when the counts are not cached, and showFollowers then guesses from full
    // batches instead.
    mUserId = AccountManagerHelper::getUserId();
    UserDynamicInfo counts;
    if (UsersManager::getUserDynamicInfo(mUserId, counts) == ERR_FAILED)
        qDebug() << "getCurUserFowInfo get NULL dynamicInfo";
    else
        mTotal = counts.followersCount();
    loadMore();
}

// ---- loading

void FollowerListPage::loadMore()
{
    // While an id list or profile request is out, a further "More" does nothing; the reply itself
    // continues the loading.
    if (mLoading)
        return;
    emit loadFollowers();
    QStringList ids;
    // Asks for up to getFollowItemNumber ids after the mIdsRead already taken. SUCCESS fills ids
    // now; DATA_DOWNLOADING means requestFinished will later arrive with mUserId.
    const int code = dataHunter()->captureFollowers(mUserId, mIdsRead, SystemConfig::getFollowItemNumber(), ids);
    if (code == SUCCESS) {
        askProfiles(ids);
    } else if (code == DATA_DOWNLOADING) {
        mLoading = true;
        // showStatus makes the text visible only while the list has no rows, so rows already shown
        // stay as they are.
        showStatus(LoadingText);
    } else if (code == NO_MORE_DATA) {
        // The list ended before its count: "More" goes, its focus to the last name.
        setMoreRow(false);
        if (mNames.isEmpty())
            showStatus(BlankText);
        else
            mArea->setCurrentIndex(mList->count() - 1);
    } else {
        showStatus(FailedText);
    }
}

void FollowerListPage::askProfiles(const QStringList &ids)
{
    // The ids wait here because the profile reply carries only the request id, not the ids.
    mPendingIds = ids;
    mLoading = true;
    // A true result lets the rows be made at once; otherwise the reply comes later under
    // ProfilesRequestId.
    if (dataHunter()->massFollow(ProfilesRequestId, ids, false))
        showFollowers();
    else
        showStatus(LoadingText);
}

void FollowerListPage::handleUserFollowerCB(QString id, bool ok)
{
    qDebug() << "handleUserFollowerCB! userID:" << id;
    if (id == mUserId) {
        // mLoading is cleared before loadMore, or its guard would drop the batch that is now
        // cached.
        mLoading = false;
        if (ok)
            loadMore();
        else
            showStatus(FailedText);
    } else if (id == QLatin1String(ProfilesRequestId)) {
        // Followers whose profile did not come are left out.
        showFollowers();
    }
}

void FollowerListPage::showFollowers()
{
    mLoading = false;
    // Index of the first new row: the old count without "More". For example, 10 names plus "More"
    // gives 11 rows, so first is 10 and the focus lands on the first new name.
    const int first = mList->count() - (mMore ? 1 : 0);
    setMoreRow(false);
    // Every id of the batch counts, even one without a profile, so the next batch starts after all
    // of them.
    mIdsRead += mPendingIds.size();
    for (const QString &id : qAsConst(mPendingIds)) {
        UserStaticInfo info;
        if (UsersManager::getUserStaticInfo(id, info) == SUCCESS) {
            addRow(ShownText::plain(info.mScreenName, ShownText::ScreenName));
            mNames.append(info.mScreenName);
        }
    }
    const int batch = SystemConfig::getFollowItemNumber();
    mPendingIds.clear();
    // Without the count, a full batch may be followed by more.
    setMoreRow(mTotal < 0 ? mIdsRead % batch == 0 && mIdsRead > 0 : mIdsRead < mTotal);
    if (mNames.isEmpty())
        showStatus(BlankText);
    mStatus->setVisible(mList->count() == 0);
    qDebug() << "FollowerListPage enter endLoading";
    if (mList->count() > 0)
        mArea->setCurrentIndex(qMin(first, mList->count() - 1));
}

void FollowerListPage::showStatus(int prompt)
{
    mStatus->setText(tr(I18n::getString(I18N_PROMPT, prompt)));
    mStatus->setVisible(mList->count() == 0);
}

void FollowerListPage::addRow(const QString &text)
{
    auto *item = new AccountItem(mList);
    item->hideDeleteButton();
    mList->addItem(item, text);
    item->show();
    // Every row, "More" included, reports selectItem; handleFollowerName tells them apart by
    // index.
    connect(item, &AccountItem::selectItem, this, &FollowerListPage::handleFollowerName);
}

// "More" is always the last row, after the names.
void FollowerListPage::setMoreRow(bool shown)
{
    // The guard prevents a second "More" row, and prevents removing the last name row when no
    // "More" is shown.
    if (mMore == shown)
        return;
    mMore = shown;
    if (shown)
        addRow(tr(I18n::getString(I18N_BUTTON, MoreText)));
    else
        mList->removeItem(mList->count() - 1);
}

// ---- choosing

void FollowerListPage::handleFollowerName()
{
    const int row = mList->getIndex();
    // Rows below mNames.size() are names; the row just after them can only be "More".
    if (row >= 0 && row < mNames.size())
        emit selectName(mNames.at(row));
    else if (mMore)
        loadMore();
}

int FollowerListPage::rowsInView() const
{
    // For example, a 300 px viewport gives 300 / 61 = 4 rows; the minimum of 1 makes the page keys
    // always move.
    return qMax(1, mArea->viewport()->height() / RowHeight);
}

void FollowerListPage::handlePageUp()
{
    if (mList->count() > 0)
        mArea->setCurrentIndex(qMax(0, mList->getIndex() - rowsInView()));
}

void FollowerListPage::handlePageDown()
{
    if (mList->count() > 0)
        mArea->setCurrentIndex(qMin(mList->count() - 1, mList->getIndex() + rowsInView()));
}

void FollowerListPage::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case RemoteKey::Return:
        // Return closes the list without choosing a name.
        emit closeFollowerList();
        break;
    case RemoteKey::Green:
        handlePageUp();
        break;
    case RemoteKey::Yellow:
        handlePageDown();
        break;
    default:
        // The list is modal: nothing else leaves it.
        break;
    }
}
