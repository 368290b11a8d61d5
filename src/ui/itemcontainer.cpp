/*
 * Frames a scroll area with a bar above it that holds the previous and next page prompts and the
 * position ratio. Up and Down at the page edges become requests for the neighbouring page. The
 * owner sets the page window with setPageInfo() and marks a request with showPreLoading() or
 * showNextLoading(). It calls endLoading() once the new page is in, which focuses the last row
 * after a previous page and the first after a next one. Ok on the new-tweets notice asks for a
 * refresh.
 */
#include "itemcontainer.h"

#include "indicationitem.h"
#include "qscrollitem.h"
#include "scrollarea.h"
#include "scrollwidget.h"
#include "uistyle.h"
#include "uimetrics.h"
#include "core/i18n.h"
#include "core/logmask.h"
#include "platform/remotekey.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

int labelHeight(const QWidget *label)
{
    // A fifth more than the font's line height, for room above and below.
    return int(label->fontMetrics().height() * 1.2);
}

} // namespace

// createPromptBar() uses the prompts and the ratio label, which must be made before it.
ItemContainer::ItemContainer(QWidget *parent)
    : QFrame(parent)
    , mPrePrompt(new IndicationItem)
    , mNextPrompt(new IndicationItem)
    , mStackedWidget(new QStackedWidget)
    , mRatioLabel(new QLabel)
    , mPromptBar(createPromptBar())
{
    setStyleSheet("border-image:none;background-color:transparent");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mPromptBar);
    layout->addWidget(mStackedWidget, 1);
    hidePrompts();
}

QWidget *ItemContainer::createPromptBar()
{
    auto *bar = new QWidget;
    auto *layout = new QHBoxLayout(bar);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignRight);
    mPrePrompt->setText(tr(I18n::getString(I18N_PROMPT, 4)));
    mPrePrompt->setIcon(":/res/virtual_keyboard_up_arrow.png");
    mNextPrompt->setText(tr(I18n::getString(I18N_PROMPT, 5)));
    mNextPrompt->setIcon(":/res/virtual_keyboard_down_arrow.png");
    layout->addWidget(mPrePrompt);
    layout->addWidget(mNextPrompt);
    layout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(mRatioLabel);
    UiMetrics::setFontPx(mRatioLabel, UiMetrics::textPx(UiMetrics::SecondaryTextPx));
    mRatioLabel->setFixedHeight(labelHeight(mRatioLabel));
    setRatioText(0, 0);
    // The bar keeps its height while its prompts come and go, so that the
    // rows below never move under them.
    bar->setFixedHeight(qMax(mRatioLabel->height(), mPrePrompt->height()));
    return bar;
}

void ItemContainer::setScrollArea(ScrollArea *scrollArea)
{
    if (!scrollArea)
        return;
    mScrollArea = scrollArea;
    // Each change of the selected row updates the ratio and may offer the next page.
    connect(mScrollArea, &ScrollArea::selectedChange, this, &ItemContainer::updateItemRatio);
    mStackedWidget->addWidget(mScrollArea);
    mStackedWidget->setCurrentWidget(mScrollArea);
}

void ItemContainer::setPageInfo(int start, int total, int pageSize)
{
    mStartIndex = start;
    mTotal = total;
    mPageSize = pageSize;
    if (mScrollArea)
        mScrollArea->setStartIndex(start);
}

void ItemContainer::setRatioText(int cur, int total)
{
    // Example: 7 of 40 shows a bold 7 followed by /40.
    mRatioLabel->setText(QString("<p style='margin:0px' align='left'><b>%1</b>%2</p>")
                             .arg(QString::number(cur), "/" + QString::number(total)));
}

void ItemContainer::hideRatioLabel()
{
    mRatioLabel->hide();
}

void ItemContainer::showRatioLabel()
{
    mRatioLabel->show();
}

void ItemContainer::updateItemRatio(int cur)
{
    setRatioText(cur, mTotal);
    mCurPosition = cur;
    // The last row of a page offers the next one, however it got the focus
    // (on a page of one row it is the first as well).
    if (isAtPageEnd() && !isLastPage() && !mPreLoading && !mNextLoading)
        mNextPrompt->show();
}

bool ItemContainer::isAtPageEnd() const
{
    // Example: start 20, page size 10, total 25: the end is position 25; position 0 never counts.
    return mCurPosition > 0 && mCurPosition == qMin(mStartIndex + mPageSize, mTotal);
}

void ItemContainer::initItemRatio()
{
    setRatioText(0, 0);
    mTotal = 0;
}

void ItemContainer::showPrompts(bool pre, bool next)
{
    mPrePrompt->setVisible(pre);
    mNextPrompt->setVisible(next);
}

bool ItemContainer::isLastPage() const
{
    // Example: with page size 10 and total 25, start 20 is the last page and start 10 is not.
    return mStartIndex + mPageSize >= mTotal;
}

void ItemContainer::showPromptBar(bool atLast, bool atFirst)
{
    // Without atFirst only the next prompt may show, when atLast is set and more pages follow.
    if (!atFirst) {
        showPrompts(false, atLast && mTotal > mPageSize && !isLastPage());
        return;
    }
    // On the first page, or in a list of one page, no prompt shows.
    if (mStartIndex == 0 || mTotal <= mPageSize) {
        hidePrompts();
        return;
    }
    // Otherwise the previous prompt shows unless atLast is set, and then the next prompt shows if
    // more pages follow.
    showPrompts(!atLast, atLast && !isLastPage());
}

