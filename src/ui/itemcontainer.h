#pragma once

#include <QFrame>

class IndicationItem;
class QLabel;
class QStackedWidget;
class ScrollArea;

// The frame a screen places for a focus list: a prompt bar (the two page
// prompts, the position over the total and the new-tweets notice) above the
// list's ScrollArea. Keys that leave the list at a page edge become page
// signals.
class ItemContainer : public QFrame
{
    Q_OBJECT
public:
    explicit ItemContainer(QWidget *parent = nullptr);

    void setScrollArea(ScrollArea *scrollArea);
    void setPageInfo(int start, int total, int pageSize);
    // The records a page of the list holds.
    int pageSize() const { return mPageSize; }
    void setRatioText(int cur, int total);
    void showNewTweetsNotice(int n);
    bool focusNotice();
    void showPreLoading();
    void showNextLoading();
    void endLoading();
    bool isPreLoading() const { return mPreLoading; }
    bool isNextLoading() const { return mNextLoading; }
    void hidePrompts();
    void hidePromptBar();

signals:
    void notifyPrePage();
    void notifyNextPage();
    void notifyRefreshPage();

public slots:
    void hideRatioLabel();
    void showRatioLabel();
    void updateItemRatio(int cur = 0);
    void initItemRatio();
    void showPromptBar(bool atLast, bool atFirst);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    QWidget *createPromptBar();
    QLabel *createNoticeLabel();
    void placeNotice();
    void showPrompts(bool pre, bool next);
    bool isLastPage() const;
    bool isAtPageEnd() const;

    int mPageSize = 0;
    IndicationItem *mPrePrompt;
    IndicationItem *mNextPrompt;
    QStackedWidget *mStackedWidget;
    ScrollArea *mScrollArea = nullptr;
    QLabel *mRatioLabel;
    QWidget *mPromptBar;
    QLabel *mNoticeLabel = nullptr;
    int mStartIndex = 0;
    int mTotal = 0;
    int mCurPosition = 0;
    bool mPreLoading = false;
    bool mNextLoading = false;
};
