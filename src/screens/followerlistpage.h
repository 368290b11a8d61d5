#pragma once

#include "contentuiwidget.h"
#include "ui/qpopupform.h"

#include <QStringList>

class AccountListWidget;
class AccountScrollArea;
class QLabel;

// The signed-in user's followers by screen name, to choose a message
// receiver from. Followers come a few at a time, in the order of the
// service's id list; "More" at the end of the list brings the next ones,
// and green and yellow move a screenful up or down. OK on a name chooses
// it; Return closes the list.
class FollowerListPage : public ContentUIWidget
{
    Q_OBJECT
public:
    explicit FollowerListPage(QWidget *parent = nullptr);

    // The page as the follower-list form of a QPopUpForm: Return ends the
    // form and a chosen name comes out as the host's sendSelectName().
    static QPopUpForm::HostedForm hostedForm();

    void initContents() override;
    // The screen names listed, in order; for tests and pictures.
    QStringList names() const { return mNames; }
    bool hasMore() const { return mMore; }

signals:
    void closeFollowerList();
    void loadFollowers();
    void selectName(QString name);

private slots:
    void handleUserFollowerCB(QString id, bool ok);
    void handleFollowerName();
    void handlePageUp();
    void handlePageDown();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void loadMore();
    void askProfiles(const QStringList &ids);
    void showFollowers();
    void showStatus(int prompt);
    void addRow(const QString &text);
    void setMoreRow(bool shown);
    int rowsInView() const;

    QLabel *mStatus;
    AccountScrollArea *mArea;
    AccountListWidget *mList;
    QString mUserId;
    QStringList mNames;
    QStringList mPendingIds;
    // Ids of the follower list taken so far.
    int mIdsRead = 0;
    // Followers of the user by the users manager's counts; -1 when unknown.
    int mTotal = -1;
    bool mMore = false;
    bool mLoading = false;
};