void ItemContainer::hidePrompts()
{
    showPrompts(false, false);
}

void ItemContainer::hidePromptBar()
{
    mPromptBar->hide();
}

void ItemContainer::keyPressEvent(QKeyEvent *event)
{
    qDebug("ItemContainer::keyPressEvent key=%s", qPrintable(LogMask::key(this, event->key(), 16)));
    switch (event->key()) {
    case Qt::Key_Down:
        // A page already on its way is not asked for twice.
        if (mPreLoading || mNextLoading)
            break;
        // Inside the page with no next prompt shown, Down only returns the focus to the list; on
        // the last row, or with the prompt showing, it asks for the next page.
        if (mNextPrompt->isHidden() && mCurPosition != mTotal && !isAtPageEnd()) {
            if (mScrollArea)
                mScrollArea->setFocus();
            break;
        }
        emit notifyNextPage();
        break;
    case RemoteKey::Ok:
        if (mNoticeLabel && mNoticeLabel->hasFocus()) {
            qDebug() << "Notification has been press, emit a signal to update content!";
            emit notifyRefreshPage();
        }
        break;
    case Qt::Key_Up:
        if (mPreLoading || mNextLoading)
            break;
        // On the first page Up resets the ratio to 0 and lets the parent handle the key.
        if (mStartIndex == 0) {
            setRatioText(0, mTotal);
            QFrame::keyPressEvent(event);
            break;
        }
        emit notifyPrePage();
        break;
    default:
        QFrame::keyPressEvent(event);
    }
}

void ItemContainer::focusInEvent(QFocusEvent *event)
{
    // The focus goes on to the list, or to the previous prompt when there is none.
    if (mScrollArea)
        mScrollArea->setFocus();
    else
        mPrePrompt->setFocus();
    QFrame::focusInEvent(event);
}

void ItemContainer::showPreLoading()
{
    mPrePrompt->showLoadingBar();
    mPreLoading = true;
    hideRatioLabel();
}

void ItemContainer::showNextLoading()
{
    mNextPrompt->showLoadingBar();
    mNextLoading = true;
    hideRatioLabel();
}

void ItemContainer::endLoading()
{
    if (mPreLoading) {
        mPrePrompt->hideLoadingBar();
        // After a previous page the view scrolls to its end, a page of rows times the first row's
        // height, and the focus goes to its last row.
        auto *scrollWidget = mScrollArea ? qobject_cast<ScrollWidget *>(mScrollArea->widget()) : nullptr;
        const QList<QScrollItem *> items = scrollWidget ? scrollWidget->items() : QList<QScrollItem *>();
        const int height = items.isEmpty() ? 0 : items.first()->height();
        if (height > 0 && mPageSize > 0) {
            mScrollArea->initScroll(mPageSize * height);
            mScrollArea->initFocus(mPageSize - 1);
        }
        mPreLoading = false;
    }
    if (mNextLoading) {
        mNextPrompt->hideLoadingBar();
        if (mScrollArea) {
            // After a next page the view starts at the top, on the first row.
            mScrollArea->initScroll(0);
            mScrollArea->initFocus(0);
        }
        mNextLoading = false;
    }
    showRatioLabel();
}

QLabel *ItemContainer::createNoticeLabel()
{
    auto *label = new QLabel(this);
    label->setFocusPolicy(Qt::StrongFocus);
    // The label takes the focus, so focusNotice() can move to it and Ok reaches the container's
    // key handler.
    label->setFixedHeight(labelHeight(label));
    label->setStyleSheet(UiStyle::TopButton);
    label->hide();
    return label;
}

// Centred over the prompt bar, a quarter of its width, placed again on each
// show because the bar may have been laid out since.
void ItemContainer::placeNotice()
{
    const QRect bar = mPromptBar->geometry();
    // Example: a bar 800 wide at x 0 gives a notice 200 wide at x 300.
    const int width = bar.width() / 4;
    mNoticeLabel->setGeometry(bar.x() + (bar.width() - width) / 2, bar.y(), width, mNoticeLabel->height());
}

void ItemContainer::showNewTweetsNotice(int n)
{
    if (!mNoticeLabel)
        mNoticeLabel = createNoticeLabel();
    // A count below one hides the notice; the label is still made, so focusNotice() finds it
    // hidden.
    if (n < 1) {
        mNoticeLabel->hide();
        return;
    }
    mNoticeLabel->setText(QString("<font color='#0067AD'><p style='margin:0px' align='center'>%1</p></font>")
                              .arg(QString::number(n) + " new Tweets"));
    placeNotice();
    mNoticeLabel->show();
    mNoticeLabel->raise();
}

bool ItemContainer::focusNotice()
{
    if (!mNoticeLabel)
        mNoticeLabel = createNoticeLabel();
    // False when there is nothing to focus, or it has the focus already, so a caller can move on.
    if (mNoticeLabel->isHidden() || mNoticeLabel->hasFocus())
        return false;
    mNoticeLabel->setFocus();
    return true;
}
